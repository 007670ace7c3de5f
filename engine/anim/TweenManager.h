#pragma once

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Owns and steps every tween. One per engine; the last one made is Current() until it is
// destroyed, and with none Current() is null: making a tween then is a coding mistake, refused. The main loop calls
// Step() once a frame, right after the Update phase.
//
// A tween made before Step runs in that frame's Step; one made during Step (from a
// callback) waits for the next frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager(); // ends every tween without callbacks
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* Current();
    static bool HasCurrent();

    // Advances every playing tween by the engine clock's frame time (scaled or unscaled).
    void Step();

    // Live tweens, those inside sequences included.
    int Count() const;
    // Whether a tween (not inside a sequence) targets the object or one of its components.
    bool IsTweening(const Object* target) const;

    // Each returns how many tweens it ended.
    int KillAll(bool complete = false);
    // Tweens targeting the object, or components of it when it is a game object.
    int KillAll(const Object* target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    bool Kill(TweenHandle handle, bool complete = false);

    // --- for factories and handles ---------------------------------------------------
    TweenHandle Add(std::unique_ptr<Tween> tween);
    // Adds to the current manager; with none it is refused (a precondition) and the handle is empty.
    static TweenHandle AddToCurrent(std::unique_ptr<Tween> tween);
    Tween* Find(uint32_t slot, uint64_t id) const;
    // Moves a root tween into a sequence; false (logged) when it cannot go there.
    bool Adopt(Tween& parent, Tween& child);
    void KillTween(Tween& tween, bool complete);

    // Holds off freeing while callbacks run; a factory that calls back at once holds it too.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager.busy_; }
        ~Busy() {
            if (--manager.busy_ == 0)
                manager.Collect();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& manager;
    };

private:
    void Collect();
    void Free(Tween* tween);
    static bool Targets(const Tween& tween, const Object* target);

    std::vector<std::unique_ptr<Tween>> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Tween*> roots_; // in creation order; null once moved into a sequence
    int busy_ = 0;
    TweenManager* previous_ = nullptr;
};

} // namespace engine
