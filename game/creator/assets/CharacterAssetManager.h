#pragma once

#include "engine/base/Random.h"
#include "engine/object/AssetRef.h"
#include "game/core/game/CharacterType.h"
#include "game/characters/looks/EditorRecord.h"
#include "game/core/util/DataAsset.h"
#include "game/creator/assets/CCItemCategoryType.h"
#include "game/characters/wear/WearableAssets.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

// One category button of the creator panel.
struct ItemCategory {
    static constexpr bool kEditorRecord = true;

    // The item cell template the panel's item grid makes for this category's items.
    engine::AssetRef cellTemplate;
    // Whether the colour panel opens with this category.
    bool canEditColor = false;
    engine::AssetRef categoryIcon;
    CCItemCategoryType categoryType = CCItemCategoryType::None;

    template <class V> void VisitFields(V& v) {
        v("cellTemplate", cellTemplate);
        v("canEditColor", canEditColor);
        v("categoryIcon", categoryIcon);
        v("categoryType", categoryType);
    }
};

// A list of records as the catalogue hands it out: the same records, in the same order.
class WearableAssetConverter {
public:
    template <class T> static WearableAssetList ConvertToWearableAsset(std::vector<T>& list) {
        WearableAssetList out;
        out.reserve(list.size());
        for (T& record : list)
            out.push_back(&record);
        return out;
    }
};

// An asset pack: per category, the records that can be put on a mannequin and the colours of the
// categories that can be tinted. Every list handed out is new; the pack's own lists never change.
class CharacterAssetDataBase : public DataAsset {
public:
    virtual WearableAssetList GetWearableList(CCItemCategoryType category) = 0;
    virtual WearableAssetList GetColorsList(CCItemCategoryType category) = 0;
};

// What the packs of every kind have: the face parts, head wear, ears and the tint colours.
class FacePackData : public CharacterAssetDataBase {
public:
    std::vector<FaceAsset> faceAssets;
    std::vector<EyeAsset> eyeAssets;
    std::vector<EyebrowsAsset> eyebrowsAssets;
    std::vector<MouthAsset> mouthAssets;
    std::vector<NoseAsset> noseAssets;
    std::vector<HeadWearAsset> headWearAssets;
    std::vector<EarAsset> earAssets;
    // The colours of the categories that can be tinted.
    std::vector<ColorAsset> colorAssets;

    // The records of those categories; nothing for any other.
    WearableAssetList GetWearableList(CCItemCategoryType category) override;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

// The pack of people and standing animals.
class CharacterAssetData : public FacePackData {
public:
    static constexpr const char* kTypeName = "CharacterAssetData";
    const char* TypeName() const override { return kTypeName; }

    std::vector<HairAsset> hairAssets;
    std::vector<BeardAsset> beardAssets;
    std::vector<ShirtAsset> shirtAssets;
    std::vector<PantAsset> pantAssets;
    std::vector<DressUpAsset> dressAssets;
    std::vector<DrapeAsset> drapeAssets;
    std::vector<FootWearAsset> shoesAssets;
    std::vector<EyeWearAsset> eyeWearAssets;
    std::vector<TailAsset> tailAssets;
    std::vector<HornAsset> hornAssets;
    // Skin tones: both the SkinTone items and their colours.
    std::vector<ColorAsset> skinColorAssets;

    WearableAssetList GetWearableList(CCItemCategoryType category) override;
    WearableAssetList GetColorsList(CCItemCategoryType category) override;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

// The pack of newborns and animal newborns.
class NewBornAssetData : public FacePackData {
public:
    static constexpr const char* kTypeName = "NewBornAssetData";
    const char* TypeName() const override { return kTypeName; }

    std::vector<HairAsset> hairAssets;
    std::vector<NewBornBodyAsset> bodyAssets;
    std::vector<HornAsset> hornAssets;
    std::vector<ColorAsset> skinColorAssets;

    WearableAssetList GetWearableList(CCItemCategoryType category) override;
    WearableAssetList GetColorsList(CCItemCategoryType category) override;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

// The pack of pets.
class PetAssetData : public FacePackData {
public:
    static constexpr const char* kTypeName = "PetAssetData";
    const char* TypeName() const override { return kTypeName; }

    std::vector<EyeWearAsset> eyeWearAssets;
    std::vector<TailAsset> tailAssets;
    std::vector<PetBodyAsset> bodyAssets;
    std::vector<ScarfAsset> scarfAssets;

    WearableAssetList GetWearableList(CCItemCategoryType category) override;
    WearableAssetList GetColorsList(CCItemCategoryType category) override;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

// A pack named by GUID in a catalogue; the pack's own file says which kind of pack it is. A pack made
// in code may be held instead.
class CharacterAssetDataRef {
public:
    CharacterAssetDataRef() = default;
    explicit CharacterAssetDataRef(std::string guid) : guid(std::move(guid)) {}
    explicit CharacterAssetDataRef(std::shared_ptr<CharacterAssetDataBase> pack) : held_(std::move(pack)) {}

    std::string guid;

