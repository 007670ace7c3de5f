/*
 * Checks the packaged creator content from the catalogue to the saved file and back. The first
 * test goes over the character types: it looks at the choices in each category, gives a figure a
 * random look, saves it and compares the look shown, the file written and a figure rebuilt from
 * that file. The second gives pets and newborns a chosen body, and newborns a chosen skin tone,
 * then loads the saved slot as the object used in rooms and looks at its renderers. In both, a
 * slot key made by CustomCharacterFiles links saving to loading.
 */
#include "engine/object/ObjectWorld.h"
#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/characters/wear/SmallWear.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/characters/wear/WearableAssets.h"
#include "game/creator/mannequins/CustomCharacterFiles.h"
#include "game/creator/mannequins/IMannequin.h"
#include "game/world/objects/IOSimple.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include "tests/game/PackagedCharacters.h"
#include <gtest/gtest.h>

#include <optional>

namespace wobo::test {
namespace {

// The game's own creator content: every type's catalogue, packs and mannequin.
class CreatorContentTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        ASSERT_TRUE(LoadPackagedCharacters([this](int frames) { Step(frames); }));
    }

    // Wearing nothing is valid and is settled first, as it has no file behind it. Any other GUID
    // must be known to the loader and load as an IOSimple; the path is looked up first, so an
    // unknown GUID gives false without a load.
    static bool IsWornTemplate(const std::string& guid) {
        if (IMannequin::IsNothing(guid))
            return true;
        return !AssetLoader::GetPathByGuid(guid).empty() && AssetLoader::LoadAssetByGUID<IOSimple>(guid) != nullptr;
    }
};

