/*
 * Gives a component its links to its object and world, and runs its routines and delayed calls.
 * Work is handed to the current RoutineRunner under the component's instance ID, so stopping,
 * cancelling and asking by owner need no list here. Starting work has to pass CanOwnWork and needs
 * a runner; without a runner the stop and cancel calls do nothing and the queries answer false.
 */
#include "engine/object/Component.h"

#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"

#include <typeinfo>

namespace engine {

Component::~Component() {
    // The runner may already be gone when an engine is torn down.
    if (RoutineRunner* runner = RoutineRunner::Current()) {
        runner->StopAllOwnedBy(GetInstanceID());
        runner->CancelTimersOwnedBy(GetInstanceID());
    }
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// The flag is stored before the world is told, so the world sees the new value. Setting the same
// value again sends nothing, and a component not yet in a world just keeps the flag.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->world())
        gameObject_->world()->ComponentEnabledChanged(this);
}

std::string Component::TypeName() const {
    // Covers components whose typeInfo_ was not filled in, such as the transform an object is
    // built with. typeid on *this gives the derived type; the type found is not stored.
    if (!typeInfo_)
        if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*this))))
            return info->name;
    return typeInfo_ ? typeInfo_->name : std::string(typeid(*this).name());
}

namespace {
// Work started on a destroyed owner or a template would never be stopped; routines also
// need an active owner, since they stop when it stops being active.
bool CanOwnWork(const Component& c, const char* what, bool needsActive) {
    const GameObject* go = c.gameObject();
    // A component with no game object passes. Past this line go is therefore set, and the message
    // can use its name.
    if (!go || (!c.IsDestroyed() && !go->dormant() && (!needsActive || go->activeInHierarchy())))
        return true;
    Log::Warning(std::string("Cannot start ") + what + " on " + c.TypeName() + " of \"" + go->name() +
                 "\": the object is " +
                 (c.IsDestroyed() ? "destroyed"
                  : go->dormant() ? "a template"
                                  : "inactive"));
    return false;
}
} // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!CanOwnWork(*this, "a routine", true))
        return {};
    RoutineRunner* runner = RoutineRunner::Current();
    if (!Expect(runner != nullptr, "a routine runner (an engine) for the routine"))
        return {};
    return runner->Start(GetInstanceID(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (RoutineRunner* runner = RoutineRunner::Current())
        runner->Stop(handle);
}

void Component::StopAllRoutines() {
    if (RoutineRunner* runner = RoutineRunner::Current())
        runner->StopAllOwnedBy(GetInstanceID());
}

bool Component::IsRunning(RoutineHandle handle) const {
    const RoutineRunner* runner = RoutineRunner::Current();
    return runner && runner->IsRunning(handle);
}

uint64_t Component::Invoke(std::function<void()> call, float delay) {
    RoutineRunner* runner = RoutineRunner::Current();
    if (!CanOwnWork(*this, "an invoke", false) ||
        !Expect(runner != nullptr, "a routine runner (an engine) for the invoke"))
        return 0;
    return runner->AddTimer(GetInstanceID(), delay, -1.0f, std::move(call));
}

uint64_t Component::InvokeRepeating(std::function<void()> call, float delay, float interval) {
    RoutineRunner* runner = RoutineRunner::Current();
    if (!CanOwnWork(*this, "an invoke", false) ||
        !Expect(runner != nullptr, "a routine runner (an engine) for the invoke"))
        return 0;
    // Negative intervals become 0, because Invoke passes -1 for a call that runs once; without the
    // clamp, an interval of -0.5 could be taken for a single call.
    return runner->AddTimer(GetInstanceID(), delay, interval < 0.0f ? 0.0f : interval, std::move(call));
}

void Component::CancelInvoke() {
    if (RoutineRunner* runner = RoutineRunner::Current())
        runner->CancelTimersOwnedBy(GetInstanceID());
}

void Component::CancelInvoke(uint64_t id) {
    if (RoutineRunner* runner = RoutineRunner::Current())
        runner->CancelTimer(id);
}

bool Component::IsInvoking() const {
    const RoutineRunner* runner = RoutineRunner::Current();
    return runner && runner->HasTimersOwnedBy(GetInstanceID());
}

} // namespace engine
