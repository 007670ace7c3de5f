/*
 * Runs a paper while it is dragged, from its first hover over a wall or floor to its release.
 * OnHoverEnter stores the surface in currentBg, OnMoved times how long the paper is held still,
 * IUpdate turns that time into a growing or shrinking maskSize, and OnHover sends the mask to the
 * surface as a preview. OnReleased hands the paper to the surface when currentBg is set and
 * destroys it otherwise. The build palette is folded away during the drag and brought back at the
 * end.
 */
#include "game/build/skins/IOCustomBgPaper.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

#include <algorithm>
#include <cstdio>

namespace wobo {

namespace {
// Gives null when the room, its build-mode handler or the palette is absent, so callers check the
// result before using it.
SceneCreatorPalette* BuildPalette(InteractiveSystem* room) {
    CreatorSystemHandler* creator = room ? room->Handler<CreatorSystemHandler>() : nullptr;
    return creator ? creator->palette.Get() : nullptr;
}

// The text stands for a colour paper in the analytics event; opaque white reads "RGBA(1.000,
// 1.000, 1.000, 1.000)". snprintf cuts the text at the buffer's end instead of writing past it.
std::string RgbaText(engine::Color c) {
    char text[96];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}
} // namespace

engine::SpriteRenderer* IOCustomBgPaper::PaperRenderer() {
    if (!paperRenderer)
        paperRenderer = GetComponent<engine::SpriteRenderer>();
    return paperRenderer.Get();
}

std::shared_ptr<engine::Sprite> IOCustomBgPaper::CustomPaperSprite() {
    engine::SpriteRenderer* renderer = PaperRenderer();
    return renderer ? renderer->sprite() : nullptr;
}

// An asset with an empty GUID leaves the renderer's present picture in place.
void IOCustomBgPaper::Show(engine::SpriteRenderer* renderer, const engine::AssetRef& sprite) {
    if (renderer && !sprite.guid.empty())
        renderer->spriteAsset = sprite;
}

// Calls SetActive just when the state differs, because IUpdate asks for the same state frame after
// frame.
void IOCustomBgPaper::SetObjectActive(engine::SpriteRenderer* renderer, bool active) {
    if (renderer && renderer->gameObject()->activeSelf() != active)
        renderer->gameObject()->SetActive(active);
}

void IOCustomBgPaper::Init() {
    IObject::Init();
    id = static_cast<int>(bgPaperType);
    // The filter is emptied first, so a repeated Init does not add the surface ids twice. Glitter
    // paper gets neither wall nor floor.
    onReleaseFilter.Reset();
    if (bgPaperType != BgPaperType::GlitterPaper)
        onReleaseFilter.AddInteractors(
            {static_cast<int>(IESkinnedBG::BgType::Wall), static_cast<int>(IESkinnedBG::BgType::Floor)});
    // Colour and glitter papers begin with the floor hint too. OnHoverEnter picks the hint again
    // by the kind of surface underneath.
    Show(hintRenderer.Get(), bgPaperType == BgPaperType::WallPaper ? wallBrush : floorTile);
    Show(warningRenderer.Get(), invalidSprite);
    elevationOffset = 1.0f;
}

void IOCustomBgPaper::UpdateRendererData(std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                                         std::string paperGuid) {
    engine::SpriteRenderer* renderer = PaperRenderer();
    if (renderer) {
        if (sprite)
            renderer->SetSprite(std::move(sprite));
        renderer->color = color;
    }
    // The tint is kept apart from the renderer's colour because the preview, the reveal and the
    // analytics text read it from textureColor.
    textureColor = color;
    bgPaperGuid = std::move(paperGuid);
}

// Keeps what follows the last slash and adds the extension, so "a/b/Wallpaper_7" becomes
// "Wallpaper_7.png". If that picture cannot be read the paper shows white, yet bgPaperGuid still
// holds the file name, and that is what a surface saves when the paper is laid.
void IOCustomBgPaper::SetCustomizableData(const std::string& guid, const engine::Json*) {
    const size_t slash = guid.find_last_of('/');
    const std::string fileName = (slash == std::string::npos ? guid : guid.substr(slash + 1)) + ".png";
    std::shared_ptr<engine::Sprite> picture = IESkinnedBG::GetCustomPaperSprite(fileName);
    if (!picture)
        picture = IESkinnedBG::WhiteSprite();
    sp = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* own = sp.Get())
        own->SetSprite(picture);
    bgPaperGuid = fileName;
}

