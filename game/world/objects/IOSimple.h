/*
 * Extends IObject with a merge id, a cached sprite renderer, and routines for dumping the object
 * and bringing it back.
 */
#pragma once

#include "engine/base/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/objects/IObject.h"

#include <memory>

namespace wobo {

// The ordinary draggable object, and the base of most interactive objects.
class IOSimple : public IObject {
public:
    engine::Vector3 outOfScenePos{0.0f, 100.0f, 0.0f};
    MergeID mergerID = MergeID::DEFAULT;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::RoutineHandle dumpRoutine;

    IOSimple() = default;
    // The renderer and the dump handle are left out: Init finds the copy's own renderer, and a
    // running dump belongs to the original.
    IOSimple(const IOSimple& other) : IObject(other), outOfScenePos(other.outOfScenePos), mergerID(other.mergerID) {}

    void Init() override;
    bool OnDump(engine::Vector3 dumpPos) override;
    using IObject::OnDump;
    void OnReleased() override;
    void OnMoved(engine::Vector2 moveVector) override;
    std::shared_ptr<engine::Sprite> GetSprite();
    engine::Routine Regenerate();

private:
    engine::Routine DumpRoutine(engine::Vector3 end);
};

} // namespace wobo
