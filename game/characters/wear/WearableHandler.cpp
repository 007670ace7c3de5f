/*
 * Puts wearable items on a character and takes them off again, one handler per slot. FromJSON or a
 * default GUID first leaves a template in current; Init then makes a live object of it through
 * LiveCopyAt, or by its own steps for clothes, and passes it to Apply. Small items hang visibly at
 * an anchor, while shoes, body clothes and baby clothes lend their pictures to the wearer and stay
 * inactive beneath it. The field current therefore means a template before Init and the worn
 * object after Apply, so Init has to empty it between the two.
 */
#include "game/characters/wear/WearableHandler.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/looks/SkinHandler.h"
#include "game/characters/wear/BodyWear.h"
#include "game/characters/wear/EyeWear.h"
#include "game/characters/wear/HeadWear.h"
#include "game/characters/wear/SmallWear.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// The share of the remaining turn taken away each time a band-aid is put on or pulled off. A tilt
// of 30 degrees becomes 24 when applied and 19.2 when removed.
constexpr float kBandAidTurn = 0.2f;
const engine::Vector3 kOne{1.0f, 1.0f, 1.0f};

// An unbound anchor falls back to the wearer's own transform, so an item can still be attached.
// The result is null only when there is no wearer either.
engine::Transform* AnchorTransform(const WearAnchor& anchor, PaletteObject* wearer) {
    if (engine::SpriteRenderer* r = anchor.Get())
        return r->transform();
    return wearer ? wearer->transform() : nullptr;
}

void ClearAnchor(const WearAnchor& anchor) {
    if (engine::SpriteRenderer* r = anchor.Get())
        r->SetSprite(nullptr);
}

// Items take over the draw order of their anchor; an unbound anchor gives 0.
int AnchorOrder(const WearAnchor& anchor) {
    engine::SpriteRenderer* r = anchor.Get();
    return r ? r->sortingOrder : 0;
}
} // namespace

// --- the base -------------------------------------------------------------------------------------------

engine::Json WearableHandler::ToJSON() {
    IOSimple* worn = current.Get();
    return engine::Json{{"guid", worn ? worn->PreferredGuid() : std::string("none")}};
}

bool WearableHandler::SlotGuid(const engine::Json* slotNode, std::string& guid) {
    // A missing node and a JSON null both mean "nothing recorded" and pass silently. On false,
    // FromJSON returns before it sets chosen_, so the default template can still be used.
    if (!slotNode)
        return false;
    const std::optional<std::string> g = engine::GetString(*slotNode, "guid");
    if (!g) {
        if (!slotNode->is_null())
            engine::Log::Warning("A wear slot without a GUID of text is left as it is: " + engine::DumpJson(*slotNode));
        return false;
    }
    // "none" passes through here as ordinary text; FromJSON gives it its meaning.
    guid = *g;
    return true;
}

bool WearableHandler::Init(PaletteObject* wearer) {
    // Slots with their own Init must store the wearer too, because LiveCopyAt and the Apply
    // methods read it from here.
    character = wearer;
    return false;
}

bool WearableHandler::Apply(IOSimple* /*item*/) {
    return false;
}

void WearableHandler::OnRemoveExternally(IOSimple* item) {
    if (!item)
        return;
    item->SetLocalScaleLerped(kOne);
    // Only the item still held empties the slot. A late call for an item already replaced resets
    // that item's scale but leaves the new one worn.
    if (current.Get() == item)
        current = nullptr;
}

void WearableHandler::ReInit(PaletteObject* wearer) {
    character = wearer;
    if (IOSimple* worn = current.Get(); worn && wearer)
        worn->SetISystem(wearer->ISystem());
}

IOSimple* WearableHandler::LiveCopyAt(const WearAnchor& anchor, bool reparentCustom) {
    // Needs both a template and a wearer in a room; otherwise it returns null and current stays as
    // it was.
    IOSimple* item = current.Get();
    InteractiveSystem* system = character ? character->ISystem() : nullptr;
    if (!item || !system)
        return nullptr;
    IOSimple* live = item;
    // A made item comes from its file as a live object already.
    if (!(reparentCustom && !item->CustomizedGuid().empty())) {
        // The loaded template is shared asset data, so a copy is worn and the template itself is
        // left unparented.
        engine::GameObject* copy = engine::Instantiate(*item->gameObject(), system->transform());
        copy->SetName(IEntity::ChangeObjectName(copy->name()));
        copy->SetActive(true);
        live = copy->GetComponent<IOSimple>();
    } else {
        live->transform()->SetParent(system->transform(), true);
    }
    if (!live)
        return nullptr;
    if (engine::Transform* at = AnchorTransform(anchor, character))
        live->transform()->SetPosition(at->position());
    // The template must leave the slot before Apply runs, or Apply would take it for a previously
    // worn item and drop it into the room.
    current = nullptr;
    live->SetISystem(system);
    return live;
}

