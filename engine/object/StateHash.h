#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class ObjectWorld;

// A 64-bit fingerprint of the world's state, the same on every run, machine and build that reach
// that state: a replay checks it instead of a whole dump.
//
// It holds, for each loaded scene in order (its name, whether it is the active one) and each of its
// objects depth first in hierarchy order: the name, tag, layer and active flag, the local position,
// rotation and scale, and every component's type name, enabled flag and the fields the type
// registry reads and writes for it (the fields scene files hold). A reference to an object or a
// component counts as the place of its target in that walk, never as an instance id or an address,
// so two runs that made other objects on the way (textures, say) still agree.
//
// Floats count by value: -0 as +0 and every NaN as one NaN, so the sanitizer and optimised builds
// agree. Objects being destroyed count as gone.
//
// It leaves out what no field holds: the clock (frame count, times, the calendar), the random
// source, routines, tweens, timers, the physics tree, input, the settings store and files on disk,
// and component state the registry does not describe.
class StateHash {
public:
    static uint64_t Of(const ObjectWorld& world);
    // One object and everything under it.
    static uint64_t Of(const GameObject& root);

    // 16 lower-case hexadecimal digits.
    static std::string ToHex(uint64_t hash);
    // Up to 16 hexadecimal digits, either case; nothing else.
    static bool FromHex(std::string_view text, uint64_t& hash);
};

} // namespace engine