TEST_F(CreatorContentTest, EveryTypeHasACatalogueWithChoicesInEachCategoryAndAMannequinThatSavesAndComesBack) {
    const std::vector<CharacterType> types = {
        CharacterType::Adult,       CharacterType::Toddler,       CharacterType::Old,           CharacterType::NewBorn,
        CharacterType::AnimalAdult, CharacterType::AnimalToddler, CharacterType::AnimalNewBorn, CharacterType::Pet};
    for (CharacterType type : types) {
        std::string name;
        // Finds the enum's text for the value. The same text is the catalogue's file name, so enum
        // and file must be renamed together.
        for (const auto& [value, text] : engine::EnumNames<CharacterType>::names())
            if (value == type)
                name = text;
        SCOPED_TRACE(name);
        auto catalogue = AssetLoader::LoadAssetFromPath<CharacterAssetManager>("Catalogues/" + name + ".asset.json");
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(catalogue->characterType, type);
        EXPECT_FALSE(AssetLoader::GetPathByGuid(catalogue->characterDisplayIcon.guid).empty());
        EXPECT_FALSE(AssetLoader::GetPathByGuid(catalogue->basePrefabGuid).empty());
        ASSERT_FALSE(catalogue->GetCCItemCategories().empty());
        for (const ItemCategory& category : catalogue->GetCCItemCategories()) {
            const WearableAssetList items = catalogue->GetAllWearableAssetsList(category.categoryType);
            // Skin tones need a full panel of at least 30, while two entries are enough elsewhere
            // to make a choice.
            const size_t least = category.categoryType == CCItemCategoryType::SkinTone ? 30u : 2u;
            EXPECT_GE(items.size(), least) << static_cast<int>(category.categoryType);
            EXPECT_FALSE(AssetLoader::GetPathByGuid(category.categoryIcon.guid).empty());
            // A category that lets its colour be edited must have colours to offer; for the others
            // an empty list is fine.
            if (category.canEditColor) {
                EXPECT_FALSE(catalogue->GetAllColorAssetsList(category.categoryType).empty())
                    << static_cast<int>(category.categoryType);
            }
            // The record's class decides which GUID is looked at. Items of other classes pass
            // through without a check here.
            for (WearableAsset* item : items) {
                if (auto* hat = dynamic_cast<HeadWearAsset*>(item)) {
                    EXPECT_TRUE(IsWornTemplate(hat->headWearGuid)) << hat->assetName;
                }
                if (auto* glasses = dynamic_cast<EyeWearAsset*>(item)) {
                    EXPECT_TRUE(IsWornTemplate(glasses->eyeWearGuid)) << glasses->assetName;
                }
                if (auto* shoes = dynamic_cast<FootWearAsset*>(item)) {
                    // Shoes load as FootWear, not as IOSimple, so IsWornTemplate cannot be used
                    // for them.
                    EXPECT_TRUE(IMannequin::IsNothing(shoes->footWearGuid) ||
                                AssetLoader::LoadAssetByGUID<FootWear>(shoes->footWearGuid) != nullptr)
                        << shoes->assetName;
                }
            }
        }

        // A new figure of the type with a random look is saved and comes back through the core's loader.
        IMannequin* figureTemplate = AssetLoader::LoadAssetByGUID<IMannequin>(catalogue->mannequinGuid);
        ASSERT_NE(figureTemplate, nullptr);
        EXPECT_EQ(figureTemplate->characterType, type);
        IMannequin* figure = engine::Instantiate(*figureTemplate->gameObject())->GetComponent<IMannequin>();
        const std::string folder = CustomCharacterFiles::FolderOf(type);
        // This is set through a static call, so the folder belongs to no single figure and has to
        // be set again for each type.
        CharacterCreatorInteractiveSystem::SetCustomCharacterPath(folder);
        // The one key serves three times: as the figure's slot, as the name under which the text
        // is read from storage, and as the GUID by which the mannequin is loaded again.
        const std::string key = CustomCharacterFiles::NewSlotGuid(folder);
        // An empty object means a new figure with no saved look. Slot data and catalogue are both
        // given before Init, and the random look comes after it, so that the look saved is the
        // drawn one and not the starting one.
        figure->SetCustomizableData(key, engine::Json::object());
        figure->SetMannequinData(catalogue.get());
        figure->Init();
        figure->ApplyRandomAssets(catalogue.get());
        ASSERT_TRUE(CustomAssetManager::SaveCustomizable(figure));
        // Taken from the live figure, which is destroyed further down, so that the file is
        // compared with what was on display and not merely with itself.
        engine::Json shown = figure->GetCustomizableData().node;

        // The file holds the look on display, under the catalogue's figure and in-room template.
        const std::optional<std::string> text = StorageManager::ReadNow(key);
        ASSERT_TRUE(text.has_value()) << key;
        std::optional<engine::Json> written = engine::ParseJson(*text);
        // The keyed lookups below need an object, so text that parses to something else must end
        // the test here.
        ASSERT_TRUE(written.has_value() && written->is_object()) << *text;
        EXPECT_EQ((*written)["PrefabGuid"], catalogue->basePrefabGuid);
        EXPECT_EQ((*written)["MannequinGuid"], catalogue->mannequinGuid);
        EXPECT_EQ((*written)["wearables"], shown["wearables"]);
        EXPECT_EQ((*written)["skin"], shown["skin"]);

        // A figure built afresh from that file gives back what was written. Old people and standing animals
        // share a folder: the type read back is what keeps each in its own grid.
        engine::Destroy(figure->gameObject());
        // The first figure is gone and a frame has passed before loading, so the look compared
        // below has to come from the file.
        Step();
        IMannequin* loaded = AssetLoader::LoadMannequinByGuid<IMannequin>(key);
        ASSERT_NE(loaded, nullptr);
        // No catalogue is handed over this time: the file and the template it names must be enough
        // to restore the look.
        loaded->Init();
        EXPECT_EQ(loaded->characterType, type);
        engine::Json again = loaded->GetCustomizableData().node;
        engine::Json expected = *written;
        // The rebuilt figure does not report the in-room template among its data, so the key is
        // taken out of the expected side. MannequinGuid stays in and must match.
        expected.erase("PrefabGuid");
        // Shoes written as nothing read back as the template's, which has none: the look is the same.
        for (engine::Json* node : {&again, &expected})
            if ((*node)["wearables"].contains("footWear") &&
                (*node)["wearables"]["footWear"] == engine::Json{{"guid", "none"}})
                (*node)["wearables"]["footWear"] = nullptr;
        // Comparing the texts covers the whole look at once and prints both versions when they
        // differ.
        EXPECT_EQ(engine::DumpJson(again), engine::DumpJson(expected));
    }
}