bool WearableHandler::AttachAt(IOSimple* item, const WearAnchor& anchor, engine::Vector3 localPoint, bool scaleToOne) {
    if (!item)
        return false;
    // Putting on the item already worn skips the drop, so it is merely attached again.
    if (IOSimple* old = current.Get(); old && old != item && character) {
        character->OnObstructInteractee(old);
        old->SetParent(nullptr, nullptr);
    }
    // The parent comes first because the point given to MoveTo below is relative to it.
    item->SetParent(character, AnchorTransform(anchor, character));
    if (auto* worn = dynamic_cast<WornObject*>(item))
        worn->SetSortingOrder(AnchorOrder(anchor));
    item->MoveTo(localPoint, std::nullopt, true);
    current = item;
    if (scaleToOne)
        item->SetLocalScaleLerped(kOne);
    return true;
}

// --- head, eyes and the other small slots ---------------------------------------------------------------

bool HeadWearHandler::Init(PaletteObject* wearer) {
    // The anchor is cleared before anything is loaded, so a character without a hat shows no
    // picture there.
    ClearAnchor(headWear);
    return PutOnDefault<HeadWear>(wearer, headWear, true);
}

bool HeadWearHandler::Apply(IOSimple* item) {
    return AttachAt(item, headWear, {}, true);
}

bool EyeWearHandler::Init(PaletteObject* wearer) {
    return PutOnDefault<EyeWear>(wearer, eyeWear, false);
}

bool EyeWearHandler::Apply(IOSimple* item) {
    if (!item)
        return false;
    // Cleared only when there is something to put on; without glasses the anchor keeps its
    // picture.
    ClearAnchor(eyeWear);
    return AttachAt(item, eyeWear, {}, true);
}

std::string EyeWearHandler::TryGetGuid() const {
    // Reads customEyeWear and not current, so the answer does not follow what Apply puts on. It is
    // empty when no custom glasses are set.
    IOSimple* glasses = customEyeWear.Get();
    return glasses ? glasses->PrefabGuid() : std::string();
}

bool MaskWearHandler::Init(PaletteObject* wearer) {
    return PutOnDefault<MaskWear>(wearer, maskWear, false);
}

bool MaskWearHandler::Apply(IOSimple* item) {
    auto* mask = dynamic_cast<MaskWear*>(item);
    // A mask is shifted upwards by its own height: a height of 0.25 gives the local point {0,
    // 0.25, 0}. Other items sit right on the anchor, and a null item is turned down by AttachAt.
    return AttachAt(item, maskWear, {0.0f, mask ? mask->height : 0.0f, 0.0f}, false);
}

bool NeckWearHandler::Init(PaletteObject* wearer) {
    return PutOnDefault<NeckWear>(wearer, neckWear, false);
}

bool NeckWearHandler::Apply(IOSimple* item) {
    return AttachAt(item, neckWear, {}, false);
}

bool PacifierHandler::Init(PaletteObject* wearer) {
    return PutOnDefault<IOPacifier>(wearer, pacifier, false);
}

bool PacifierHandler::Apply(IOSimple* item) {
    // Picture 1 is shown while worn, and OnRemoveExternally goes back to picture 0.
    if (auto* dummy = dynamic_cast<IOPacifier*>(item))
        dummy->SetSprite(1);
    return AttachAt(item, pacifier, {}, false);
}

void PacifierHandler::OnRemoveExternally(IOSimple* item) {
    if (auto* dummy = dynamic_cast<IOPacifier*>(item))
        dummy->SetSprite(0);
    WearableHandler::OnRemoveExternally(item);
}

bool BandAidWearHandler::Init(PaletteObject* wearer) {
    return PutOnDefault<BandAid>(wearer, bandAid, false);
}

bool BandAidWearHandler::Apply(IOSimple* item) {
    // AttachAt would refuse null by itself, but the rotation below uses the item directly.
    if (!item)
        return false;
    ClearAnchor(bandAid);
    const bool worn = AttachAt(item, bandAid, {}, true);
    // Turned after attaching, since the local rotation is measured against the new parent.
    item->SetLocalRotation(
        engine::Quaternion::Slerp(item->LocalRotation(), engine::Quaternion::identity(), kBandAidTurn));
    return worn;
}

