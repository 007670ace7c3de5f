#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"

#include <typeinfo>

namespace engine {

Component::~Component() {
    RoutineRunner& runner = RoutineRunner::Current();
    runner.StopAllOwnedBy(GetInstanceID());
    runner.CancelTimersOwnedBy(GetInstanceID());
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (gameObject_ && ObjectWorld::HasCurrent())
        ObjectWorld::Current().ComponentEnabledChanged(this);
}

std::string Component::TypeName() const {
    if (!typeInfo_)
        if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*this))))
            return info->name;
    return typeInfo_ ? typeInfo_->name : std::string(typeid(*this).name());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineRunner::Current().Start(GetInstanceID(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineRunner::Current().Stop(handle); }

void Component::StopAllRoutines() { RoutineRunner::Current().StopAllOwnedBy(GetInstanceID()); }

bool Component::IsRunning(RoutineHandle handle) const { return RoutineRunner::Current().IsRunning(handle); }

uint64_t Component::Invoke(std::function<void()> call, float delay) {
    return RoutineRunner::Current().AddTimer(GetInstanceID(), delay, -1.0f, std::move(call));
}

uint64_t Component::InvokeRepeating(std::function<void()> call, float delay, float interval) {
    return RoutineRunner::Current().AddTimer(GetInstanceID(), delay, interval < 0.0f ? 0.0f : interval,
                                             std::move(call));
}

void Component::CancelInvoke() { RoutineRunner::Current().CancelTimersOwnedBy(GetInstanceID()); }

void Component::CancelInvoke(uint64_t id) { RoutineRunner::Current().CancelTimer(id); }

bool Component::IsInvoking() const { return RoutineRunner::Current().HasTimersOwnedBy(GetInstanceID()); }

} // namespace engine
