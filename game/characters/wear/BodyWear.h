#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/assets/ICustomizable.h"
#include "game/world/objects/IOStack.h"

#include <memory>
#include <string>

namespace engine {
class BoxCollider2D;
} // namespace engine

namespace wobo {

class Mannequin;

// Clothes a person puts on: folded when they lie, shown on a figure while carried, hidden inside the
// person's body slot once worn. A pregnant person takes only those made for pregnancy.
class BodyWear : public IOStack, public ICustomizable {
public:
    static constexpr const char* kDefaultFolder = "Characters/Base/BodyWearable/";

    engine::Ref<engine::SpriteRenderer> renderer;
    std::string characterHandleAudio = "sfx_wearableAttached";
    std::string vfxGuid;
    bool isHanged = false;
    bool isPregnantCloth = false;
    engine::AssetRef folded;
    engine::AssetRef hanged;
    engine::Ref<Mannequin> mannequin;
    engine::AssetRef rightHand;
    engine::AssetRef leftHand;
    engine::AssetRef shirt;
    engine::AssetRef lower;
    engine::AssetRef drape;
    engine::AssetRef rightLeg;
    engine::AssetRef leftLeg;
    engine::Ref<engine::BoxCollider2D> mannequinCollider;
    engine::Json customizedData;

    BodyWear() = default;
    BodyWear(const BodyWear& other)
        : IOStack(other), characterHandleAudio(other.characterHandleAudio), vfxGuid(other.vfxGuid),
          isPregnantCloth(other.isPregnantCloth), folded(other.folded), hanged(other.hanged),
          rightHand(other.rightHand), leftHand(other.leftHand), shirt(other.shirt), lower(other.lower),
          drape(other.drape), rightLeg(other.rightLeg), leftLeg(other.leftLeg), customizedData(other.customizedData) {}

    engine::SpriteRenderer* Renderer() const { return renderer.Get(); }
    bool IsHanged() const { return isHanged; }
    const std::string& CustomizedGuid() const { return customizedGuid; }

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnHandleInteractor(IEntity* interactor) override;
    void OnSelected() override;
    void OnReleased() override;

    void HangBodyWear() { isHanged = true; }
    void RemoveFromHanger() { isHanged = false; }
    void SetMannequin();

    std::string PrefferedGuid() const;
    engine::Json& CustomizedData();
    CustomizableData GetCustomizableData() override;
    static std::string GetNewCustomizableGuid();
    // Values of the file that are not sprite GUIDs are logged and leave that picture as it was.
    void SetCustomizableData(const std::string& guid, const engine::Json& node) override;
    // The sprite the key names, after guid (when not empty) became it; any other key does nothing.
    std::shared_ptr<engine::Sprite> UpdateSprite(const std::string& key, const std::string& guid);
    std::shared_ptr<engine::Sprite> ApplySprite(const std::string& guid, const std::string& key,
                                                engine::AssetRef& targetSprite);

    static std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& sprite);

private:
    void ShowFolded();
};

} // namespace wobo