// The first floor among the interactors that passes the release filter decides the answer; later
// ones are not looked at. A ground is tested by its polygon, another floor by its collider, and a
// floor without a collider counts as not under the paper.
bool IOCustomBgPaper::FloorUnder() {
    const engine::Vector3 at = Position();
    for (IEntity* candidate : GetCastedInteractors()) {
        auto* floor = dynamic_cast<IESkinnedBG*>(candidate);
        if (!floor || floor->BackGroundType() != IESkinnedBG::BgType::Floor || !onReleaseFilter.IsMatch(candidate->id))
            continue;
        if (auto* ground = dynamic_cast<IESkinnedGround*>(floor))
            return ground->IsInsideArea(at);
        const engine::Collider2D* shape = floor->GetComponent<engine::Collider2D>();
        return shape && shape->OverlapPoint({at.x, at.y});
    }
    return false;
}

// Takes hold of a paper surface; other interactors go to the base class. A ground whose polygon
// does not hold the paper's middle is refused before any state changes, so currentBg and the
// renderers stay as they were.
bool IOCustomBgPaper::OnHoverEnter(IEntity* interactor) {
    auto* surface = dynamic_cast<IESkinnedBG*>(interactor);
    if (!surface)
        return IObject::OnHoverEnter(interactor);
    if (auto* ground = dynamic_cast<IESkinnedGround*>(surface); ground && !ground->IsInsideArea(Position()))
        return false;
    engine::Log::Info("***************Entered The Area*******************" + surface->gameObject()->name());
    currentBg = surface;
    // The surface's size is read once on entry and serves as the upper limit for the mask in
    // IUpdate. Clearing the timer means a rest before entry does not count as holding still here.
    bgSize = surface->SpriteTileSize();
    staticHoldTimer = 0.0f;
    if (engine::SpriteRenderer* paper = PaperRenderer())
        paper->SetEnabled(false);
    if (engine::SpriteRenderer* border = borderRenderer.Get())
        border->SetEnabled(false);
    Show(hintRenderer.Get(), surface->BackGroundType() == IESkinnedBG::BgType::Wall ? wallBrush : floorTile);
    SetObjectActive(warningRenderer.Get(), false);
    return true;
}

bool IOCustomBgPaper::OnHover(IEntity* interactor) {
    IESkinnedBG* surface = currentBg.Get();
    if (!surface || surface != interactor)
        return IObject::OnHover(interactor);
    if (auto* ground = dynamic_cast<IESkinnedGround*>(surface); ground && !ground->IsInsideArea(Position()))
        return false;
    // The wall's box reaches down over the floor's edge: a paper brought down onto the floor lets go of
    // the wall, so the floor can take it.
    if (surface->BackGroundType() == IESkinnedBG::BgType::Wall && FloorUnder())
        return false;
    engine::Log::Info("***************Hovering Over The Area*******************" + surface->gameObject()->name());
    // Draws with the maskSize that IUpdate last worked out, about the paper's present position, so
    // the preview follows the drag.
    surface->UpdateShader(maskSize, CustomPaperSprite(), textureColor, Position());
    return true;
}

void IOCustomBgPaper::OnHoverExit(IEntity* interactor) {
    if (IESkinnedBG* surface = currentBg.Get(); surface && surface == interactor) {
        engine::Log::Info("***************Exiting The Area*******************" + surface->gameObject()->name());
        // A mask size of 0 closes the preview. The surface's own paper was not touched while
        // hovering, so nothing else has to be restored.
        surface->UpdateShader(0.0f, CustomPaperSprite(), textureColor, Position());
        // The next surface starts again from 1.5, not from the size reached here. With currentBg
        // cleared, IUpdate goes back to showing the sign for a held paper.
        maskSize = kStartMaskSize;
        currentBg = nullptr;
        if (engine::SpriteRenderer* border = borderRenderer.Get())
            border->SetEnabled(true);
        SetObjectActive(warningRenderer.Get(), true);
    }
    IObject::OnHoverExit(interactor);
}

