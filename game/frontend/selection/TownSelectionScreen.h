#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
} // namespace engine

namespace wobo {

// The town map's screen; only its building edit mode and what the selection items take from it exist yet.
class TownSelectionScreen : public engine::Component {
public:
    bool editMode = false;
    // The sparkle of a room reset.
    engine::Ref<engine::ParticleSystem> vfxReset;
    // The play icon of build-mode selection items.
    engine::AssetRef buildSprite;
    // The selection items' sounds.
    engine::Ref<engine::AudioSource> audioPlayer;

    void ToggleBuildingsEditMode() { editMode = !editMode; }
};

} // namespace wobo
