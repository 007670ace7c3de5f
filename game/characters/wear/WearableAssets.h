#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "game/characters/wear/WearableAsset.h"

#include <string>

namespace wobo {

// The item records of the creator's asset packs. Every GUID names a sprite unless its comment says
// otherwise; "" and "none" stand for nothing.

// A face.
class FaceAsset : public TintableAsset {
public:
    std::string faceGuid;

    const char* TypeName() const override { return "FaceAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        TintableAsset::VisitFields(v);
        v("faceGuid", faceGuid);
    }
};

// A pair of eyes.
class EyeAsset : public WearableAsset {
public:
    std::string eyeBallGuid;

    const char* TypeName() const override { return "EyeAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("eyeBallGuid", eyeBallGuid);
    }
};

// Eyebrows, tinted with the class's applied colour.
class EyebrowsAsset : public TintableAsset {
public:
    // The colour shared by every icon of the class; the mannequins set it.
    static inline engine::Color appliedColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Sets appliedColor for this engine's run.
    static void SetAppliedColor(engine::Color color);

    std::string eyebrowGuid;

    const char* TypeName() const override { return "EyebrowsAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;
    void UpdateDisplayColor(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        TintableAsset::VisitFields(v);
        v("eyebrowGuid", eyebrowGuid);
    }
};

// A mouth.
class MouthAsset : public WearableAsset {
public:
    std::string mouthGuid;

    const char* TypeName() const override { return "MouthAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("mouthGuid", mouthGuid);
    }
};

// A nose.
class NoseAsset : public WearableAsset {
public:
    std::string noseGuid;

    const char* TypeName() const override { return "NoseAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("noseGuid", noseGuid);
    }
};

// A two-part hair style, tinted with the class's applied colour.
class HairAsset : public TintableAsset {
public:
    // The colour shared by every icon of the class; the mannequins set it.
    static inline engine::Color appliedColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Sets appliedColor for this engine's run.
    static void SetAppliedColor(engine::Color color);

    std::string backHairGuid;
    std::string foreHairGuid;

    const char* TypeName() const override { return "HairAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;
    void UpdateDisplayColor(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        TintableAsset::VisitFields(v);
        v("backHairGuid", backHairGuid);
        v("foreHairGuid", foreHairGuid);
    }
};

// The in-room hair handler's name for the same record.
using HairStyle = HairAsset;

// A beard, tinted with the class's applied colour.
class BeardAsset : public TintableAsset {
public:
    // The colour shared by every icon of the class; the mannequins set it.
    static inline engine::Color appliedColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Sets appliedColor for this engine's run.
    static void SetAppliedColor(engine::Color color);

    std::string beardGuid;

    const char* TypeName() const override { return "BeardAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;
    void UpdateDisplayColor(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        TintableAsset::VisitFields(v);
        v("beardGuid", beardGuid);
    }
};

// A shirt: torso, sleeves and the folded picture for a room.
class ShirtAsset : public WearableAsset {
public:
    std::string shirtGuid;
    std::string foldedGuid;
    std::string rightHandGuid;
    std::string leftHandGuid;

    const char* TypeName() const override { return "ShirtAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("shirtGuid", shirtGuid);
        v("foldedGuid", foldedGuid);
        v("rightHandGuid", rightHandGuid);
        v("leftHandGuid", leftHandGuid);
    }
};

// Trousers; an empty lower body is the "nothing" item.
class PantAsset : public WearableAsset {
public:
    std::string rightLegGuid;
    std::string leftLegGuid;
    std::string lowerBodyGuid;

    const char* TypeName() const override { return "PantAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("rightLegGuid", rightLegGuid);
        v("leftLegGuid", leftLegGuid);
        v("lowerBodyGuid", lowerBodyGuid);
    }
};

// A whole outfit of seven body sprites.
class DressUpAsset : public WearableAsset {
public:
    std::string shirtGuid;
    std::string foldedGuid;
    std::string rightHandGuid;
    std::string leftHandGuid;
    std::string rightLegGuid;
    std::string leftLegGuid;
    std::string lowerBodyGuid;
    std::string drapeGuid;

    const char* TypeName() const override { return "DressUpAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("shirtGuid", shirtGuid);
        v("foldedGuid", foldedGuid);
        v("rightHandGuid", rightHandGuid);
        v("leftHandGuid", leftHandGuid);
        v("rightLegGuid", rightLegGuid);
        v("leftLegGuid", leftLegGuid);
        v("lowerBodyGuid", lowerBodyGuid);
        v("drapeGuid", drapeGuid);
    }
};

// A drape (a skirt) over the legs.
class DrapeAsset : public WearableAsset {
public:
    std::string drapeGuid;

