/*
 * Gives the plain draggable object its release targets, its thrown-away arc, its link to the build
 * palette and a timed return to the room. Dragging to the right past the palette's edge hides an
 * open palette, and letting go shows it again if it was visible before the drag. Dumping and
 * regenerating are routines spread over frames.
 */
#include "game/world/objects/IOSimple.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "game/world/roles/IBuildPalette.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void IOSimple::Init() {
    IObject::Init();
    id = ID::SIMPLE;
    MergeId = mergerID;
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::OBSTRUCTWALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                                    ID::BOUNDARIES, ID::BASKET, ID::CHAIR, ID::BASKET, ID::GIFTPACKINGAREA, ID::DUSTBIN,
                                    ID::TRASH, ID::OBSTRUCTAREA, ID::CONVEYORBELT, ID::CHARACTER_HEAD, ID::TRAMPOLINE});
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// Returns false for character assets, which are not dumped. A second dump replaces the running
// arc, so two routines do not move the object at once.
bool IOSimple::OnDump(engine::Vector3 dumpPos) {
    if (ID::IsCharacterAsset(id))
        return false;
    if (dumpRoutine)
        StopRoutine(dumpRoutine);
    dumpRoutine = StartRoutine(DumpRoutine(dumpPos));
    return true;
}

engine::Routine IOSimple::DumpRoutine(engine::Vector3 e) {
    ToggleAllColliders(false);
    float d = 0.0f;
    const engine::Vector3 at = Position();
    const engine::Vector3 p0{at.x, at.y, e.z};
    const float m = (p0.x + e.x) / 2.0f;
    // The control points lie a quarter and three quarters of the way across, one unit above the
    // start: from x 0 to x 4, m is 2 and they sit at 1 and 3.
    const engine::Vector3 p1{(p0.x + m) / 2.0f, p0.y + 1.0f, e.z};
    const engine::Vector3 p2{(e.x + m) / 2.0f, p0.y + 1.0f, e.z};
    while (true) {
        if (d > 1.0f) {
            dumpRoutine = {};
            DestroyObject();
            co_return;
        }
        // At 3.2 per second the arc takes about 0.31 s, while the scale shrinks from 1 to 0.25.
        d += 3.2f * engine::Time::deltaTime();
        SetPosition(CubicLerp(p0, p1, p2, e, d));
        const float t = engine::Mathf::Clamp01(d);
        SetLocalScale(engine::Vector3{1, 1, 1} + (engine::Vector3{0.25f, 0.25f, 0.25f} - engine::Vector3{1, 1, 1}) * t);
        // A frame without time must still finish the arc.
        if (!(engine::Time::deltaTime() > 0.0f))
            d += 0.05f;
        co_await engine::NextFrame{};
    }
}

void IOSimple::OnReleased() {
    IObject::OnReleased();
    if (IBuildPalette* palette = IBuildPalette::Of(*this); palette && palette->ShownBeforeDrag() == State::Visible)
        palette->TogglePalette(State::Visible);
}

void IOSimple::OnMoved(engine::Vector2 moveVector) {
    IObject::OnMoved(moveVector);
    if (!IsSelected())
        return;
    IBuildPalette* palette = IBuildPalette::Of(*this);
    // Moves are reported before they are written: judge by where the object is going.
    if (palette && Position().x + moveVector.x > CreatorPaletteLeft && palette->Showing() == State::Visible)
        palette->TogglePalette(State::Hidden);
}

std::shared_ptr<engine::Sprite> IOSimple::GetSprite() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // Looks the renderer up directly when the cached reference is empty, for instance before Init
    // has run.
    if (!renderer)
        renderer = GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->sprite() : nullptr;
}

engine::Routine IOSimple::Regenerate() {
    // Straight to the transform: the position hook's height limit would keep it in the room.
    transform()->SetPosition(outOfScenePos);
    co_await engine::WaitSeconds{5.0f};
    transform()->SetPosition(ModifiedPlacedPosition);
    SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
    co_await engine::WaitSeconds{0.2f};
    // The colliders come on only after the object is back in place and the short wait is over;
    // OnReleased then treats it as just let go.
    ToggleAllColliders(true);
    OnReleased();
}

} // namespace wobo
