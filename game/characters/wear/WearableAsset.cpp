/*
 * Holds what the item records share: the two fallback sprites, loading by GUID, and drawing into a
 * cell's images by index. Show and Tint both go through ImageAt, so a record may address images
 * its cell does not have.
 */
#include "game/characters/wear/WearableAsset.h"

#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "game/characters/wear/WornObject.h"
#include "game/core/assets/AssetLoader.h"

namespace wobo {

namespace {
struct ItemSprites {
    std::shared_ptr<engine::Sprite> transparent;
    std::shared_ptr<engine::Sprite> emptyItem;
};
ItemSprites& Sprites() {
    // Built on first use, so it does not depend on the order in which other files' statics are
    // initialised.
    static ItemSprites sprites;
    return sprites;
}
} // namespace

const std::shared_ptr<engine::Sprite>& CreatorItemSprites::TransparentSprite() {
    return Sprites().transparent;
}

const std::shared_ptr<engine::Sprite>& CreatorItemSprites::EmptyItemSprite() {
    return Sprites().emptyItem;
}

void CreatorItemSprites::Set(std::shared_ptr<engine::Sprite> transparent, std::shared_ptr<engine::Sprite> emptyItem) {
    Sprites().transparent = std::move(transparent);
    // The registered callback drops both pointers, so the getters return none again until the next
    // Set.
    Sprites().emptyItem = std::move(emptyItem);
    // Sprites belong to one engine's bundles.
    engine::Statics::Register(&Sprites(), [] { Sprites() = {}; });
}

std::shared_ptr<engine::Sprite> WearableAsset::LoadSprites(const std::string& guid) {
    return AssetLoader::LoadAssetByGUID<engine::Sprite>(guid, CreatorItemSprites::TransparentSprite());
}

engine::UiImage* WearableAsset::ImageAt(const ItemImages& images, size_t index) {
    // Null has two causes here: an index past the end, or a reference whose image is gone.
    return index < images.size() ? images[index].Get() : nullptr;
}

void WearableAsset::Show(const ItemImages& images, size_t index, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::UiImage* image = ImageAt(images, index))
        image->SetSprite(std::move(sprite));
}

void WearableAsset::Tint(const ItemImages& images, size_t index, engine::Color color) {
    if (engine::UiImage* image = ImageAt(images, index))
        image->color = color;
}

bool CanEditColor(const WearableAsset* asset) {
    // A null asset casts to null, so it answers false just like a record that is not IColorable.
    const auto* colorable = dynamic_cast<const IColorable*>(asset);
    return colorable && colorable->CanEditColor();
}

std::shared_ptr<engine::Sprite> WornPicture(IOSimple* wear) {
    if (!wear)
        return nullptr;
    if (std::shared_ptr<engine::Sprite> own = wear->GetSprite())
        return own;
    // A named renderer without a sprite does not end the search; it falls through to the child
    // lookup.
    if (auto* worn = dynamic_cast<WornObject*>(wear); worn && worn->renderer && worn->renderer->sprite())
        return worn->renderer->sprite();
    // Last resort: only the first renderer found is asked, so the result can still be null.
    engine::SpriteRenderer* child = wear->GetComponentInChildren<engine::SpriteRenderer>(true);
    return child ? child->sprite() : nullptr;
}

} // namespace wobo
