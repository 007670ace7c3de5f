/*
 * Takes each packaged catalogue with a copy of its own mannequin and goes through its categories.
 * Where at least one item can be coloured, the category must offer colours and the figure must
 * accept the last of them. Content and code are thus checked together: a missing colour list and a
 * figure that ignores the category both fail.
 */
#include "engine/object/ObjectWorld.h"
#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/characters/wear/WearableAsset.h"
#include "game/characters/wear/WearableAssets.h"
#include "game/creator/mannequins/IMannequin.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include "tests/game/PackagedCharacters.h"
#include <gtest/gtest.h>

#include <string>

namespace wobo::test {
namespace {

// The game's own catalogues and mannequins.
class ColourStripTest : public engine::test::HeadlessEngine {
protected:
    // Loading runs frames through the callback, so the engine has to be set up before it starts.
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        ASSERT_TRUE(LoadPackagedCharacters([this](int frames) { Step(frames); }));
    }
};

// An item whose tap slides the colour strip in stands in a category whose colours the figure takes: no strip
// opens with colours that do nothing.
TEST_F(ColourStripTest, EveryItemThatOpensTheColourStripHasColoursThatChangeTheFigure) {
    for (const char* kind :
         {"Adult", "Toddler", "Old", "NewBorn", "AnimalAdult", "AnimalToddler", "AnimalNewBorn", "Pet"}) {
        SCOPED_TRACE(kind);
        auto catalogue =
            AssetLoader::LoadAssetFromPath<CharacterAssetManager>(std::string("Catalogues/") + kind + ".asset.json");
        ASSERT_NE(catalogue, nullptr);
        IMannequin* figureTemplate = AssetLoader::LoadAssetByGUID<IMannequin>(catalogue->mannequinGuid);
        ASSERT_NE(figureTemplate, nullptr);
        // The look is changed on a copy, so the loaded template stays as it was.
        IMannequin* figure = engine::Instantiate(*figureTemplate->gameObject())->GetComponent<IMannequin>();
        figure->SetMannequinData(catalogue.get());
        figure->Init();
        for (const ItemCategory& category : catalogue->GetCCItemCategories()) {
            // The entries of this category are colours themselves, so no strip belongs to them.
            if (category.categoryType == CCItemCategoryType::SkinTone)
                continue;
            bool opens = false;
            // One colourable item is enough. The cast gives null for items that have no colour
            // setting at all, and these count as not opening the strip.
            for (WearableAsset* item : catalogue->GetAllWearableAssetsList(category.categoryType))
                if (auto* colourable = dynamic_cast<IColorable*>(item); colourable && colourable->CanEditColor())
                    opens = true;
            if (!opens)
                continue;
            SCOPED_TRACE(static_cast<int>(category.categoryType));
            const WearableAssetList colours = catalogue->GetAllColorAssetsList(category.categoryType);
            // This must stop the test, since back() on an empty list is undefined.
            ASSERT_FALSE(colours.empty()) << "the strip opens empty";
            EXPECT_TRUE(figure->ApplyColorAsset(colours.back(), category.categoryType)) << "its colours do nothing";
        }
        // A frame runs after the removal, before the next kind builds its figure.
        engine::Destroy(figure->gameObject());
        Step();
    }
}

} // namespace
} // namespace wobo::test
