/*
 * Opens and shuts the expression strip by blending its background, mask and reset thumbnail
 * between a start and an end layout. Init notes the left edges, SetButtonPositions derives the
 * open layout from the room's camera, and UpdatePositions applies the blend, so the first two must
 * come before it. OnSceneLoaded joins the strip to the room, shuts it and then fills the row. Both
 * TogglePalette overloads deal with the open or shut state; the one without a parameter also gives
 * the character palette its turn.
 */
#include "game/characters/expressions/AnimationPalette.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/characters/expressions/AnimationAssetManager.h"
#include "game/characters/expressions/AnimationContent.h"
#include "game/characters/expressions/AnimationDisplayThumbnail.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IPlayPalettes.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>

namespace wobo {

namespace {
constexpr float kMinimumOpenSize = 11.0f;

// A v of 0 gives start and 1 gives end; v is not clamped, so a value outside that range
// overshoots.
template <class V> V Mix(V start, V end, float v) {
    return start + (end - start) * v;
}
} // namespace

// The measured edges, paletteOpenSize and currentGameSystem are not copied; a copy gets them from
// its own Init, SetButtonPositions and OnSceneLoaded.
AnimationPalette::AnimationPalette(const AnimationPalette& other)
    : SlidingPaletteOf(other), spriteMask(other.spriteMask), resetTransform(other.resetTransform),
      bgRenderer(other.bgRenderer), toggleRenderer(other.toggleRenderer),
      paletteVisibleSprite(other.paletteVisibleSprite), paletteCancelSprite(other.paletteCancelSprite),
      expressionButton(other.expressionButton), paletteOpenAudio(other.paletteOpenAudio),
      paletteCloseAudio(other.paletteCloseAudio), resetThumbnail(other.resetThumbnail),
      displayThumbnail(other.displayThumbnail), animationTemplate(other.animationTemplate),
      animationAssetManager(other.animationAssetManager), bgStartSize(other.bgStartSize), bgEndSize(other.bgEndSize),
      spriteMaskStartSize(other.spriteMaskStartSize), spriteMaskEndSize(other.spriteMaskEndSize),
      resetStartPos(other.resetStartPos), resetEndPos(other.resetEndPos) {}

void AnimationPalette::Awake() {
    // The strip is no ordinary object: it makes no colliders of its own on creation.
    IEntity::Awake();
}

void AnimationPalette::Init() {
    IObject::Init();
    // The left edge is the centre less half the width: a centre of 0 and a width of 1 give -0.5.
    // The width comes from bgStartSize and not from the renderer, so this must run while the
    // background still stands where it belongs at its start size.
    if (engine::SpriteRenderer* bg = bgRenderer.Get())
        bgLeft_ = bg->transform()->localPosition().x - bgStartSize.x * 0.5f;
    if (engine::Transform* mask = spriteMask.Get())
        maskLeft_ = mask->localPosition().x - mask->localScale().x * 0.5f;
    id = ID::PALETTE;
    isStatic = true;
    if (AnimationContent* row = content.Get())
        row->Init(ISystem(), animationAssetManager.Get(), this);
}

engine::Routine AnimationPalette::OnSceneLoaded(InteractiveSystem* system, ConfigNode /*configData*/) {
    if (engine::Collider2D* touch = TouchCollider())
        touch->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    if (!system)
        co_return;
    system->AttachPalette(*this);
    // The toggle is a button of the strip's own canvas, which takes presses through the room's camera.
    if (engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true))
        canvas->worldCamera = system->Camera();
    if (AnimationContent* row = content.Get())
        row->gameObject()->SetActive(true);
    SetButtonPositions();
    currentGameSystem = system->Handler<IPlayPalettes>();
    if (engine::Collider2D* touch = TouchCollider())
        touch->SetEnabled(false);
    // The strip is shut before the row is filled, since filling takes several frames and the strip
    // can be seen and touched meanwhile.
    TogglePalette(State::Hidden);
    if (AnimationContent* row = content.Get())
        co_await row->SetData();
}