    const char* TypeName() const override { return "DrapeAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("drapeGuid", drapeGuid);
    }
};

// Shoes: the footwear template worn in rooms and its two foot pictures.
class FootWearAsset : public WearableAsset {
public:
    std::string footWearGuid;
    std::string rightFootGuid;
    std::string leftFootGuid;

    const char* TypeName() const override { return "FootWearAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("footWearGuid", footWearGuid);
        v("rightFootGuid", rightFootGuid);
        v("leftFootGuid", leftFootGuid);
    }
};

// Glasses: an eye-wear object template.
class EyeWearAsset : public WearableAsset {
public:
    std::string eyeWearGuid;

    const char* TypeName() const override { return "EyeWearAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("eyeWearGuid", eyeWearGuid);
    }
};

// A hat: a head-wear object template. Its icon is sized from the template's main box.
class HeadWearAsset : public WearableAsset {
public:
    // The icon's largest side, in the box's units.
    static constexpr float MaxSize = 1.9f;
    static inline engine::Vector2 spriteSize{3.84f, 3.84f};

    std::string headWearGuid;

    const char* TypeName() const override { return "HeadWearAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("headWearGuid", headWearGuid);
    }
};

// A newborn's body with its outfit.
class NewBornBodyAsset : public WearableAsset {
public:
    std::string bodyGuid;

    const char* TypeName() const override { return "NewBornBodyAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("bodyGuid", bodyGuid);
    }
};

// A pet's body in both poses and its three drawn legs.
class PetBodyAsset : public WearableAsset {
public:
    std::string bodyIdleGuid;
    std::string bodySitGuid;
    std::string leftForeLegGuid;
    std::string leftBackLegGuid;
    std::string rightForeLegGuid;

    const char* TypeName() const override { return "PetBodyAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("bodyIdleGuid", bodyIdleGuid);
        v("bodySitGuid", bodySitGuid);
        v("leftForeLegGuid", leftForeLegGuid);
        v("leftBackLegGuid", leftBackLegGuid);
        v("rightForeLegGuid", rightForeLegGuid);
    }
};

// A tail; an empty one is the "nothing" item.
class TailAsset : public WearableAsset {
public:
    std::string tailGuid;

    const char* TypeName() const override { return "TailAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("tailGuid", tailGuid);
    }
};

// A pair of ears, the same picture on both sides.
class EarAsset : public WearableAsset {
public:
    std::string earGuid;

    const char* TypeName() const override { return "EarAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("earGuid", earGuid);
    }
};

// A horn.
class HornAsset : public WearableAsset {
public:
    std::string hornGuid;

    const char* TypeName() const override { return "HornAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("hornGuid", hornGuid);
    }
};

// A pet's scarf picture.
class ScarfAsset : public WearableAsset {
public:
    std::string scarfGuid;

    const char* TypeName() const override { return "ScarfAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("scarfGuid", scarfGuid);
    }
};

// A face painting.
class FaceTattoAsset : public WearableAsset {
public:
    std::string faceTattooGuid;

    const char* TypeName() const override { return "FaceTattoAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("faceTattooGuid", faceTattooGuid);
    }
};

// A neck-wear picture.
class NeckWearAsset : public WearableAsset {
public:
    std::string neckWearGuid;

    const char* TypeName() const override { return "NeckWearAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("neckWearGuid", neckWearGuid);
    }
};

// A cape; it draws no icon.
class CapeAsset : public WearableAsset {
public:
    std::string capeMeshGuid;

    const char* TypeName() const override { return "CapeAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("capeMeshGuid", capeMeshGuid);
    }
};

// Wings; they draw no icon.
class WingAsset : public WearableAsset {
public:
    std::string wingGuid;

    const char* TypeName() const override { return "WingAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("wingGuid", wingGuid);
    }
};

// A colour of the colour panel or a skin tone.
class ColorAsset : public WearableAsset {
public:
    engine::Color color = engine::Color::white();

    const char* TypeName() const override { return "ColorAsset"; }
    void ConfigureItemDisplay(const ItemImages& images) override;

    template <class V> void VisitFields(V& v) {
        WearableAsset::VisitFields(v);
        v("color", color);
    }
};

} // namespace wobo
