/*
 * Builds the item and colour lists of a category from a catalogue's asset packs and draws random
 * entries from them. Joined goes through the pack references in order, has each pack loaded on
 * first use and appends the list that pack returns for the category. The pack classes choose the
 * list by a switch and leave the face categories to FacePackData. The lists hold pointers to
 * records inside the packs, so they are good only while the references hold those packs. Shuffles
 * and draws share one random source, so each of them changes what later draws give.
 */
#include "game/creator/assets/CharacterAssetManager.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Engine.h"

#include <algorithm>

namespace wobo {

namespace {
using C = CCItemCategoryType;

// Names a category for the log. A value without a table entry comes out as its number, so 30 gives
// "30".
std::string CategoryName(C category) {
    for (const auto& [value, name] : engine::EnumNames<C>::names())
        if (value == category)
            return name;
    return std::to_string(static_cast<int>(category));
}

void Append(WearableAssetList& to, const WearableAssetList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Takes the vector by non-const reference because the result points at its elements. Adding to or
// removing from the vector afterwards can leave those pointers dangling.
template <class T> WearableAssetList List(std::vector<T>& records) {
    return WearableAssetConverter::ConvertToWearableAsset(records);
}
} // namespace

// --- packs ---------------------------------------------------------------------------------------------

WearableAssetList FacePackData::GetWearableList(CCItemCategoryType category) {
    switch (category) {
    case C::Face:
        return List(faceAssets);
    case C::Eyes:
        return List(eyeAssets);
    case C::Eyebrows:
        return List(eyebrowsAssets);
    case C::Mouth:
        return List(mouthAssets);
    case C::Nose:
        return List(noseAssets);
    case C::HeadWear:
        return List(headWearAssets);
    case C::Ear:
        return List(earAssets);
    // The last stop for the derived packs' fallbacks: a category neither they nor this switch know
    // yields an empty list, which Joined appends without effect.
    default:
        return {};
    }
}

void FacePackData::DescribeFields(DataAssetFields& fields) {
    fields.Field("faceAssets", faceAssets);
    fields.Field("eyeAssets", eyeAssets);
    fields.Field("eyebrowsAssets", eyebrowsAssets);
    fields.Field("mouthAssets", mouthAssets);
    fields.Field("noseAssets", noseAssets);
    fields.Field("headWearAssets", headWearAssets);
    fields.Field("earAssets", earAssets);
    fields.Field("colorAssets", colorAssets);
}

WearableAssetList CharacterAssetData::GetWearableList(CCItemCategoryType category) {
    switch (category) {
    case C::Hair:
        return List(hairAssets);
    case C::Beard:
        return List(beardAssets);
    case C::Shirt:
        return List(shirtAssets);
    case C::Pant:
        return List(pantAssets);
    case C::Dress:
        return List(dressAssets);
    case C::Drapery:
        return List(drapeAssets);
    case C::Shoes:
        return List(shoesAssets);
    case C::EyeWear:
        return List(eyeWearAssets);
    case C::SkinTone:
        return List(skinColorAssets);
    case C::Tail:
        return List(tailAssets);
    case C::Horn:
        return List(hornAssets);
    // Face parts, head wear and ears are handled by the shared base. A category of another kind of
    // pack, such as PetBody, ends there as an empty list.
    default:
        return FacePackData::GetWearableList(category);
    }
}

// Eyebrows, hair and beard share one colour list, so a position in it means the same colour for
// all three. Categories that cannot be tinted get an empty list.
WearableAssetList CharacterAssetData::GetColorsList(CCItemCategoryType category) {
    switch (category) {
    case C::Eyebrows:
    case C::Hair:
    case C::Beard:
        return List(colorAssets);
    case C::SkinTone:
        return List(skinColorAssets);
    default:
        return {};
    }
}

void CharacterAssetData::DescribeFields(DataAssetFields& fields) {
    // The base call describes the face lists and colorAssets; without it those fields would be
    // left out of the pack's description.
    FacePackData::DescribeFields(fields);
    fields.Field("hairAssets", hairAssets);
    fields.Field("beardAssets", beardAssets);
    fields.Field("shirtAssets", shirtAssets);
    fields.Field("pantAssets", pantAssets);
    fields.Field("dressAssets", dressAssets);
    fields.Field("drapeAssets", drapeAssets);
    fields.Field("shoesAssets", shoesAssets);
    fields.Field("eyeWearAssets", eyeWearAssets);
    fields.Field("tailAssets", tailAssets);
    fields.Field("hornAssets", hornAssets);
    fields.Field("skinColorAssets", skinColorAssets);
}

WearableAssetList NewBornAssetData::GetWearableList(CCItemCategoryType category) {
    switch (category) {
    case C::Hair:
        return List(hairAssets);
    case C::NewBornBody:
        return List(bodyAssets);
    case C::SkinTone:
        return List(skinColorAssets);
    case C::Horn:
        return List(hornAssets);
    default:
        return FacePackData::GetWearableList(category);
    }
}

// Differs from the people's pack in having no Beard case: newborns have no beard records, so that
// category has no colours here either.
WearableAssetList NewBornAssetData::GetColorsList(CCItemCategoryType category) {
    switch (category) {
    case C::Eyebrows:
    case C::Hair:
        return List(colorAssets);
    case C::SkinTone:
        return List(skinColorAssets);
    default:
        return {};
    }
}

void NewBornAssetData::DescribeFields(DataAssetFields& fields) {
    FacePackData::DescribeFields(fields);
    fields.Field("hairAssets", hairAssets);
    fields.Field("bodyAssets", bodyAssets);
    fields.Field("hornAssets", hornAssets);
    fields.Field("skinColorAssets", skinColorAssets);
}

WearableAssetList PetAssetData::GetWearableList(CCItemCategoryType category) {
    switch (category) {
    case C::EyeWear:
        return List(eyeWearAssets);
    case C::Tail:
        return List(tailAssets);
    case C::PetBody:
        return List(bodyAssets);
    case C::Scarf:
        return List(scarfAssets);
    default:
        return FacePackData::GetWearableList(category);
    }
}

// Eyebrows are the one category of a pet that can be tinted; the inherited colorAssets serve them.
WearableAssetList PetAssetData::GetColorsList(CCItemCategoryType category) {
    return category == C::Eyebrows ? List(colorAssets) : WearableAssetList{};
}

void PetAssetData::DescribeFields(DataAssetFields& fields) {
    FacePackData::DescribeFields(fields);
    fields.Field("eyeWearAssets", eyeWearAssets);
    fields.Field("tailAssets", tailAssets);
    fields.Field("bodyAssets", bodyAssets);
    fields.Field("scarfAssets", scarfAssets);
}

// --- pack references -----------------------------------------------------------------------------------

std::shared_ptr<CharacterAssetDataBase> CharacterAssetDataRef::Get() const {
    // held_ is tested first because a pack made in code has no GUID. A reference with neither
    // returns nullptr here without a log line.
    if (held_ || guid.empty())
        return held_;
    engine::Engine* running = engine::Engine::Current();
    std::optional<std::string> text = running ? running->bundles().ReadAssetText(guid) : std::nullopt;
    // The file is parsed once just for its "type", since Load needs the concrete class as its
    // template argument. With no running engine, no text or no valid JSON, type matches no kind
    // and the error branch below is taken.
    std::optional<engine::Json> document = text ? engine::ParseJson(*text) : std::nullopt;
    const std::string type = document ? engine::GetString(*document, "type", "") : std::string();
    if (type == CharacterAssetData::kTypeName)
        held_ = DataAsset::Load<CharacterAssetData>(guid);
    else if (type == NewBornAssetData::kTypeName)
        held_ = DataAsset::Load<NewBornAssetData>(guid);
    else if (type == PetAssetData::kTypeName)
        held_ = DataAsset::Load<PetAssetData>(guid);
    else
        engine::Log::Error("The creator asset pack " + guid + " is not a pack of any kind (\"" + type +
                           "\"); it adds nothing");
    // Only a loaded pack is remembered. After a failure held_ stays null, so the next call reads
    // the file again and logs again.
    return held_;
}

// --- catalogue -----------------------------------------------------------------------------------------

void CCAssetManagerBase::DescribeFields(DataAssetFields& fields) {
    // The random source is not among the fields: it is set by code, and Source falls back to the
    // shared one.
    fields.Field("characterType", characterType);
    fields.Field("characterDisplayIcon", characterDisplayIcon);
    fields.Field("CCItemCategories", CCItemCategories);
    fields.Field("characterAssetsList", characterAssetsList);
    fields.Field("mannequinGuid", mannequinGuid);
    fields.Field("basePrefabGuid", basePrefabGuid);
    fields.Field("baseBodyWearGuid", baseBodyWearGuid);
}

// Which list is asked for comes in as a member pointer. Calling it through the base pointer still
// dispatches virtually, so each kind of pack runs its own override. A pack that cannot be loaded
// is skipped and the others still count. The local pointer ends with each round; the reference's
// held_ keeps the records alive for the result.
WearableAssetList CharacterAssetManager::Joined(PackList list, CCItemCategoryType category,
                                                engine::Random* shuffleWith) const {
    WearableAssetList result;
    for (const CharacterAssetDataRef& ref : characterAssetsList) {
        if (std::shared_ptr<CharacterAssetDataBase> pack = ref.Get()) {
            Append(result, (pack.get()->*list)(category));
            // Shuffles everything joined so far, not just the new pack. With packs of 3 and 5
            // items, the first pass changes nothing; the second leaves entries 0 to 3 (the first
            // pack and one item of the second) and mixes entries 4 to 7.
            if (shuffleWith)
                Shuffle(result, *shuffleWith);
        }
    }
    return result;
}

WearableAssetList CharacterAssetManager::JoinedWearables(CCItemCategoryType category) const {
    return Joined(&CharacterAssetDataBase::GetWearableList, category, nullptr);
}

WearableAssetList CharacterAssetManager::GetAllWearableAssetsList(CCItemCategoryType category) {
    return Joined(&CharacterAssetDataBase::GetWearableList, category, &Source());
}

// Left unshuffled so that an index range passed to RandomColorAsset picks the same colours on
// every call.
WearableAssetList CharacterAssetManager::GetAllColorAssetsList(CCItemCategoryType category) {
    return Joined(&CharacterAssetDataBase::GetColorsList, category, nullptr);
}

// Draws from the unshuffled list, which keeps the first pack's first item at index 0 and spends no
// random numbers on a shuffle.
WearableAsset* CharacterAssetManager::RandomWearableAsset(CCItemCategoryType category, bool sameProbabilityForNone) {
    const WearableAssetList list = JoinedWearables(category);
    const int n = static_cast<int>(list.size());
    if (n == 0) {
        engine::Log::Warning("The " + name() + " catalogue has no " + CategoryName(category) +
                             " item to draw; the part is left as it is");
        return nullptr;
    }
    // Index 0 stands unless a draw replaces it. With sameProbabilityForNone and 4 items, a value
    // below 0.5 keeps item 0, and otherwise items 1 to 3 share the other half, about a sixth each.
    // A single item is returned without any draw.
    int index = 0;
    if (!sameProbabilityForNone)
        index = Source().Range(0, n);
    else if (n > 1 && Source().Value() >= 0.5f)
        index = Source().Range(1, n);
    // With only the "nothing" item there is nothing else to draw.
    return list[static_cast<size_t>(index)];
}

// Passes the full range, so nothing is clamped. An empty list gives 0 to 0, and the other overload
// returns before it clamps.
WearableAsset* CharacterAssetManager::RandomColorAsset(CCItemCategoryType category) {
    const int n = static_cast<int>(GetAllColorAssetsList(category).size());
    return RandomColorAsset(category, 0, n);
}

WearableAsset* CharacterAssetManager::RandomColorAsset(CCItemCategoryType category, int minRange, int maxRange) {
    const WearableAssetList list = GetAllColorAssetsList(category);
    const int n = static_cast<int>(list.size());
    if (n == 0) {
        engine::Log::Warning("The " + name() + " catalogue has no " + CategoryName(category) +
                             " colour to draw; the colour is left as it is");
        return nullptr;
    }
    // A range reaching past the list draws from what the list has.
    const int low = std::clamp(minRange, 0, n - 1);
    // low is at most n - 1, so low + 1 never exceeds n and the clamp's bounds stay in order. At
    // least one entry is left to draw: with 5 colours, 3 to 10 becomes 3 to 5 and draws entry 3 or
    // 4, while 8 to 10 becomes 4 to 5 and draws the last.
    const int high = std::clamp(maxRange, low + 1, n);
    if (low != minRange || high != maxRange)
        engine::Log::Info("The " + name() + " catalogue has " + std::to_string(n) + " " + CategoryName(category) +
                          " colours; drawing from " + std::to_string(low) + " to " + std::to_string(high) +
                          " instead of " + std::to_string(minRange) + " to " + std::to_string(maxRange));
    return list[static_cast<size_t>(Source().Range(low, high))];
}

} // namespace wobo

bool engine::FieldTraits<wobo::CharacterAssetDataRef>::Read(const Json& j, wobo::CharacterAssetDataRef& v,
                                                            FieldContext* ctx, std::string& err) {
    AssetRef ref;
    if (!FieldTraits<AssetRef>::Read(j, ref, ctx, err))
        return false;
    // Assigns a fresh reference, which drops a pack held for an earlier GUID. The pack itself is
    // not loaded until Get. When reading fails, v keeps its old value.
    v = wobo::CharacterAssetDataRef(ref.guid);
    return true;
}
