#pragma once

#include "engine/base/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/objects/IOSimple.h"

#include <string>

namespace wobo {

// The small dustbin of a room: what is dropped into it is thrown away, unless its lid is on. It stands
// where it is put: it cannot be picked up.
class IODustbin : public IOSimple {
public:
    engine::Vector3 baseLine;
    std::string trashSound;
    engine::Ref<engine::ParticleSystem> vfxPoof;
    bool isClosed = false;

    IODustbin() = default;
    IODustbin(const IODustbin& other) : IOSimple(other), baseLine(other.baseLine), trashSound(other.trashSound) {}

    void Init() override;
    bool OnHandleInteractee(IObject* o) override;
    bool CatchesWhatFallsOnIt() const override { return true; }
    void OnChildRemoved(IEntity* child) override;
    IObject* OnPointerDown(engine::Vector2 /*worldPoint*/, int /*pointerId*/) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 /*worldPoint*/, int /*pointerId*/) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 /*worldPoint*/, int /*pointerId*/) override { return nullptr; }
    // The lid lying on it is saved inside its node, under "child", and comes back on it.
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "child"; }
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;

private:
    IObject* Lid() const;
    void PutLidOn(IObject* lid, bool animate);
};

} // namespace wobo
