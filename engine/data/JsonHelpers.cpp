/*
 * Reads JSON text into trees under size and depth limits, and turns nodes into numbers, strings,
 * vectors, rotations and colours and back. Both parse functions go through ParseBounded, which
 * checks the byte count, puts a depth-counting handler in front of the library's builder and
 * leaves the run to RunParse. A member read goes through FindMember and then a check of type and
 * range; a misfit gives an empty optional, which the fallback overloads replace. The vector,
 * rotation and colour writers pass each component through FloatToJson, so what they write can be
 * read back.
 */
#include "engine/data/JsonHelpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Reads exactly N numbers from an array node.
template <size_t N> std::optional<std::array<float, N>> FloatsFromArray(const Json& node) {
    if (!node.is_array() || node.size() != N)
        return std::nullopt;
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        // One bad element refuses the whole array: [1, "2", 3] gives nothing, not a partly filled
        // result.
        std::optional<float> v = FloatFromJson(node[i]);
        if (!v)
            return std::nullopt;
        out[i] = *v;
    }
    return out;
}

std::optional<int> IntFromDouble(double d) {
    if (!std::isfinite(d))
        return std::nullopt;
    // The fraction is cut off before the range check, so 2147483647.9 becomes 2147483647 and is
    // accepted, while 2147483648.0 is refused. The check must come before the cast, since casting
    // a double outside the range of int is undefined behaviour.
    d = std::trunc(d);
    if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(d);
}

} // namespace

