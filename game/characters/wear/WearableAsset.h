#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

class IOSimple;

// The images of an item cell, numbered from 0, that a record draws its icon into. A missing image
// (an index past the end, or a destroyed one) is passed over.
using ItemImages = std::vector<engine::Ref<engine::UiImage>>;

// The two pictures every item icon falls back on. The creator panel sets them when it starts; until then
// both are none, which draws a plain image.
class CreatorItemSprites {
public:
    // Drawn for a part that a record leaves empty.
    static const std::shared_ptr<engine::Sprite>& TransparentSprite();
    // The "nothing" item of trousers, shoes, tails, head and eye wear.
    static const std::shared_ptr<engine::Sprite>& EmptyItemSprite();
    static void Set(std::shared_ptr<engine::Sprite> transparent, std::shared_ptr<engine::Sprite> emptyItem);
};

// One item the character creator offers, authored inside an asset pack. It names the sprites or object
// templates of the item by GUID; mannequins read its fields and item cells ask it to draw its icon.
class WearableAsset {
public:
    static constexpr bool kEditorRecord = true;
    virtual ~WearableAsset() = default;

    // The item's name, which the analytics report.
    std::string assetName;

    // The record's class name, for log lines.
    virtual const char* TypeName() const = 0;
    // Draws the item into the cell's images.
    virtual void ConfigureItemDisplay(const ItemImages& images) = 0;
    // Re-tints a drawn icon after the class's applied colour changed.
    virtual void UpdateDisplayColor(const ItemImages& images) { (void)images; }

    // The sprite of a GUID; the transparent sprite for "", "none" and a GUID that loads nothing.
    static std::shared_ptr<engine::Sprite> LoadSprites(const std::string& guid);

    template <class V> void VisitFields(V& v) { v("assetName", assetName); }

protected:
    WearableAsset() = default;
    WearableAsset(const WearableAsset&) = default;
    WearableAsset& operator=(const WearableAsset&) = default;

    // The image at index, or nullptr.
    static engine::UiImage* ImageAt(const ItemImages& images, size_t index);
    static void Show(const ItemImages& images, size_t index, std::shared_ptr<engine::Sprite> sprite);
    static void Tint(const ItemImages& images, size_t index, engine::Color color);
};

// Records whose colour the colour panel can change.
class IColorable {
public:
    virtual ~IColorable() = default;
    virtual bool CanEditColor() const = 0;

protected:
    IColorable() = default;
    IColorable(const IColorable&) = default;
    IColorable& operator=(const IColorable&) = default;
};

// A record the colour panel may tint unless its file says "canEditColor": false.
class TintableAsset : public WearableAsset, public IColorable {
public:
    bool canEditColor = true;

    bool CanEditColor() const override { return canEditColor; }

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("canEditColor", canEditColor);
    }
};

// A record's colour panel question: records that are not IColorable cannot be tinted.
bool CanEditColor(const WearableAsset* asset);

// The picture of a hat or pair of glasses template. Worn things draw on a child renderer the worn object
// names, not on their root, so the root's own renderer is only the first place to look.
std::shared_ptr<engine::Sprite> WornPicture(IOSimple* wear);

// The joined lists the catalogue hands out point into the packs, which live as long as the catalogue.
using WearableAssetList = std::vector<WearableAsset*>;

} // namespace wobo
