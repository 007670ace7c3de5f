#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/build/palettes/CreatorCatalogue.h"
#include "game/world/objects/IObject.h"

#include <memory>

namespace engine {
class Transform;
class GameObject;
} // namespace engine

namespace wobo {

class CreatorContent;
class IOCustomBgPaper;

// One card of the build palette's grid: a live preview of a room object, fitted to the card, and the
// copies of it that become room objects when the child drags the card out or taps it.
class PaletteWrapper {
public:
    // How long a card waits for its preview to get a size before it gives up on it (two seconds).
    static constexpr int kMaxSizeWaitFrames = 120;

    engine::Ref<IObject> loadedObject;
    engine::Ref<engine::Transform> card;
    engine::Vector3 LocalPosition;
    float scale = 1.0f;
    float yOffset = 0.0f;
    float zOrder = 0.0f;
    CreatorContent* creatorContent = nullptr;
    IslandNames worldName = IslandNames::None;
    engine::Ref<engine::Transform> parentTransform;

    PaletteWrapper(CreatorContent* content, engine::Transform* column);
    virtual ~PaletteWrapper() = default;
    PaletteWrapper(const PaletteWrapper&) = delete;
    PaletteWrapper& operator=(const PaletteWrapper&) = delete;

    // --- virtual operations, in slot order -------------------------------------------------------
    virtual engine::Routine LoadAsync() = 0;
    virtual IObject* GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition);
    virtual IObject* GetNewInstanceOnTap(engine::Transform* parent, engine::Vector3 worldPosition);

    void Init() { IUpdate(); }
    void IUpdate();
    void ToggleInsideLimits();
    bool IsOverlapPoint(engine::Vector2 worldPoint) const;
    void Unload();
    void SetLocalYOffset(float y) { yOffset = y; }
    // The preview's scale-in: from → to at 8 a second, stepped by the grid's frame (about 0.125 s).
    void ScaleObjectCoroutine(engine::Vector3 from, engine::Vector3 to);
    bool IsScaling() const { return scaling_; }
    // A preview that never got a size, or none at all: the card was skipped.
    bool Skipped() const { return skipped_; }

protected:
    // Waits for the preview's size, draws it unlit, fits and places it and starts its scale-in; a
    // preview without a size after kMaxSizeWaitFrames is logged and removed.
    engine::Routine Settle(bool paper, const std::string& what);
    void MakeCard();
    // A copy of the preview under parent, in the room.
    IObject* Copy(engine::Transform* parent) const;
    bool skipped_ = false;
    void StepScale();
    engine::Vector3 scaleFrom_;
    engine::Vector3 scaleTo_;
    float scaleT_ = 0.0f;
    bool scaling_ = false;
};

// A catalogue object by its template GUID.
class EntityPaletteWrapper : public PaletteWrapper {
public:
    IEntityContainer container;

    EntityPaletteWrapper(CreatorContent* content, engine::Transform* column, IEntityContainer entry)
        : PaletteWrapper(content, column), container(std::move(entry)) {}
    engine::Routine LoadAsync() override;
};

// A wall, floor or colour paper: the paper template painted with the entry's picture and tint.
class BgPaletteWrapper : public PaletteWrapper {
public:
    BgContainer container;
    engine::Ref<IOCustomBgPaper> templateObject;
    std::shared_ptr<engine::Sprite> bgSprite;

    BgPaletteWrapper(CreatorContent* content, engine::Transform* column, BgContainer entry, IOCustomBgPaper* paper);
    engine::Routine LoadAsync() override;
    IObject* GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition) override;
};

// An object the child made, from its saved file.
class CreatorItemPaletteWrapper : public PaletteWrapper {
public:
    CreatorItemContainer container;

    CreatorItemPaletteWrapper(CreatorContent* content, engine::Transform* column, CreatorItemContainer entry)
        : PaletteWrapper(content, column), container(std::move(entry)) {}
    engine::Routine LoadAsync() override;
    IObject* GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition) override;
    IObject* GetNewInstanceOnTap(engine::Transform* parent, engine::Vector3 worldPosition) override;
};

} // namespace wobo
