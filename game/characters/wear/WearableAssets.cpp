/*
 * Draws each kind of creator item into the numbered images of its cell. Most records load a sprite
 * per part and show it at a fixed index, which the cell's layout has to match. Kinds with a
 * "nothing" item show a special picture for it, and those with a separate image for that picture
 * blank it when the item is real. Hair, eyebrows and beards also take a tint shared by their
 * class, while glasses and hats borrow the picture of an object template.
 */
#include "game/characters/wear/WearableAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/objects/IOSimple.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wobo {

namespace {
bool IsNothing(const std::string& guid) {
    // The match is exact: "None" or a blank space would count as a real GUID.
    return guid.empty() || guid == "none";
}

std::string VectorText(engine::Vector2 v) {
    char text[64];
    // Two decimals each, so {1.9, 0.25} becomes "(1.90, 0.25)"; snprintf cuts a longer text to fit
    // the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

// The applied colours are the creator's, for one engine's run.
template <class T> void KeepForRun(engine::Color defaultColor) {
    // Each class registers the address of its own colour. The default is captured by value because
    // the callback runs after this call has returned.
    engine::Statics::Register(&T::appliedColor, [defaultColor] { T::appliedColor = defaultColor; });
}

const engine::Color kWhite = engine::Color::white();
} // namespace

void HairAsset::SetAppliedColor(engine::Color color) {
    appliedColor = color;
    // Must equal the initialiser of appliedColor in the class, or a later run would start with a
    // different colour from the first.
    KeepForRun<HairAsset>({0.5f, 0.5f, 0.5f, 1.0f});
}

void EyebrowsAsset::SetAppliedColor(engine::Color color) {
    appliedColor = color;
    KeepForRun<EyebrowsAsset>({0.0f, 0.0f, 0.0f, 0.0f});
}

void BeardAsset::SetAppliedColor(engine::Color color) {
    appliedColor = color;
    KeepForRun<BeardAsset>({0.0f, 0.0f, 0.0f, 0.0f});
}

void FaceAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(faceGuid));
}

void EyeAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(eyeBallGuid));
}

void EyebrowsAsset::ConfigureItemDisplay(const ItemImages& images) {
    // White is set even when the colour is fixed, so a tint left on the image by another record
    // does not stay.
    Tint(images, 0, canEditColor ? appliedColor : kWhite);
    Show(images, 0, LoadSprites(eyebrowGuid));
}

void EyebrowsAsset::UpdateDisplayColor(const ItemImages& images) {
    // A record of fixed colour keeps the white it was drawn with.
    if (canEditColor)
        Tint(images, 0, appliedColor);
}

void MouthAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(mouthGuid));
}

void NoseAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(noseGuid));
}

// Image 0 is the back hair and image 1 the front; both parts share one tint.
void HairAsset::ConfigureItemDisplay(const ItemImages& images) {
    const engine::Color tint = canEditColor ? appliedColor : kWhite;
    Tint(images, 0, tint);
    Tint(images, 1, tint);
    Show(images, 0, LoadSprites(backHairGuid));
    Show(images, 1, LoadSprites(foreHairGuid));
}

void HairAsset::UpdateDisplayColor(const ItemImages& images) {
    if (!canEditColor)
        return;
    Tint(images, 0, appliedColor);
    Tint(images, 1, appliedColor);
}

void BeardAsset::ConfigureItemDisplay(const ItemImages& images) {
    Tint(images, 0, canEditColor ? appliedColor : kWhite);
    Show(images, 0, LoadSprites(beardGuid));
}

void BeardAsset::UpdateDisplayColor(const ItemImages& images) {
    if (canEditColor)
        Tint(images, 0, appliedColor);
}

// The sleeves come before the torso, and the folded picture is not part of the icon.
void ShirtAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(leftHandGuid));
    Show(images, 1, LoadSprites(rightHandGuid));
    Show(images, 2, LoadSprites(shirtGuid));
}

