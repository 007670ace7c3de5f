#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bounds every document read from a file or the network: a parsed tree deeper than this would
// overflow the stack when it is copied or walked, and a huge one would fill memory.
struct JsonLimits {
    size_t maxDepth = 256;
    size_t maxBytes = size_t{32} << 20;
};

// Never throws. A document past the limits counts as malformed: nothing is returned and `error`
// (when given) says which limit it broke; otherwise `error` gets the parser's message. A key given twice
// in one object keeps its last value; `repeatedKeys`, when given, counts the values so passed over.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, JsonLimits limits = {},
                              size_t* repeatedKeys = nullptr);
// The same reader for documents whose key order means nothing and whose objects may hold very many
// keys: an ordered object finds each key by a walk over the ones before it, so reading n keys into one
// costs n * n / 2 comparisons, while this one's objects are sorted maps.
std::optional<nlohmann::json> ParseJsonSorted(std::string_view text, std::string* error = nullptr,
                                              JsonLimits limits = {}, size_t* repeatedKeys = nullptr);
// indent < 0 gives the compact form. Invalid UTF-8 in strings is replaced, not thrown.
std::string DumpJson(const Json& node, int indent = -1);

// A float as the JSON number with its shortest text, so 0.1f is written "0.1" and not 0.10000000149011612.
// Non-finite values are written as 0 to keep the file readable.
Json FloatToJson(float value);

// Plain values. Any JSON number is accepted; an int read from a fraction truncates toward zero.
// Values that do not fit the type (or are not numbers, or are booleans) read as nothing.
std::optional<int> IntFromJson(const Json& node);
std::optional<float> FloatFromJson(const Json& node);

// The member `key` of an object node; nullptr when node is not an object or has no such member.
const Json* FindMember(const Json& node, std::string_view key);

// Typed members. Absent or wrong-typed gives the fallback (or nothing); these never log, the caller
// knows which file it is reading and says so.
std::optional<std::string> GetString(const Json& node, std::string_view key);
std::string GetString(const Json& node, std::string_view key, std::string_view fallback);
std::optional<int> GetInt(const Json& node, std::string_view key);
int GetInt(const Json& node, std::string_view key, int fallback);
std::optional<float> GetFloat(const Json& node, std::string_view key);
float GetFloat(const Json& node, std::string_view key, float fallback);
// Only true and false count; numbers are not booleans.
std::optional<bool> GetBool(const Json& node, std::string_view key);
bool GetBool(const Json& node, std::string_view key, bool fallback);

// Vectors as [x, y] and [x, y, z], rotations as [x, y, z, w]. Reading wants exactly that many numbers.
Json ToJson(Vector2 value);
Json ToJson(Vector3 value);
Json ToJson(Quaternion value);
std::optional<Vector2> Vector2FromJson(const Json& node);
std::optional<Vector3> Vector3FromJson(const Json& node);
std::optional<Quaternion> QuaternionFromJson(const Json& node);
Vector2 Vector2FromJson(const Json& node, Vector2 fallback);
Vector3 Vector3FromJson(const Json& node, Vector3 fallback);
Quaternion QuaternionFromJson(const Json& node, Quaternion fallback);
Vector2 GetVector2(const Json& node, std::string_view key, Vector2 fallback);
Vector3 GetVector3(const Json& node, std::string_view key, Vector3 fallback);
Quaternion GetQuaternion(const Json& node, std::string_view key, Quaternion fallback);

// The colour record {"r":..,"g":..,"b":..,"a":..}; all four members must be numbers.
Json ColorToRecord(Color color);
std::optional<Color> ColorFromRecord(const Json& node);
// The same record as compact text, the form some save files keep in a string field.
std::string ColorToRecordString(Color color);
std::optional<Color> ColorFromRecordString(std::string_view text);

} // namespace engine