// A pet or newborn made with a body and colour other than its mannequin's first comes into a room drawn
// with them, not as the ready-made one's picture.
TEST_F(CreatorContentTest, MadePetAndNewbornKeepTheirBodyAndColourInTheRoom) {
    // The body category differs by kind: pets have their own, while human and animal newborns
    // share one.
    struct Case {
        CharacterType type;
        const char* catalogue;
        CCItemCategoryType bodyCategory;
    };
    for (const Case& c : {Case{CharacterType::Pet, "Pet", CCItemCategoryType::PetBody},
                          Case{CharacterType::NewBorn, "NewBorn", CCItemCategoryType::NewBornBody},
                          Case{CharacterType::AnimalNewBorn, "AnimalNewBorn", CCItemCategoryType::NewBornBody}}) {
        SCOPED_TRACE(c.catalogue);
        auto catalogue = AssetLoader::LoadAssetFromPath<CharacterAssetManager>(std::string("Catalogues/") +
                                                                               c.catalogue + ".asset.json");
        ASSERT_NE(catalogue, nullptr);
        IMannequin* figureTemplate = AssetLoader::LoadAssetByGUID<IMannequin>(catalogue->mannequinGuid);
        ASSERT_NE(figureTemplate, nullptr);
        IMannequin* figure = engine::Instantiate(*figureTemplate->gameObject())->GetComponent<IMannequin>();
        const std::string folder = CustomCharacterFiles::FolderOf(c.type);
        CharacterCreatorInteractiveSystem::SetCustomCharacterPath(folder);
        const std::string key = CustomCharacterFiles::NewSlotGuid(folder);
        figure->SetCustomizableData(key, engine::Json::object());
        figure->SetMannequinData(catalogue.get());
        figure->Init();

        const WearableAssetList bodies = catalogue->GetAllWearableAssetsList(c.bodyCategory);
        // With two or more bodies the last is not the first, so a room object that fell back to
        // the first body would be noticed.
        ASSERT_GE(bodies.size(), 2u);
        ASSERT_TRUE(figure->ApplyWearableAsset(bodies.back(), c.bodyCategory));
        // Stays empty for pets, which get no tone here and are compared by their sprites alone.
        std::optional<engine::Color> skin;
        if (c.type != CharacterType::Pet) {
            // The darkest tone the panel offers.
            ColorAsset* darkest = nullptr;
            // Brightness is the plain sum of the channels: (0.4, 0.3, 0.2) sums to 0.9 and beats
            // (0.9, 0.7, 0.6) with 2.2. Of equal sums the first is kept. A tone at the far end
            // makes a colour that was not carried over easy to tell.
            for (WearableAsset* item : catalogue->GetAllWearableAssetsList(CCItemCategoryType::SkinTone))
                if (auto* tone = dynamic_cast<ColorAsset*>(item))
                    if (!darkest || tone->color.r + tone->color.g + tone->color.b <
                                        darkest->color.r + darkest->color.g + darkest->color.b)
                        darkest = tone;
            ASSERT_NE(darkest, nullptr);
            ASSERT_TRUE(figure->ApplyColorAsset(darkest, CCItemCategoryType::SkinTone));
            skin = darkest->color;
        }
        ASSERT_TRUE(CustomAssetManager::SaveCustomizable(figure));

        // The same key that gave a mannequin in the test above is loaded here as a plain object,
        // which brings the form used in rooms.
        AssetLoader::LoadedObject loaded = AssetLoader::LoadObjectByGUID(key);
        ASSERT_NE(loaded.object, nullptr);
        // The loader may return a finished instance or a template. Only a template is copied; an
        // instance is used as it is.
        engine::GameObject* object = loaded.instance ? loaded.object : engine::Instantiate(*loaded.object);
        // A missing renderer gives null, as a sprite that cannot be found might, and two nulls
        // would compare equal. The body renderers are therefore asserted to exist before their
        // sprites are compared.
        auto sprite = [](const LookRenderer& r) { return r.Get() ? r.Get()->sprite() : nullptr; };
        // The component found decides which checks run, and each branch then asserts that it fits
        // the case's type, so a newborn saved under a pet's template fails.
        if (auto* pet = object->GetComponent<PetBehaviouir>()) {
            ASSERT_EQ(c.type, CharacterType::Pet);
            const auto* body = dynamic_cast<PetBodyAsset*>(bodies.back());
            ASSERT_NE(body, nullptr);
            ASSERT_NE(pet->skinData.bodyHandler.bodyIdle.Get(), nullptr);
            // The sprite on the renderer must be the very one found under the GUID of the record
            // applied before saving.
            EXPECT_EQ(sprite(pet->skinData.bodyHandler.bodyIdle), SkinHandler::FindSprite(body->bodyIdleGuid));
            EXPECT_EQ(sprite(pet->skinData.bodyHandler.leftForeLeg), SkinHandler::FindSprite(body->leftForeLegGuid));
        } else if (auto* baby = object->GetComponent<BabyCharacter>()) {
            ASSERT_NE(c.type, CharacterType::Pet);
            const auto* body = dynamic_cast<NewBornBodyAsset*>(bodies.back());
            ASSERT_NE(body, nullptr);
            ASSERT_NE(baby->skinData.bodyWearHandler.body.Get(), nullptr);
            EXPECT_EQ(sprite(baby->skinData.bodyWearHandler.body), SkinHandler::FindSprite(body->bodyGuid));
            engine::SpriteRenderer* face = baby->skinData.bodyColorHandler.Head.Get();
            ASSERT_NE(face, nullptr);
            ASSERT_TRUE(skin.has_value());
            // The tolerance of 0.01 is about two and a half steps of an 8-bit channel (1/255 is
            // roughly 0.004), so slight rounding on the way through the file does not matter.
            EXPECT_NEAR(face->color.r, skin->r, 0.01f);
            EXPECT_NEAR(face->color.g, skin->g, 0.01f);
            EXPECT_NEAR(face->color.b, skin->b, 0.01f);
        } else {
            // Without this branch an object with neither component would pass with nothing
            // checked.
            ADD_FAILURE() << "the in-room template is neither a pet nor a newborn";
        }
    }
}

} // namespace
} // namespace wobo::test
