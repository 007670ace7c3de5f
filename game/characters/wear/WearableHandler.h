#pragma once

#include "engine/base/Json.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/looks/EditorRecord.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/objects/IOSimple.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace wobo {

class BodyWear;
class FootWear;
class PaletteObject;
using WearAnchor = engine::Ref<engine::SpriteRenderer>;

// One wear slot of a character: the item worn (or, before the character is set up, its template),
// where it goes on the character, and the slot node last read.
class WearableHandler {
public:
    static constexpr bool kEditorRecord = true;
    virtual ~WearableHandler() = default;

    engine::Json node;
    engine::Ref<IOSimple> current;
    PaletteObject* character = nullptr;
    // The template GUID of what the character wears until its record says otherwise (template data).
    std::string defaultGuid;

    // --- in slot order ---------------------------------------------------------------------------------
    // {"guid": the worn item's key}, or {"guid": "none"}.
    virtual engine::Json ToJSON();
    // Picks the slot's template from {"guid": ...}; "none" empties it, a node without a GUID changes nothing.
    template <class T> void FromJSON(const engine::Json* slotNode) {
        std::string g;
        if (!SlotGuid(slotNode, g))
            return;
        chosen_ = true;
        if (IOSimple* worn = current.Get(); worn && worn->PrefabGuid() == g)
            return;
        current = g == "none" ? nullptr : static_cast<IOSimple*>(AssetLoader::LoadAssetByGUID<T>(g));
        node = *slotNode;
    }

    // Attaches a live copy of the slot's template; true when something was put on.
    virtual bool Init(PaletteObject* wearer);
    virtual bool Apply(IOSimple* item);
    // The item was dragged off the wearer.
    virtual void OnRemoveExternally(IOSimple* item);
    // The wearer moved into another room: its worn item goes with it.
    void ReInit(PaletteObject* wearer);

    template <class V> void VisitFields(V& v) { v("defaultGuid", defaultGuid); }

protected:
    WearableHandler() = default;
    WearableHandler(const WearableHandler&) = default;
    WearableHandler& operator=(const WearableHandler&) = default;

    static bool SlotGuid(const engine::Json* slotNode, std::string& guid);
    // The template the editor named, unless a record has chosen already.
    template <class T> void TakeDefault() {
        if (!current && !chosen_ && !defaultGuid.empty())
            current = static_cast<IOSimple*>(AssetLoader::LoadAssetByGUID<T>(defaultGuid));
    }
    // A live copy of current under the wearer's room, registered there and placed at the anchor.
    IOSimple* LiveCopyAt(const WearAnchor& anchor, bool reparentCustom);
    // The set-up of a slot worn at one anchor: the wearer's own item, else the editor's template, put on
    // as a live copy.
    template <class T> bool PutOnDefault(PaletteObject* wearer, const WearAnchor& anchor, bool reparentCustom) {
        character = wearer;
        TakeDefault<T>();
        IOSimple* live = LiveCopyAt(anchor, reparentCustom);
        return live && Apply(live);
    }
    // The common attach: the old item falls away, the new one goes to the anchor's local point.
    bool AttachAt(IOSimple* item, const WearAnchor& anchor, engine::Vector3 localPoint, bool scaleToOne);

    bool chosen_ = false;
};

class HeadWearHandler : public WearableHandler {
public:
    WearAnchor headWear;
    template <class T> void FromJSON(const engine::Json* slotNode) {
        std::string g;
        if (!SlotGuid(slotNode, g))
            return;
        chosen_ = true;
        if (IOSimple* worn = current.Get(); worn && (worn->PrefabGuid() == g || worn->CustomizedGuid() == g))
            return;
        current = g == "none" ? nullptr : static_cast<IOSimple*>(AssetLoader::LoadAssetByGUID<T>(g));
    }
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("headWear", headWear);
    }
};

class EyeWearHandler : public WearableHandler {
public:
    WearAnchor eyeWear;
    engine::Ref<IOSimple> customEyeWear;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    std::string TryGetGuid() const;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("eyeWear", eyeWear);
    }
};

class MaskWearHandler : public WearableHandler {
public:
    WearAnchor maskWear;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("maskWear", maskWear);
    }
};

class NeckWearHandler : public WearableHandler {
public:
    WearAnchor neckWear;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("neckWear", neckWear);
    }
};

class PacifierHandler : public WearableHandler {
public:
    WearAnchor pacifier;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    void OnRemoveExternally(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("pacifier", pacifier);
    }
};

class BandAidWearHandler : public WearableHandler {
public:
    WearAnchor bandAid;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    void OnRemoveExternally(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("bandAid", bandAid);
    }
};

// A band for a drip: held by nothing yet; setting it up only clears its anchor.
class SalineBandHandler : public WearableHandler {
public:
    WearAnchor bandWear;
    bool Init(PaletteObject* wearer) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("bandWear", bandWear);
    }
};

// A baby's clothes: their shirt picture goes onto the body and the clothes are put away inside the baby.
class NewBornBabyWearHandler : public WearableHandler {
public:
    WearAnchor shirt;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("shirt", shirt);
    }
};

// Shoes: their pictures go onto the feet and the shoes themselves are put away inside the wearer.
class FootWearHandler : public WearableHandler {
public:
    WearAnchor RFoot;
    WearAnchor LFoot;
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override { return Apply(item, false); }
    bool Apply(IOSimple* item, bool destroyCurrent);
    void OnRemoveExternally(IOSimple* item) override;
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("RFoot", RFoot);
        v("LFoot", LFoot);
    }
};

// The clothes: their seven pictures go onto the body and the clothes are put away inside the wearer.
// An empty slot writes {}, never "none".
class BodyWearHandler : public WearableHandler {
public:
    static constexpr const char* kNoClothes = "Characters/Base/BodyWearable/NoClothes";
    WearAnchor rightHand;
    WearAnchor leftHand;
    WearAnchor shirt;
    WearAnchor lower;
    WearAnchor drape;
    WearAnchor rightLeg;
    WearAnchor leftLeg;
    engine::Ref<engine::GameObject> currentClothVfx;

    template <class T> void FromJSON(const engine::Json* slotNode) {
        std::string g;
        if (!SlotGuid(slotNode, g))
            return;
        chosen_ = true;
        if (!current)
            TakeDefaultClothes();
        IOSimple* worn = current.Get();
        if (worn && (worn->PrefabGuid() == g || worn->CustomizedGuid() == g))
            return;
        // Clothes that cannot be found leave the ones the slot had.
        if (IOSimple* found = g == "none" ? nullptr : static_cast<IOSimple*>(AssetLoader::LoadAssetByGUID<T>(g)))
            current = found;
    }
    engine::Json ToJSON() override;
    // Logs and leaves the body as the template drew it when there are no clothes at all.
    bool Init(PaletteObject* wearer) override;
    bool Apply(IOSimple* item) override { return Apply(item, false); }
    // With the switch effect when playVfx.
    bool Apply(IOSimple* item, bool playVfx);
    template <class V> void VisitFields(V& v) {
        WearableHandler::VisitFields(v);
        v("rightHand", rightHand);
        v("leftHand", leftHand);
        v("shirt", shirt);
        v("lower", lower);
        v("drape", drape);
        v("rightLeg", rightLeg);
        v("leftLeg", leftLeg);
    }

private:
    void TakeDefaultClothes();
};

} // namespace wobo