// Works out the open layout from half the camera's width. A camera size of 24 gives 12: the
// background is 12 wide, the mask 10.5, and the reset thumbnail goes to 10.2. A camera size of 16
// gives 8, which is raised to 11. Without a room the sizes stay as they are.
void AnimationPalette::SetButtonPositions() {
    InteractiveSystem* room = ISystem();
    if (!room)
        return;
    const float w = room->CameraSize().x / 2.0f;
    paletteOpenSize = std::max(w, kMinimumOpenSize);
    bgEndSize.x = paletteOpenSize;
    spriteMaskEndSize.x = paletteOpenSize - 1.5f;
    resetEndPos.x = paletteOpenSize - 1.8f;
    if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
        // The touch area leaves out the first half unit: for an open size of 12 it is 11 wide
        // about an offset of 6, so it reaches from 0.5 to 11.5.
        touch->offset = engine::Vector2{(paletteOpenSize - 1.0f) * 0.5f + 0.5f, touch->offset.y};
        touch->size = engine::Vector2{paletteOpenSize - 1.0f, 1.2f};
    }
    // The place follows the true half width, not the raised one: a half width of 8 puts the strip
    // at x -7 even though it opens to 11.
    transform()->SetLocalPosition({1.0f - w, -4.8f, 5.5f});
}

void AnimationPalette::UpdatePositions() {
    // One eased value drives the background, mask and reset thumbnail, which keeps them in step
    // while the strip moves.
    const float v = EaseVisibility(12.0f);
    // Our pictures turn about their centres: the strip and its mask keep their left ends where the
    // template put them and grow to the right.
    if (engine::SpriteRenderer* bg = bgRenderer.Get()) {
        bg->size = Mix(bgStartSize, bgEndSize, v);
        engine::Vector3 at = bg->transform()->localPosition();
        // With a left edge of -0.5, a width of 1 puts the centre at 0 and a width of 11 puts it at
        // 5, so the left edge stays still.
        bg->transform()->SetLocalPosition({bgLeft_ + bg->size.x * 0.5f, at.y, at.z});
    }
    if (engine::Transform* mask = spriteMask.Get()) {
        const engine::Vector3 scale = Mix(spriteMaskStartSize, spriteMaskEndSize, v);
        mask->SetLocalScale(scale);
        engine::Vector3 at = mask->localPosition();
        mask->SetLocalPosition({maskLeft_ + scale.x * 0.5f, at.y, at.z});
    }
    if (engine::Transform* reset = resetTransform.Get())
        reset->SetLocalPosition(Mix(resetStartPos, resetEndPos, v));
}

void AnimationPalette::IUpdate() {
    // In tutorial mode the whole strip is switched off and the row gets no update.
    if (GameManager* manager = GameManager::Instance(); manager && manager->IsTutorialModeActive()) {
        gameObject()->SetActive(false);
        return;
    }
    if (AnimationContent* row = content.Get())
        row->IUpdate();
}

// Sets the state, the touch collider and the buttons at once; the sizes are left to
// UpdatePositions. IsShowing must be set first because ToggleButtonUI reads it.
void AnimationPalette::TogglePalette(State state) {
    IsShowing = state;
    if (engine::Collider2D* touch = touchCollider.Get())
        touch->SetEnabled(state == State::Visible);
    ToggleButtonUI();
}

void AnimationPalette::ToggleButtonUI() {
    const bool open = IsShowing == State::Visible;
    ShowSprite(toggleRenderer.Get(), open ? paletteCancelSprite : paletteVisibleSprite);
    if (engine::GameObject* button = expressionButton.Get())
        button->SetActive(!open);
}

void AnimationPalette::TogglePalette() {
    InteractiveSystem* room = ISystem();
    FlipPalette(room, paletteOpenAudio, paletteCloseAudio);
    // The two strips take turns: the character palette goes, or comes back.
    if (IPlayPalettes* play = room ? room->Handler<IPlayPalettes>() : nullptr)
        play->ToggleCharacterPalette();
}

} // namespace wobo