    // The pack, loaded on first use; nullptr (logged) when it cannot be had.
    std::shared_ptr<CharacterAssetDataBase> Get() const;
    bool operator==(const CharacterAssetDataRef& other) const { return guid == other.guid && held_ == other.held_; }

private:
    mutable std::shared_ptr<CharacterAssetDataBase> held_;
};

// The catalogue of one character type: its templates, the categories the panel offers and its packs.
class CCAssetManagerBase : public DataAsset {
public:
    CharacterType characterType = CharacterType::None;
    // The type's icon in the panel's type list.
    engine::AssetRef characterDisplayIcon;
    std::vector<ItemCategory> CCItemCategories;
    // In order: the order decides the order of the items.
    std::vector<CharacterAssetDataRef> characterAssetsList;
    // The type's mannequin template.
    std::string mannequinGuid;
    // The type's in-room character template: a new mannequin's prefabGuid.
    std::string basePrefabGuid;
    // The in-room body-wear template a new person's or standing animal's clothes are based on.
    std::string baseBodyWearGuid;
    // The draws' source; the run's shared one when none is set.
    engine::Random* random = nullptr;

    const std::vector<ItemCategory>& GetCCItemCategories() const { return CCItemCategories; }

    // The item grid's list: the packs' lists joined, the first four kept in place and the rest shuffled.
    virtual WearableAssetList GetAllWearableAssetsList(CCItemCategoryType /*category*/) { return {}; }
    // The colour grid's list: the packs' colours joined in pack order.
    virtual WearableAssetList GetAllColorAssetsList(CCItemCategoryType /*category*/) { return {}; }

    // A random item of the category as a T, or nullptr. With sameProbabilityForNone the first entry (the
    // "nothing" item) comes half the time.
    template <class T> T* GetRandomWearableAsset(CCItemCategoryType category, bool sameProbabilityForNone) {
        return dynamic_cast<T*>(RandomWearableAsset(category, sameProbabilityForNone));
    }
    // A random colour of the category as a T, or nullptr.
    template <class T> T* GetRandomColorAsset(CCItemCategoryType category) {
        return dynamic_cast<T*>(RandomColorAsset(category));
    }
    // The same from the entries [minRange, maxRange) of the colour list, the range clamped to the list.
    template <class T> T* GetRandomColorAsset(CCItemCategoryType category, int minRange, int maxRange) {
        return dynamic_cast<T*>(RandomColorAsset(category, minRange, maxRange));
    }

    virtual WearableAsset* RandomWearableAsset(CCItemCategoryType /*category*/, bool /*sameProbabilityForNone*/) {
        return nullptr;
    }
    virtual WearableAsset* RandomColorAsset(CCItemCategoryType /*category*/) { return nullptr; }
    virtual WearableAsset* RandomColorAsset(CCItemCategoryType /*category*/, int /*minRange*/, int /*maxRange*/) {
        return nullptr;
    }

protected:
    void DescribeFields(DataAssetFields& fields) override;
    engine::Random& Source() const { return random ? *random : engine::Random::Shared(); }
};

// The one kind of catalogue there is.
class CharacterAssetManager : public CCAssetManagerBase {
public:
    static constexpr const char* kTypeName = "CharacterAssetManager";
    const char* TypeName() const override { return kTypeName; }

    WearableAssetList GetAllWearableAssetsList(CCItemCategoryType category) override;
    WearableAssetList GetAllColorAssetsList(CCItemCategoryType category) override;
    WearableAsset* RandomWearableAsset(CCItemCategoryType category, bool sameProbabilityForNone) override;
    WearableAsset* RandomColorAsset(CCItemCategoryType category) override;
    WearableAsset* RandomColorAsset(CCItemCategoryType category, int minRange, int maxRange) override;

    // Leaves the first four entries where they are and shuffles the rest.
    template <class T> static void Shuffle(std::vector<T>& list, engine::Random& random) {
        const int n = static_cast<int>(list.size());
        if (n - 1 < 5)
            return;
        for (int i = 5; i <= n - 1; ++i) {
            const int j = random.Range(i - 1, n);
            std::swap(list[static_cast<size_t>(i - 1)], list[static_cast<size_t>(j)]);
        }
    }
    template <class T> static void Shuffle(std::vector<T>& list) { Shuffle(list, engine::Random::Shared()); }

private:
    using PackList = WearableAssetList (CharacterAssetDataBase::*)(CCItemCategoryType);
    // One list of every pack for the category, joined in pack order; shuffled after each pack when a
    // source is given.
    WearableAssetList Joined(PackList list, CCItemCategoryType category, engine::Random* shuffleWith) const;
    // The packs' lists of the category joined in pack order, unshuffled.
    WearableAssetList JoinedWearables(CCItemCategoryType category) const;
};

} // namespace wobo

// Packs in a catalogue: "<guid>" or null.
template <> struct engine::FieldTraits<wobo::CharacterAssetDataRef> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::CharacterAssetDataRef& v, FieldContext* ctx, std::string& err);
    static Json Write(const wobo::CharacterAssetDataRef& v) { return v.guid.empty() ? Json() : Json(v.guid); }
};
