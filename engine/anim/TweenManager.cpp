/*
 * Owns the live tweens, steps them once a frame and frees them only when no callback can still be
 * using them. slots_ holds ownership and gives handles a stable index, while roots_ lists the
 * tweens that Step drives directly; a tween moved into a sequence leaves roots_ but keeps its
 * slot. Ending a tween only marks it killed. The outermost Busy then runs Collect, which frees the
 * marked roots together with everything inside them.
 */
#include "engine/anim/TweenManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
TweenManager* gCurrent = nullptr;
uint64_t gNextId = 1; // shared by all managers, so a handle never matches another manager's tween

// Lists descendants deepest first and leaves out the tween itself. For a sequence A holding B,
// which holds C, the result is C, B, so the onKill of inner tweens runs before that of the
// sequence around them.
void CollectTree(const Tween& tween, std::vector<Tween*>& out) {
    std::vector<Tween*> children;
    tween.CollectChildren(children);
    for (Tween* c : children) {
        CollectTree(*c, out);
        out.push_back(c);
    }
}
} // namespace

TweenManager::TweenManager() : previous_(gCurrent) {
    gCurrent = this;
}

TweenManager::~TweenManager() {
    for (auto& t : slots_)
        if (t)
            t->killed = true;
    roots_.clear();
    slots_.clear();
    if (gCurrent == this)
        gCurrent = previous_;
}

TweenManager* TweenManager::Current() {
    return gCurrent;
}

TweenHandle TweenManager::AddToCurrent(std::unique_ptr<Tween> tween) {
    if (!Expect(gCurrent != nullptr, "a tween manager (an engine) for the new tween"))
        return {};
    return gCurrent->Add(std::move(tween));
}

bool TweenManager::HasCurrent() {
    return gCurrent != nullptr;
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    Tween* t = tween.get();
    // A reused slot gets a new id: a handle with slot 3 and id 7 stops matching once slot 3 holds
    // id 12.
    t->handleId = gNextId++;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = std::move(tween);
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(tween));
    }
    t->slot = slot;
    roots_.push_back(t);
    return TweenHandle(slot, t->handleId);
}

Tween* TweenManager::Find(uint32_t slot, uint64_t id) const {
    // Id 0 marks an empty handle, as gNextId starts at 1.
    if (id == 0 || slot >= slots_.size())
        return nullptr;
    Tween* t = slots_[slot].get();
    // A killed tween counts as gone here even while its memory waits for Collect.
    return t && t->handleId == id && !t->killed ? t : nullptr;
}

void TweenManager::Step() {
    Busy busy(*this);
    const double dt = Time::deltaTime();
    const double unscaledDt = Time::unscaledDeltaTime();
    const size_t count = roots_.size(); // tweens made from callbacks start next frame
    // Goes by index because a callback may add to roots_ and reallocate it. Nothing is erased
    // while Busy is held, so the indexes below count stay valid.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = roots_[i];
        if (!t || t->killed || t->paused)
            continue;
        t->Advance(t->unscaledTime ? unscaledDt : dt);
        // It reached its end by itself, so only onKill is left to fire; passing true would finish
        // it again.
        if (!t->killed && t->completed)
            KillTween(*t, false);
    }
}

void TweenManager::KillTween(Tween& tween, bool complete) {
    if (tween.killed)
        return;
    Busy busy(*this);
    // With the target gone no callback runs, not even onKill. Children are marked later, in
    // Collect.
    if (tween.TargetLost()) {
        tween.killed = true;
        return;
    }
    if (complete) {
        tween.Finish();
        // A callback run by Finish may have killed this tween already; going on would fire onKill
        // twice.
        if (tween.killed)
            return;
    }
    // Set before the callbacks, so an onKill that kills the same tween again returns at the top.
    tween.killed = true;
    std::vector<Tween*> tree;
    CollectTree(tween, tree);
    for (Tween* c : tree) {
        if (c->killed)
            continue;
        c->killed = true;
        if (c->onKill)
            c->onKill();
    }
    if (tween.onKill)
        tween.onKill();
}

bool TweenManager::Adopt(Tween& parent, Tween& child) {
    const char* problem = nullptr;
    if (child.killed)
        problem = "it has ended";
    else if (child.parent)
        problem = "it is already in a sequence";
    else if (child.started || child.elapsed > 0.0)
        problem = "it has already started";
    // Starts at the parent itself, so adding a sequence to itself is refused as well as adding one
    // of its ancestors.
    for (const Tween* p = &parent; p && !problem; p = p->parent)
        if (p == &child)
            problem = "a sequence cannot contain itself";
    if (problem) {
        Log::Warning(std::string("A tween cannot join the sequence: ") + problem);
        return false;
    }
    if (child.infinite() && child.CycleDuration() > 0.0) {
        Log::Warning("A tween looping forever plays once inside a sequence");
        child.loops = 1;
    }
    auto it = std::find(roots_.begin(), roots_.end(), &child);
    // Cleared rather than erased, since Step or a KillAll may be walking roots_ by index. Collect
    // removes the gap.
    if (it != roots_.end())
        *it = nullptr;
    child.parent = &parent;
    return true;
}

void TweenManager::Collect() {
    if (busy_ > 0)
        return;
    std::vector<Tween*> ended;
    for (Tween*& t : roots_) {
        if (t && t->killed) {
            ended.push_back(t);
            t = nullptr;
        }
    }
    std::erase(roots_, nullptr);
    std::vector<std::unique_ptr<Tween>> doomed; // freed last, after the table is consistent
    for (Tween* t : ended) {
        std::vector<Tween*> tree;
        CollectTree(*t, tree);
        tree.push_back(t);
        for (Tween* n : tree) {
            // Needed for children of a tween that lost its target, which KillTween left unmarked.
            n->killed = true;
            doomed.push_back(std::move(slots_[n->slot]));
            freeSlots_.push_back(n->slot);
        }
    }
}

// A tween on a component matches that component and its game object; a tween on the game object
// does not match its components.
bool TweenManager::Targets(const Tween& tween, const Object* target) {
    Object* o = tween.target.Get();
    if (!target || !o)
        return false;
    if (o == target)
        return true;
    auto* c = dynamic_cast<Component*>(o);
    return c && c->gameObject() == target;
}

int TweenManager::Count() const {
    int n = 0;
    for (const auto& t : slots_)
        n += t && !t->killed ? 1 : 0;
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    for (Tween* t : roots_)
        if (t && !t->killed && !t->TargetLost() && Targets(*t, target))
            return true;
    return false;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    // Reads the size on each pass, so unlike Step it also reaches tweens that callbacks add
    // meanwhile. A sequence counts as one.
    for (size_t i = 0; i < roots_.size(); ++i) {
        Tween* t = roots_[i];
        if (t && !t->killed) {
            KillTween(*t, complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillAll(const Object* target, bool complete) {
    Busy busy(*this);
    int n = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        Tween* t = roots_[i];
        if (t && !t->killed && Targets(*t, target)) {
            KillTween(*t, complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    Busy busy(*this);
    int n = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        Tween* t = roots_[i];
        if (t && !t->killed && t->id == id) {
            KillTween(*t, complete);
            ++n;
        }
    }
    return n;
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    Tween* t = Find(handle.slot_, handle.id_);
    if (!t)
        return false;
    // Find also returns tweens inside sequences, and KillTween does not check for a parent.
    if (t->parent) {
        Log::Warning("A tween inside a sequence cannot be killed; the sequence drives it");
        return false;
    }
    KillTween(*t, complete);
    return true;
}

} // namespace engine