void BandAidWearHandler::OnRemoveExternally(IOSimple* item) {
    WearableHandler::OnRemoveExternally(item);
    if (item)
        item->SetLocalRotation(
            engine::Quaternion::Slerp(item->LocalRotation(), engine::Quaternion::identity(), kBandAidTurn));
}

bool SalineBandHandler::Init(PaletteObject* wearer) {
    character = wearer;
    ClearAnchor(bandWear);
    return false;
}

bool NewBornBabyWearHandler::Init(PaletteObject* wearer) {
    character = wearer;
    TakeDefault<NewBornBabyWear>();
    // Also reached when a record chose "none", because TakeDefault then loads nothing.
    if (!current) {
        engine::Log::Error("NewBornBabyWear is missing in " +
                           (wearer ? wearer->gameObject()->name() : std::string("?")));
        return false;
    }
    IOSimple* live = LiveCopyAt(shirt, false);
    return live && Apply(live);
}

bool NewBornBabyWearHandler::Apply(IOSimple* item) {
    auto* clothes = dynamic_cast<NewBornBabyWear*>(item);
    // An item of another kind is refused before the old clothes or the picture are touched.
    if (!clothes)
        return false;
    if (IOSimple* old = current.Get(); old && old != item) {
        // Worn clothes were made inactive by an earlier Apply, so they must be switched on again
        // to be seen in the room.
        old->gameObject()->SetActive(true);
        old->SetParent(nullptr, nullptr);
        if (character)
            character->OnObstructInteractee(old);
    }
    if (engine::SpriteRenderer* r = shirt.Get())
        r->SetSprite(SkinHandler::FindSprite(clothes->shirt.guid));
    clothes->SetParent(character, character ? character->transform() : nullptr);
    clothes->gameObject()->SetActive(false);
    current = clothes;
    return true;
}

// --- shoes ----------------------------------------------------------------------------------------------

bool FootWearHandler::Init(PaletteObject* wearer) {
    character = wearer;
    TakeDefault<FootWear>();
    // The pair is one object, so the right foot alone serves as its starting place.
    IOSimple* live = LiveCopyAt(RFoot, false);
    return live && Apply(live, false);
}

bool FootWearHandler::Apply(IOSimple* item, bool destroyCurrent) {
    auto* shoes = dynamic_cast<FootWear*>(item);
    if (!shoes)
        return false;
    if (IOSimple* old = current.Get(); old && old != item) {
        // The caller decides what becomes of the old pair: destroyed for good, or made visible and
        // released into the room.
        if (destroyCurrent) {
            engine::Destroy(old->gameObject());
        } else {
            old->gameObject()->SetActive(true);
            if (character)
                character->OnObstructInteractee(old);
            old->SetParent(nullptr, nullptr);
        }
    }
    engine::SpriteRenderer* right = shoes->RFoot.Get();
    engine::SpriteRenderer* left = shoes->LFoot.Get();
    // Both pictures are needed. If either is missing, both feet are cleared, so the wearer never
    // shows one new shoe beside an old one; the pair still counts as worn.
    if (right && left) {
        if (engine::SpriteRenderer* r = RFoot.Get())
            r->SetSprite(right->sprite());
        if (engine::SpriteRenderer* l = LFoot.Get())
            l->SetSprite(left->sprite());
    } else {
        ClearAnchor(RFoot);
        ClearAnchor(LFoot);
        engine::Log::Error("Shoes " + shoes->gameObject()->name() + " have no foot pictures to put on");
    }
    current = shoes;
    shoes->SetParent(character, character ? character->transform() : nullptr);
    shoes->gameObject()->SetActive(false);
    return true;
}

