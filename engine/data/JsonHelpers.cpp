#include "engine/data/JsonHelpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Reads exactly N numbers from an array node.
template <size_t N> std::optional<std::array<float, N>> FloatsFromArray(const Json& node) {
    if (!node.is_array() || node.size() != N)
        return std::nullopt;
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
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
    d = std::trunc(d);
    if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(d);
}

} // namespace

namespace {

// Builds the tree as the library's own builder does (a key met twice keeps its first place and takes
// its last value), with two differences: a document nested deeper than the bound is refused while it is
// read instead of after (copies and walks of the tree are recursive), and an ordered object's keys are
// found through a hash index once it holds many, since the ordered object's own lookup walks every
// earlier key and reading n keys would cost n * n / 2 comparisons.
template <typename Document> class BoundedSax {
public:
    using String = typename Document::string_t;
    using Object = typename Document::object_t;
    using Array = typename Document::array_t;

    BoundedSax(Document& result, size_t maxDepth, size_t* repeatedKeys)
        : root_(result), maxDepth_(maxDepth), repeatedKeys_(repeatedKeys) {}

    bool null() { return Put(Document(nullptr)); }
    bool boolean(bool v) { return Put(Document(v)); }
    bool number_integer(typename Document::number_integer_t v) { return Put(Document(v)); }
    bool number_unsigned(typename Document::number_unsigned_t v) { return Put(Document(v)); }
    bool number_float(typename Document::number_float_t v, const String&) { return Put(Document(v)); }
    bool string(String& v) { return Put(Document(std::move(v))); }
    bool binary(typename Document::binary_t& v) { return Put(Document::binary(std::move(v))); }
    bool start_object(size_t) { return Enter() && Open(Document::value_t::object); }
    bool key(String& v) {
        slot_ = &Member(open_.back(), v);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Enter() && Open(Document::value_t::array); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        message_ = e.what();
        return false;
    }

    const std::string& Message() const { return message_; }

private:
    // Below this many keys a walk is cheaper than hashing.
    static constexpr size_t kWalkedKeys = 16;
    static constexpr bool kOrdered = std::is_same_v<Document, nlohmann::ordered_json>;

    struct OpenNode {
        Document* node;
        // Key to place, for an ordered object past kWalkedKeys.
        std::unordered_map<String, size_t> index;
    };

    bool Enter() {
        if (open_.size() < maxDepth_)
            return true;
        message_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }

    // The value's place: the root, the end of the open array, or the open object's member just named.
    Document* Place(Document&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Document* parent = open_.back().node;
        if (parent->is_array()) {
            Array& array = parent->template get_ref<Array&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Put(Document&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(typename Document::value_t type) {
        open_.push_back({Place(Document(type)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Document& Member(OpenNode& open, String& key) {
        Object& object = open.node->template get_ref<Object&>();
        if constexpr (!kOrdered) {
            const auto [member, added] = object.try_emplace(std::move(key));
            return added ? member->second : Repeated(member->second);
        } else {
            // The object's own operator[] looks up by key; by place, it is the vector beneath.
            auto& members = static_cast<typename Object::Container&>(object);
            if (members.size() < kWalkedKeys) {
                for (auto& member : members)
                    if (member.first == key)
                        return Repeated(member.second);
            } else {
                if (open.index.empty())
                    for (size_t i = 0; i < members.size(); ++i)
                        open.index.emplace(members[i].first, i);
                const auto [known, added] = open.index.try_emplace(key, members.size());
                if (!added)
                    return Repeated(members[known->second].second);
            }
            // Known to be new: appended without the ordered object's walk.
            members.emplace_back(std::move(key), nullptr);
            return members.back().second;
        }
    }
    // A key given again: its value is replaced by the next one.
    Document& Repeated(Document& member) {
        if (repeatedKeys_)
            ++*repeatedKeys_;
        return member;
    }

    Document& root_;
    size_t maxDepth_;
    size_t* repeatedKeys_;
    std::vector<OpenNode> open_;
    Document* slot_ = nullptr;
    std::string message_;
};

template <typename Document>
std::optional<Document> ParseBounded(std::string_view text, std::string* error, JsonLimits limits,
                                     size_t* repeatedKeys) {
    if (text.size() > limits.maxBytes) {
        if (error)
            *error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    Document result;
    if (repeatedKeys)
        *repeatedKeys = 0;
    BoundedSax<Document> sax(result, limits.maxDepth, repeatedKeys);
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
    return result;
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
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

std::optional<int> IntFromJson(const Json& node) {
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
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

void AppendNewMember(Json& object, std::string key, Json value) {
    if (!object.is_object())
        object = Json::object();
    static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>())
        .emplace_back(std::move(key), std::move(value));
}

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
    return DumpJson(ColorToRecord(color));
}

std::optional<Color> ColorFromRecordString(std::string_view text) {
    std::optional<Json> node = ParseJson(text);
    if (!node)
        return std::nullopt;
    return ColorFromRecord(*node);
}

} // namespace engine
