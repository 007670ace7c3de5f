#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/AssetRef.h"
#include "engine/routine/Routine.h"
#include "game/characters/expressions/AnimationContent.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/game/State.h"
#include "game/core/util/DataAsset.h"
#include "game/world/objects/SlidingPalette.h"

#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
class UiImage;
} // namespace engine

namespace wobo {

class AnimationAssetManager;
class AnimationDisplayThumbnail;
class IPlayPalettes;
class InteractiveSystem;

// The expression strip at the lower left of the play-mode view: it opens sideways from its toggle and
// shows one thumbnail per expression, which a child pulls up and drags onto a person's head. It opens
// in turn with the character palette, never together with it.
class AnimationPalette : public SlidingPaletteOf<AnimationContent> {
public:
    engine::Ref<engine::Transform> spriteMask;
    engine::Ref<engine::Transform> resetTransform;
    engine::Ref<engine::SpriteRenderer> bgRenderer;
    engine::Ref<engine::UiImage> toggleRenderer;
    engine::AssetRef paletteVisibleSprite;
    engine::AssetRef paletteCancelSprite;
    engine::Ref<engine::GameObject> expressionButton;
    std::string paletteOpenAudio = "sfx_expression palette open";
    std::string paletteCloseAudio = "sfx_expression palette close";
    engine::Ref<AnimationDisplayThumbnail> resetThumbnail;
    engine::AssetRef displayThumbnail;
    engine::AssetRef animationTemplate;
    DataAssetRef<AnimationAssetManager> animationAssetManager;
    engine::Vector2 bgStartSize{1.0f, 1.15f};
    engine::Vector2 bgEndSize{11.0f, 1.15f};
    engine::Vector3 spriteMaskStartSize{0.0f, 2.0f, 1.0f};
    engine::Vector3 spriteMaskEndSize{11.0f, 2.0f, 1.0f};
    engine::Vector3 resetStartPos{-0.6f, 0.0f, 0.0f};
    engine::Vector3 resetEndPos{11.0f, 0.0f, 0.0f};
    float paletteOpenSize = 11.0f;
    IPlayPalettes* currentGameSystem = nullptr;

    AnimationPalette() = default;
    AnimationPalette(const AnimationPalette& other);

    void Awake() override;
    void Init() override;
    void IUpdate() override;

    // Joins the room under its camera, fits itself to the view and fills its row.
    engine::Routine OnSceneLoaded(InteractiveSystem* system, ConfigNode configData);
    void SetButtonPositions();
    // Eases the strip open or shut, once a frame from the play handler's camera step.
    void UpdatePositions();
    void TogglePalette(State state) override;
    // The toggle's own press: opens or shuts the strip and takes the character palette away.
    void TogglePalette();
    void ToggleButtonUI();

private:
    float bgLeft_ = -0.5f;
    float maskLeft_ = 0.0f;
};

} // namespace wobo