void FootWearHandler::OnRemoveExternally(IOSimple* item) {
    // Unlike the base version, this ignores shoes that are not the current pair and leaves the
    // scale alone.
    if (!item || current.Get() != item)
        return;
    current = nullptr;
    for (engine::SpriteRenderer* r : item->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingOrder = 0;
}

// --- clothes --------------------------------------------------------------------------------------------

void BodyWearHandler::TakeDefaultClothes() {
    if (!defaultGuid.empty())
        current = AssetLoader::LoadAssetByGUID<BodyWear>(defaultGuid);
    // Reached when no default is named and also when the named one fails to load. Unlike
    // TakeDefault, this method does not look at chosen_, so callers check that current is empty
    // first.
    if (!current)
        current = AssetLoader::LoadAssetByPath<BodyWear>(kNoClothes, AssetLoader::Missing::Quiet);
}

engine::Json BodyWearHandler::ToJSON() {
    auto* clothes = dynamic_cast<BodyWear*>(current.Get());
    if (!clothes)
        return engine::Json::object();
    return engine::Json{{"guid", clothes->PrefferedGuid()}};
}

bool BodyWearHandler::Init(PaletteObject* wearer) {
    character = wearer;
    if (!current)
        TakeDefaultClothes();
    auto* clothes = dynamic_cast<BodyWear*>(current.Get());
    if (!clothes) {
        // The body keeps the pictures its template drew; the rest of the character still sets up.
        engine::Log::Error("BodyWear is missing in " + (wearer ? wearer->gameObject()->name() : std::string("?")));
        return false;
    }
    InteractiveSystem* system = wearer ? wearer->ISystem() : nullptr;
    // Customized clothes are used as they are, and so are any clothes when the wearer has no room;
    // the rest are copied into the room.
    if (clothes->CustomizedGuid().empty() && system) {
        engine::GameObject* copy = engine::Instantiate(*clothes->gameObject(), system->transform());
        copy->SetName(IEntity::ChangeObjectName(copy->name()));
        copy->SetActive(true);
        clothes = copy->GetComponent<BodyWear>();
    }
    // Emptied for the same reason as in LiveCopyAt: Apply must not find the template and drop it
    // as old clothes.
    current = nullptr;
    if (!clothes)
        return false;
    if (system)
        clothes->SetISystem(system);
    return Apply(clothes, false);
}

bool BodyWearHandler::Apply(IOSimple* item, bool playVfx) {
    auto* clothes = dynamic_cast<BodyWear*>(item);
    if (!clothes)
        return false;
    if (IOSimple* old = current.Get(); old && old != item) {
        old->gameObject()->SetActive(true);
        // Released from the wearer first, then set down where the wearer stands, at full size.
        old->SetParent(nullptr, nullptr);
        if (character)
            old->SetPosition(character->Position());
        old->SetLocalScaleLerped(kOne);
        if (character)
            character->OnObstructInteractee(old);
    }
    // The lasting effect belongs to the clothes being replaced, so it ends before new clothes may
    // start their own. Putting the same clothes on again restarts it.
    if (engine::GameObject* vfx = currentClothVfx.Get())
        engine::Destroy(vfx);
    currentClothVfx = nullptr;
    InteractiveSystem* system = character ? character->ISystem() : nullptr;
    if (playVfx && character) {
        CharacterPalette* palette = system ? system->Part<CharacterPalette>() : nullptr;
        // This effect is neither parented nor remembered, so it stays where the change happened. A
        // wearer at (2, 0, 0) gets it at (2, 1, -0.75). Without a room or palette it is skipped.
        if (engine::GameObject* effect =
                palette ? AssetLoader::LoadReferencedAsset<engine::GameObject>(palette->bodyWearSwitchVfx) : nullptr)
            engine::Instantiate(*effect, character->Position() + engine::Vector3{0.0f, 1.0f, -0.75f},
                                engine::Quaternion::identity());
    }
    if (!clothes->vfxGuid.empty() && character)
        if (engine::GameObject* effect = AssetLoader::LoadAssetByGUID<engine::GameObject>(clothes->vfxGuid))
            currentClothVfx = engine::Instantiate(*effect, character->Position(), engine::Quaternion::identity(),
                                                  character->transform());
    // Pairs each body part with the matching picture of the clothes; a new part needs an entry
    // here as well as its anchor field.
    const std::pair<const WearAnchor*, const engine::AssetRef*> pictures[] = {
        {&rightHand, &clothes->rightHand}, {&leftHand, &clothes->leftHand}, {&shirt, &clothes->shirt},
        {&lower, &clothes->lower},         {&drape, &clothes->drape},       {&rightLeg, &clothes->rightLeg},
        {&leftLeg, &clothes->leftLeg}};
    // Every bound anchor is overwritten, even where the clothes name no picture, so the previous
    // outfit's sprite is not simply left in place.
    for (const auto& [anchor, sprite] : pictures)
        if (engine::SpriteRenderer* r = anchor->Get())
            r->SetSprite(BodyWear::SpriteOf(*sprite));
    clothes->SetParent(character, character ? character->transform() : nullptr);
    // The body now shows the pictures, so the clothes object itself is hidden until the next Apply
    // releases it.
    clothes->gameObject()->SetActive(false);
    current = clothes;
    return true;
}

} // namespace wobo