void PantAsset::ConfigureItemDisplay(const ItemImages& images) {
    // The lower body alone decides: without it the legs are not drawn even if their GUIDs are set.
    // Both branches write all four images, so nothing of a previously drawn item remains.
    if (IsNothing(lowerBodyGuid)) {
        for (size_t i = 0; i < 3; ++i)
            Show(images, i, CreatorItemSprites::TransparentSprite());
        Show(images, 3, CreatorItemSprites::EmptyItemSprite());
        return;
    }
    Show(images, 0, LoadSprites(leftLegGuid));
    Show(images, 1, LoadSprites(rightLegGuid));
    Show(images, 2, LoadSprites(lowerBodyGuid));
    Show(images, 3, CreatorItemSprites::TransparentSprite());
}

// The right leg is image 2 and the left leg image 3, the reverse of the trousers' order. A part
// left empty gets the transparent sprite from LoadSprites.
void DressUpAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(leftHandGuid));
    Show(images, 1, LoadSprites(rightHandGuid));
    Show(images, 2, LoadSprites(rightLegGuid));
    Show(images, 3, LoadSprites(leftLegGuid));
    Show(images, 4, LoadSprites(lowerBodyGuid));
    Show(images, 5, LoadSprites(shirtGuid));
    Show(images, 6, LoadSprites(drapeGuid));
}

void DrapeAsset::ConfigureItemDisplay(const ItemImages& images) {
    // Tested here because LoadSprites would give the transparent sprite for an empty GUID, not the
    // "nothing" picture.
    Show(images, 0, IsNothing(drapeGuid) ? CreatorItemSprites::EmptyItemSprite() : LoadSprites(drapeGuid));
}

void FootWearAsset::ConfigureItemDisplay(const ItemImages& images) {
    // Emptiness is judged by the template's GUID, not by the two foot pictures that are drawn.
    if (IsNothing(footWearGuid)) {
        Show(images, 0, CreatorItemSprites::TransparentSprite());
        Show(images, 1, CreatorItemSprites::TransparentSprite());
        Show(images, 2, CreatorItemSprites::EmptyItemSprite());
        return;
    }
    Show(images, 0, LoadSprites(leftFootGuid));
    Show(images, 1, LoadSprites(rightFootGuid));
    Show(images, 2, CreatorItemSprites::TransparentSprite());
}

void EyeWearAsset::ConfigureItemDisplay(const ItemImages& images) {
    if (IsNothing(eyeWearGuid)) {
        Show(images, 0, CreatorItemSprites::EmptyItemSprite());
        return;
    }
    IOSimple* wear =
        AssetLoader::GetPathByGuid(eyeWearGuid).empty() ? nullptr : AssetLoader::LoadAssetByGUID<IOSimple>(eyeWearGuid);
    if (!wear) {
        engine::Log::Warning("Eye wear item " + assetName + " names no eye-wear template " + eyeWearGuid);
        Show(images, 0, CreatorItemSprites::TransparentSprite());
        return;
    }
    Show(images, 0, WornPicture(wear));
}