namespace {

// The library's own tree builder with a depth count in front, so a deep document is refused while it
// is read instead of after (the builder itself is iterative; copies and walks of the result are not).
template <typename Document, typename Builder> class BoundedSax {
public:
    // The arguments after the limit go to the builder's constructor unchanged: the document and
    // the exceptions flag for the plain builder, with the callback between them for the counting
    // one.
    template <typename... BuilderArgs>
    explicit BoundedSax(size_t maxDepth, BuilderArgs&&... args)
        : dom_(std::forward<BuilderArgs>(args)...), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(typename Document::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(typename Document::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(typename Document::number_float_t v, const typename Document::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(typename Document::string_t& v) { return dom_.string(v); }
    bool binary(typename Document::binary_t& v) { return dom_.binary(v); }
    bool start_object(size_t n) { return Enter() && dom_.start_object(n); }
    bool key(typename Document::string_t& v) { return dom_.key(v); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(size_t n) { return Enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    // The error is kept here and not passed on to the builder. Returning false ends the parse, and
    // RunParse picks the message up.
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        message_ = e.what();
        return false;
    }

    const std::string& Message() const { return message_; }

private:
    // Counts a container before the builder sees it: with maxDepth_ 2, [[1]] passes and the third
    // bracket of [[[1]]] is refused. The matching end call takes the level off again, so siblings
    // do not add up.
    bool Enter() {
        if (++depth_ <= maxDepth_)
            return true;
        message_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }

    Builder dom_;
    size_t maxDepth_;
    size_t depth_ = 0;
    std::string message_;
};

template <typename Document, typename Sax>
std::optional<Document> RunParse(std::string_view text, Document& result, Sax& sax, std::string* error) {
    bool ok = false;
    try {
        ok = Document::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {
        // The tree builder can still throw on its own limits (a string past max_size and the like).
        if (error)
            *error = e.what();
        return std::nullopt;
    }
    if (!ok) {
        if (error)
            *error = sax.Message().empty() ? std::string("malformed") : sax.Message();
        return std::nullopt;
    }
    // result is a reference, so without the move this would copy the whole tree.
    return std::move(result);
}

template <typename Document>
std::optional<Document> ParseBounded(std::string_view text, std::string* error, JsonLimits limits,
                                     size_t* repeatedKeys) {
    if (text.size() > limits.maxBytes) {
        if (error)
            *error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    Document result;
    // With no counter to fill, the plain builder does and the callback calls are spared. Either
    // builder fills result by reference, so result has to outlive sax. Both come from the
    // library's internal detail namespace, so check them when upgrading it.
    if (!repeatedKeys) {
        BoundedSax<Document, nlohmann::detail::json_sax_dom_parser<Document>> sax(limits.maxDepth, result, false);
        return RunParse(text, result, sax, error);
    }
    // An object keeps one value a key, so a key given again shows as an object smaller than the keys
    // read into it.
    *repeatedKeys = 0;
    // One count for each object still open, innermost last, so the keys of a nested object are not
    // added to its parent's.
    std::vector<size_t> keysRead;
    auto count = [&keysRead, repeatedKeys](int, nlohmann::detail::parse_event_t event, Document& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        if (event == Event::object_start) {
            keysRead.push_back(0);
        } else if (event == Event::key && !keysRead.empty()) {
            ++keysRead.back();
        } else if (event == Event::object_end && !keysRead.empty()) {
            // For {"a":1,"a":2,"b":3} three keys were read and two members remain, so this adds 1.
            if (parsed.is_object() && parsed.size() < keysRead.back())
                *repeatedKeys += keysRead.back() - parsed.size();
            keysRead.pop_back();
        }
        // True keeps the value; false would tell the library to drop it from the tree.
        return true;
    };
    BoundedSax<Document, nlohmann::detail::json_sax_dom_callback_parser<Document>> sax(limits.maxDepth, result, count,
                                                                                       false);
    return RunParse(text, result, sax, error);
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, JsonLimits limits, size_t* repeatedKeys) {
    return ParseBounded<Json>(text, error, limits, repeatedKeys);
}

std::optional<nlohmann::json> ParseJsonSorted(std::string_view text, std::string* error, JsonLimits limits,
                                              size_t* repeatedKeys) {
    return ParseBounded<nlohmann::json>(text, error, limits, repeatedKeys);
}

std::string DumpJson(const Json& node, int indent) {
    return node.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json FloatToJson(float value) {
    if (!std::isfinite(value))
        return 0.0;
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // Widening 0.3f directly would give 0.30000001192092896. Its shortest text is "0.3", and
    // reading that as a double gives the value the library prints as 0.3 again.
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

std::optional<int> IntFromJson(const Json& node) {
    // Unsigned has to be tested first, because is_number_integer is true for unsigned numbers too.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check below.
    if (node.is_number_unsigned()) {
        auto v = node.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (node.is_number_integer()) {
        auto v = node.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (node.is_number_float())
        return IntFromDouble(node.get<double>());
    return std::nullopt;
}

std::optional<float> FloatFromJson(const Json& node) {
    if (!node.is_number())
        return std::nullopt;
    double d = node.get<double>();
    // The range is checked before narrowing, so 1e39 is refused. Lost precision is not a failure:
    // 16777217 reads as 16777216.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

// The pointer leads into node itself, so use it only while node is alive and unchanged.
const Json* FindMember(const Json& node, std::string_view key) {
    if (!node.is_object())
        return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

std::optional<std::string> GetString(const Json& node, std::string_view key) {
    const Json* member = FindMember(node, key);
    if (!member || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

std::string GetString(const Json& node, std::string_view key, std::string_view fallback) {
    std::optional<std::string> v = GetString(node, key);
    // Only absence or a wrong type brings in the fallback; a member holding an empty string is
    // returned as it is.
    return v ? *v : std::string(fallback);
}

std::optional<int> GetInt(const Json& node, std::string_view key) {
    const Json* member = FindMember(node, key);
    return member ? IntFromJson(*member) : std::nullopt;
}

int GetInt(const Json& node, std::string_view key, int fallback) {
    return GetInt(node, key).value_or(fallback);
}

std::optional<float> GetFloat(const Json& node, std::string_view key) {
    const Json* member = FindMember(node, key);
    return member ? FloatFromJson(*member) : std::nullopt;
}

float GetFloat(const Json& node, std::string_view key, float fallback) {
    return GetFloat(node, key).value_or(fallback);
}

std::optional<bool> GetBool(const Json& node, std::string_view key) {
    const Json* member = FindMember(node, key);
    if (!member || !member->is_boolean())
        return std::nullopt;
    return member->get<bool>();
}

bool GetBool(const Json& node, std::string_view key, bool fallback) {
    return GetBool(node, key).value_or(fallback);
}

// A non-finite component becomes 0, so (NaN, 2) is written as [0.0,2.0] and Vector2FromJson still
// finds two numbers.
Json ToJson(Vector2 value) {
    return Json::array({FloatToJson(value.x), FloatToJson(value.y)});
}

Json ToJson(Vector3 value) {
    return Json::array({FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z)});
}

Json ToJson(Quaternion value) {
    return Json::array({FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z), FloatToJson(value.w)});
}

std::optional<Vector2> Vector2FromJson(const Json& node) {
    auto v = FloatsFromArray<2>(node);
    if (!v)
        return std::nullopt;
    return Vector2{(*v)[0], (*v)[1]};
}

std::optional<Vector3> Vector3FromJson(const Json& node) {
    auto v = FloatsFromArray<3>(node);
    if (!v)
        return std::nullopt;
    return Vector3{(*v)[0], (*v)[1], (*v)[2]};
}

std::optional<Quaternion> QuaternionFromJson(const Json& node) {
    auto v = FloatsFromArray<4>(node);
    if (!v)
        return std::nullopt;
    // w is last here as in ToJson. The numbers are taken as they stand, without normalising.
    return Quaternion{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

Vector2 Vector2FromJson(const Json& node, Vector2 fallback) {
    return Vector2FromJson(node).value_or(fallback);
}

Vector3 Vector3FromJson(const Json& node, Vector3 fallback) {
    return Vector3FromJson(node).value_or(fallback);
}

Quaternion QuaternionFromJson(const Json& node, Quaternion fallback) {
    return QuaternionFromJson(node).value_or(fallback);
}

Vector2 GetVector2(const Json& node, std::string_view key, Vector2 fallback) {
    const Json* member = FindMember(node, key);
    return member ? Vector2FromJson(*member, fallback) : fallback;
}

// The fallback is used whole, never component by component: [1, 2] with fallback (0, 1, 0) gives
// (0, 1, 0), just as a missing member does.
Vector3 GetVector3(const Json& node, std::string_view key, Vector3 fallback) {
    const Json* member = FindMember(node, key);
    return member ? Vector3FromJson(*member, fallback) : fallback;
}

Quaternion GetQuaternion(const Json& node, std::string_view key, Quaternion fallback) {
    const Json* member = FindMember(node, key);
    return member ? QuaternionFromJson(*member, fallback) : fallback;
}

Json ColorToRecord(Color color) {
    Json record = Json::object();
    record["r"] = FloatToJson(color.r);
    record["g"] = FloatToJson(color.g);
    record["b"] = FloatToJson(color.b);
    record["a"] = FloatToJson(color.a);
    return record;
}

// Members are found by name, so their order does not matter and extra ones are ignored. A record
// without "a" is refused, not taken as opaque, and values outside 0 to 1 are not clamped.
std::optional<Color> ColorFromRecord(const Json& node) {
    auto r = GetFloat(node, "r");
    auto g = GetFloat(node, "g");
    auto b = GetFloat(node, "b");
    auto a = GetFloat(node, "a");
    if (!r || !g || !b || !a)
        return std::nullopt;
    return Color{*r, *g, *b, *a};
}

std::string ColorToRecordString(Color color) {
    // The default indent gives a single line, such as {"r":1.0,"g":0.5,"b":0.0,"a":1.0}.
    return DumpJson(ColorToRecord(color));
}

// Text that does not parse and a record lacking a channel both give nothing, so the caller cannot
// tell them apart.
std::optional<Color> ColorFromRecordString(std::string_view text) {
    std::optional<Json> node = ParseJson(text);
    if (!node)
        return std::nullopt;
    return ColorFromRecord(*node);
}

} // namespace engine
