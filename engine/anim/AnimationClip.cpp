/*
 * Turns one JSON clip into an AnimationClip, keeping the parts that are well formed. FromJson
 * makes a ClipReader, which holds the log prefix and the clean flag, and runs its curve pass and
 * then its event pass over the same clip. Both passes raise a shared lastTime, and that becomes
 * the clip's length unless a valid duration replaces it, so the length is settled after them.
 * Reported faults go through Problem, which logs them and clears the flag.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine {

namespace {

// Remembers whether the source gave tangents of its own, because a stored slope of 0 could equally
// be the default.
struct ParsedKey {
    Keyframe key;
    bool tangents = false;
};

// Takes an array of two or four numbers, or an object. An array of another length, or one bad
// number in it, fails the whole key, and the caller reports it.
std::optional<ParsedKey> ReadKey(const Json& node) {
    ParsedKey k;
    if (node.is_array() && (node.size() == 2 || node.size() == 4)) {
        std::optional<float> values[4];
        for (size_t i = 0; i < node.size(); ++i) {
            values[i] = FloatFromJson(node[i]);
            if (!values[i])
                return std::nullopt;
        }
        k.key.time = *values[0];
        k.key.value = *values[1];
        if (node.size() == 4) {
            k.key.inTangent = *values[2];
            k.key.outTangent = *values[3];
            k.tangents = true;
        }
        return k;
    }
    if (node.is_object()) {
        std::optional<float> time = GetFloat(node, "time");
        std::optional<float> value = GetFloat(node, "value");
        if (!time || !value)
            return std::nullopt;
        k.key.time = *time;
        k.key.value = *value;
        std::optional<float> in = GetFloat(node, "in");
        std::optional<float> out = GetFloat(node, "out");
        if (in || out) {
            // One given tangent serves both sides: with only "in" at 2 both slopes are 2, with
            // only "out" at 3 both are 3. The out side is filled second because it falls back on
            // the inTangent just set.
            k.key.inTangent = in.value_or(out.value_or(0.0f));
            k.key.outTangent = out.value_or(k.key.inTangent);
            k.tangents = true;
        }
        return k;
    }
    return std::nullopt;
}

class ClipReader {
public:
    explicit ClipReader(std::string at) : at_(std::move(at)) {}

    void Problem(const std::string& message) {
        Log::Error(at_ + message);
        clean = false;
    }

    // Keys without their own tangents take them from the curve's interpolation.
    std::optional<AnimationCurve> ReadCurve(const Json& node, const std::string& here) {
        const Json* keys = FindMember(node, "keys");
        if (!keys || !keys->is_array() || keys->empty()) {
            Problem(here + ": \"keys\" must be a non-empty array");
            return std::nullopt;
        }
        std::vector<ParsedKey> parsed;
        for (size_t i = 0; i < keys->size(); ++i) {
            std::optional<ParsedKey> k = ReadKey((*keys)[i]);
            if (!k) {
                Problem(here + ": key " + std::to_string(i) +
                        " must be [time, value], [time, value, in, out] or {\"time\", \"value\"}");
                // One bad key drops the whole curve; ReadCurves then goes on with the next one.
                return std::nullopt;
            }
            parsed.push_back(*k);
        }
        // Sorted together with their tangent flags, and stably, so the curve constructor's own
        // stable sort changes nothing and result[i] is still the same key as parsed[i] below.
        std::stable_sort(parsed.begin(), parsed.end(),
                         [](const ParsedKey& a, const ParsedKey& b) { return a.key.time < b.key.time; });

        const std::string mode = GetString(node, "interpolation", "linear");
        std::vector<Keyframe> result;
        for (const ParsedKey& k : parsed)
            result.push_back(k.key);
        if (mode == "constant") {
            for (Keyframe& k : result)
                k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
        } else {
            AnimationCurve shaped(result);
            if (mode == "smooth") {
                shaped.SetSmoothTangents();
            } else {
                if (mode != "linear")
                    Problem(here + ": unknown interpolation \"" + mode + "\"; using linear");
                shaped.SetLinearTangents();
            }
            result = shaped.keys();
        }
        // Has to come last, as the shaping above overwrites both tangents of every key, including
        // those the source gave.
        for (size_t i = 0; i < result.size(); ++i)
            if (parsed[i].tangents)
                result[i] = parsed[i].key;
        return AnimationCurve(result);
    }

    void ReadCurves(const Json& json, AnimationClip& clip, float& lastTime) {
        const Json* curves = FindMember(json, "curves");
        if (!curves)
            return;
        if (!curves->is_array()) {
            Problem(": \"curves\" must be an array");
            return;
        }
        for (size_t i = 0; i < curves->size(); ++i) {
            const Json& c = (*curves)[i];
            const std::string here = " curve " + std::to_string(i);
            std::optional<std::string> property = GetString(c, "property");
            if (!property || property->empty()) {
                Problem(here + ": \"property\" must be a non-empty string");
                continue;
            }
            std::optional<AnimationCurve> curve = ReadCurve(c, here + " (" + *property + ")");
            if (!curve)
                continue;
            // Read before the curve is moved away. A curve that was dropped does not count towards
            // the length.
            lastTime = std::max(lastTime, curve->endTime());
            clip.curves.push_back({GetString(c, "path", ""), *property, std::move(*curve)});
        }
    }

    void ReadEvents(const Json& json, AnimationClip& clip, float& lastTime) {
        const Json* events = FindMember(json, "events");
        if (!events)
            return;
        if (!events->is_array()) {
            Problem(": \"events\" must be an array");
            return;
        }
        for (size_t i = 0; i < events->size(); ++i) {
            const Json& e = (*events)[i];
            const std::string here = " event " + std::to_string(i);
            std::optional<float> time = GetFloat(e, "time");
            std::optional<std::string> function = GetString(e, "function");
            if (!time || !function || function->empty()) {
                Problem(here + ": needs a \"time\" and a \"function\" name");
                continue;
            }
            // A negative time becomes 0, so an event at -0.5 fires at the start of the clip.
            AnimationEvent event{std::max(*time, 0.0f), *function, Json()};
            if (const Json* arg = FindMember(e, "argument")) {
                if (arg->is_string() || arg->is_number() || arg->is_null())
                    event.argument = *arg;
                else
                    Problem(here + " (" + *function + "): the argument must be a string or a number; calling without");
            }
            lastTime = std::max(lastTime, event.time);
            clip.events.push_back(std::move(event));
        }
        // Stable, so events at the same time keep their order in the source, which is also the
        // order they are called in.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    bool clean = true;

private:
    std::string at_;
};

} // namespace

AnimationClip AnimationClip::FromJson(const Json& json, std::string_view name, std::string_view where, bool* clean) {
    AnimationClip clip;
    clip.name = std::string(name);
    ClipReader reader(std::string(where) + ": clip \"" + clip.name + "\"");
    if (!json.is_object()) {
        reader.Problem(" must be an object; it stays empty");
    } else {
        clip.loop = GetBool(json, "loop", false);
        // Starts at 0, so a clip with nothing usable, or with keys before 0 only, gets length 0
        // and not a negative one.
        float lastTime = 0.0f;
        reader.ReadCurves(json, clip, lastTime);
        reader.ReadEvents(json, clip, lastTime);
        clip.length = lastTime;
        // A given duration wins even when it is shorter. With a last key at 1.5 and an event at 2
        // the measured length is 2; a duration of 3 makes it 3, while -1 is reported and leaves 2.
        if (const Json* duration = FindMember(json, "duration")) {
            std::optional<float> d = FloatFromJson(*duration);
            if (d && *d >= 0.0f)
                clip.length = *d;
            else
                reader.Problem(": \"duration\" must be a number of seconds, not negative; using the last key's time");
        }
    }
    if (clean)
        *clean = reader.clean;
    return clip;
}

} // namespace engine