void HeadWearAsset::ConfigureItemDisplay(const ItemImages& images) {
    engine::UiImage* image = ImageAt(images, 0);
    // Without an image there is nothing to size, so the template is not loaded either.
    if (!image)
        return;
    engine::RectTransform* rect = image->rectTransform();
    if (IsNothing(headWearGuid)) {
        image->SetSprite(CreatorItemSprites::EmptyItemSprite());
        if (rect) {
            // Stretches the picture over its parent with a margin of 0.25 on each side: a parent 4
            // wide leaves it 3.5 wide.
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->SetOffsetMin({0.25f, 0.25f});
            rect->SetOffsetMax({-0.25f, -0.25f});
        }
        return;
    }
    IOSimple* wear = AssetLoader::GetPathByGuid(headWearGuid).empty()
                         ? nullptr
                         : AssetLoader::LoadAssetByGUID<IOSimple>(headWearGuid);
    if (!wear) {
        engine::Log::Warning("Head wear item " + assetName + " names no head-wear template " + headWearGuid);
        image->SetSprite(CreatorItemSprites::TransparentSprite());
        return;
    }
    std::shared_ptr<engine::Sprite> sprite = WornPicture(wear);
    engine::BoxCollider2D* box = wear->MainCollider();
    // A hat without a main box counts as size zero and takes the plain-size path below.
    const engine::Vector2 size = box ? box->size.get() : engine::Vector2{};
    const engine::Vector2 offset = box ? box->offset.get() : engine::Vector2{};
    const float largest = std::max(std::abs(size.x), std::abs(size.y));
    float k = 1.0f;
    // Guards the division: a side at or near zero would give an infinite or enormous scale.
    if (largest > 1e-6f) {
        // The larger the box, the smaller the icon. A box of 3.8 by 1.9 gives k = 1.9 / 3.8 = 0.5,
        // so the 3.84 square is drawn 1.92 wide and high.
        k = MaxSize / largest;
    } else {
        // A box of no size has no scale to fit; draw the picture at its plain icon size.
        engine::Log::Warning("Head wear " + headWearGuid + " has a main box of no size; its icon keeps the plain size");
    }
    if (rect) {
        // Moves the picture against the box's offset by half of it: {0.4, -0.2} places it at
        // {-0.2, 0.1}. This shift is not scaled by k.
        rect->SetAnchoredPosition(offset * -0.5f);
        rect->SetSizeDelta({k * spriteSize.x, k * spriteSize.y});
    }
    // Must stay ahead of SetSprite, which is handed the pointer by move and leaves it null here.
    engine::Log::Info("name is " + std::string(sprite ? sprite->name : "none") + " head wear data is " +
                      VectorText(size) + " and offset is " + VectorText(offset));
    image->SetSprite(std::move(sprite));
}

void NewBornBodyAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(bodyGuid));
}

// Only the idle pose is drawn, as image 1 among the three legs; the sitting body is left out.
void PetBodyAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(rightForeLegGuid));
    Show(images, 1, LoadSprites(bodyIdleGuid));
    Show(images, 2, LoadSprites(leftBackLegGuid));
    Show(images, 3, LoadSprites(leftForeLegGuid));
}

void TailAsset::ConfigureItemDisplay(const ItemImages& images) {
    // Image 0 carries the tail and image 1 the "nothing" picture; one of them is always made
    // transparent.
    if (IsNothing(tailGuid)) {
        Show(images, 0, CreatorItemSprites::TransparentSprite());
        Show(images, 1, CreatorItemSprites::EmptyItemSprite());
        return;
    }
    Show(images, 0, LoadSprites(tailGuid));
    Show(images, 1, CreatorItemSprites::TransparentSprite());
}

void EarAsset::ConfigureItemDisplay(const ItemImages& images) {
    // Loaded once and shared by all of the cell's images, however many there are.
    std::shared_ptr<engine::Sprite> sprite = LoadSprites(earGuid);
    for (size_t i = 0; i < images.size(); ++i)
        Show(images, i, sprite);
}

void HornAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(hornGuid));
}

void ScarfAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(scarfGuid));
}

void FaceTattoAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(faceTattooGuid));
}

void NeckWearAsset::ConfigureItemDisplay(const ItemImages& images) {
    Show(images, 0, LoadSprites(neckWearGuid));
}

// Leaves the images untouched, so whatever they showed before stays.
void CapeAsset::ConfigureItemDisplay(const ItemImages&) {}

void WingAsset::ConfigureItemDisplay(const ItemImages&) {}

void ColorAsset::ConfigureItemDisplay(const ItemImages& images) {
    // Only the tint changes; the image keeps the sprite it already has.
    Tint(images, 0, color);
}

} // namespace wobo