void IOCustomBgPaper::OnMoved(engine::Vector2 moveVector) {
    IObject::OnMoved(moveVector);
    const float dt = engine::Time::deltaTime();
    // The squared length is compared, so 0.01 stands for a move of 0.1 units. A move of (0.05,
    // 0.05) gives 0.005 and counts as still; (0.2, 0) gives 0.04 and sets the timer back to zero.
    // The cap of 0.5 lies above the 0.4 that IUpdate waits for, so the threshold can be passed.
    if (currentBg && moveVector.x * moveVector.x + moveVector.y * moveVector.y < 0.01f)
        staticHoldTimer = std::clamp(staticHoldTimer + dt, 0.0f, kHoldCap);
    else
        staticHoldTimer = 0.0f;
    // The palette makes way for the surface behind it.
    SceneCreatorPalette* palette = BuildPalette(ISystem());
    // Folds the palette once the selected paper lies to the right of CreatorPaletteLeft. Testing
    // for Visible keeps the toggle from being repeated on later moves.
    if (palette && IsSelected() && Position().x > CreatorPaletteLeft && palette->IsShowing == State::Visible)
        palette->TogglePalette(State::Hidden);
}

void IOCustomBgPaper::IUpdate() {
    IObject::IUpdate();
    IESkinnedBG* surface = currentBg.Get();
    if (!surface) {
        // Only held does it turn into its brush and the sign; a paper lying in the room shows itself.
        const bool held = draggingPointerId != EMPTY;
        if (engine::SpriteRenderer* paper = PaperRenderer())
            paper->SetEnabled(!held);
        SetObjectActive(warningRenderer.Get(), held);
        SetObjectActive(borderRenderer.Get(), !held);
        return;
    }
    // A paper no pointer holds counts as still, so its mask grows without waiting for the timer.
    const bool still = staticHoldTimer > kHeldStillAfter || draggingPointerId == EMPTY;
    // A frame of 0.02 seconds adds 0.84 when still and takes off 1.2 when moving. On a floor a
    // moving paper that starts at 1.5 would drop to 0.3 and is lifted to the minimum of 1.8; on a
    // wall the minimum is 1.2.
    maskSize += (still ? kGrowRate : kShrinkRate) * engine::Time::deltaTime();
    const float minimum = surface->BackGroundType() == IESkinnedBG::BgType::Wall ? kWallMinimum : kFloorMinimum;
    if (maskSize < minimum)
        maskSize = minimum;
    else if (maskSize > bgSize)
        maskSize = bgSize;
}

// Ends the drag: lays the paper or destroys it, reports a laid one and reopens the palette if it
// was showing before the drag.
void IOCustomBgPaper::OnReleased() {
    IsGeneratedFromPalette = false;
    // ApplyCustomPaper destroys this paper when the surface is still revealing another. The
    // reference tells further down whether the object still exists, and the room and surface are
    // copied to locals so the steps between need no members.
    engine::Ref<IOCustomBgPaper> self(this);
    InteractiveSystem* room = ISystem();
    IESkinnedBG* surface = currentBg.Get();
    if (surface) {
        // The category is worked out before the paper is handed over, while its sprite and tint
        // can still be read: a colour paper reports its RGBA text, the others their sprite's name.
        std::string category;
        if (bgPaperType == BgPaperType::ColorPaper) {
            category = RgbaText(textureColor);
        } else if (std::shared_ptr<engine::Sprite> sprite = CustomPaperSprite()) {
            category = sprite->name;
        }
        surface->ApplyCustomPaper(this);
        const bool premade = room && room->TownMode() == "PR";
        AnalyticsManager::Builder(premade ? EventName::PR_ObjectSpawned : EventName::CR_ObjectSpawned)
            .Add(ParameterName::Category_01, category)
            .Send();
    }
    if (SceneCreatorPalette* palette = BuildPalette(room); palette && palette->PreviousToggleState == State::Visible)
        palette->TogglePalette(State::Visible);
    // Past this point members are used again, so a paper that is already gone stops here.
    if (!self)
        return;
    hoverInteractor = nullptr;
    // A laid paper is left alive because the surface holds it until two later papers have replaced
    // it. One dropped elsewhere has no holder and is removed.
    if (!surface)
        DestroyObject();
}

} // namespace wobo
