/*
 * Checks how a character catalogue joins the records of its packs into one list per category and
 * draws random entries from it. The first test loads packs written as JSON, so it covers the route
 * from file to record; the others build packs in memory and pass them to Catalogue, which hands
 * each manager the fixture's random source. Records carry their place in their names, so order can
 * be read off a list of strings. Where the order or the draw is random, the tests repeat the call
 * many times and compare counts within a tolerance, or the set of outcomes seen.
 */
#include "engine/base/Log.h"
#include "tests/game/creator/CreatorTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace wobo::test {
namespace {

// Packs of every kind as the content tools write them, and a catalogue that names them by GUID.
class AssetManagerTest : public CreatorTest {
protected:
    // The order in characterAssetsList fixes the expected order of the joined lists: People's hair
    // comes before that of Babies, for example. Broken and the null entry stand among usable packs
    // on purpose, so the checks also show that the packs after a bad entry are still reached.
    std::vector<std::pair<std::string, std::string>> ExtraFiles() override {
        return {
            {"People.asset.json", R"({"type": "CharacterAssetData", "fields": {
                "hairAssets": [{"assetName": "bob", "backHairGuid": "{hair_back}", "foreHairGuid": "{hair_front}"},
                               {"assetName": "bald", "canEditColor": false}],
                "colorAssets": [{"color": [1, 0, 0, 1]}, {"color": [0, 1, 0, 1]}],
                "headWearAssets": [{"assetName": "none", "headWearGuid": "none"},
                                   {"assetName": "hat", "headWearGuid": "{Hat}"}]}})"},
            {"Babies.asset.json", R"({"type": "NewBornAssetData", "fields": {
                "bodyAssets": [{"assetName": "romper", "bodyGuid": "{baby_body}"}],
                "hairAssets": [{"assetName": "curl", "foreHairGuid": "{hair_front}"}]}})"},
            {"Pets.asset.json", R"({"type": "PetAssetData", "fields": {
                "scarfAssets": [{"assetName": "none", "scarfGuid": "none"}, {"scarfGuid": "{scarf}"}],
                "colorAssets": [{"color": [0, 0, 1, 1]}]}})"},
            {"Broken.asset.json", R"({"type": "AnimationAssetManager", "fields": {}})"},
            {"Catalogue.asset.json", R"({"type": "CharacterAssetManager", "fields": {
                "characterType": "Adult", "mannequinGuid": "{Mannequin}",
                "CCItemCategories": [{"categoryType": "Hair", "canEditColor": true}, {"categoryType": "HeadWear"}],
                "characterAssetsList": ["{People}", "{Broken}", "{Babies}", "{Pets}", null]}})"},
        };
    }

    // A pack of n face records named by their place, "<tag>0", "<tag>1", ...
    static std::shared_ptr<CharacterAssetData> Faces(const std::string& tag, int n) {
        auto pack = std::make_shared<CharacterAssetData>();
        for (int i = 0; i < n; ++i) {
            FaceAsset face;
            face.assetName = tag + std::to_string(i);
            pack->faceAssets.push_back(face);
        }
        return pack;
    }

    // Each colour goes into both the general and the skin list, so one pack serves draws for Hair
    // and for SkinTone. Names restart at c0 in each pack, so two packs joined in one catalogue
    // give repeated names.
    static std::shared_ptr<CharacterAssetData> Colours(int n) {
        auto pack = std::make_shared<CharacterAssetData>();
        for (int i = 0; i < n; ++i) {
            ColorAsset c;
            c.assetName = "c" + std::to_string(i);
            pack->colorAssets.push_back(c);
            pack->skinColorAssets.push_back(c);
        }
        return pack;
    }

    // A null record becomes the text "<null>", so a hole in a list shows up as a readable mismatch
    // instead of a crash.
    static std::vector<std::string> Names(const WearableAssetList& list) {
        std::vector<std::string> names;
        for (const WearableAsset* a : list)
            names.push_back(a ? a->assetName : "<null>");
        return names;
    }

    // The packs are passed as people's packs but stored through their base type, the way a
    // catalogue mixes kinds. The manager comes back by value and keeps a plain pointer to the
    // fixture's generator, so it must not outlive the test. Several managers in one test draw from
    // the same sequence.
    CharacterAssetManager Catalogue(std::vector<std::shared_ptr<CharacterAssetData>> packs) {
        CharacterAssetManager m;
        for (auto& pack : packs)
            m.characterAssetsList.emplace_back(std::shared_ptr<CharacterAssetDataBase>(pack));
        m.random = &random;
        return m;
    }

    // The seed is fixed and gtest builds a new fixture for each test, so a test starts from a
    // fresh generator whatever ran before it.
    engine::Random random{7};
};

// The lists asked for here are short enough to stay clear of the shuffle, which is why entries can
// be compared and indexed by position.
TEST_F(AssetManagerTest, PacksOfEveryKindLoadThroughTheCatalogueAndAnUnusablePackAddsNothing) {
    std::shared_ptr<CharacterAssetManager> catalogue = DataAsset::Load<CharacterAssetManager>(guids.at("Catalogue"));
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->characterType, CharacterType::Adult);
    ASSERT_EQ(catalogue->GetCCItemCategories().size(), 2u);
    EXPECT_EQ(catalogue->GetCCItemCategories()[0].categoryType, CCItemCategoryType::Hair);
    EXPECT_TRUE(catalogue->GetCCItemCategories()[0].canEditColor);
    // bob and bald come from People and curl from Babies. Three entries fit within the four that
    // keep their order, so an exact comparison is sound. Broken lies between the two packs and
    // leaves no gap or null.
    EXPECT_EQ(Names(catalogue->GetAllWearableAssetsList(CCItemCategoryType::Hair)),
              (std::vector<std::string>{"bob", "bald", "curl"}));
    // A pack of the wrong type is reported as an error in the log, while the lists go on without
    // it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a pack of any kind"));
    EXPECT_EQ(catalogue->GetAllWearableAssetsList(CCItemCategoryType::NewBornBody).size(), 1u);
    // The "none" record counts as an ordinary entry, so one real scarf gives a list of two.
    EXPECT_EQ(catalogue->GetAllWearableAssetsList(CCItemCategoryType::Scarf).size(), 2u);
    // Eyebrow colours come from the people's and the pets' packs, in pack order; beards only from people's.
    const WearableAssetList brows = catalogue->GetAllColorAssetsList(CCItemCategoryType::Eyebrows);
    // People give two colours and Pets one, so index 2 is the pets' blue. The size has to be
    // asserted first because the next line indexes without a check.
    ASSERT_EQ(brows.size(), 3u);
    EXPECT_EQ(dynamic_cast<ColorAsset*>(brows[2])->color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(catalogue->GetAllColorAssetsList(CCItemCategoryType::Beard).size(), 2u);
    // A category without colours answers with an empty list, not with an error.
    EXPECT_TRUE(catalogue->GetAllColorAssetsList(CCItemCategoryType::Face).empty());
    // The list is used only within this statement, but its elements point to records held
    // elsewhere, so bald can still be used below.
    const auto* bald = dynamic_cast<HairAsset*>(catalogue->GetAllWearableAssetsList(CCItemCategoryType::Hair)[1]);
    ASSERT_NE(bald, nullptr);
    EXPECT_FALSE(CanEditColor(bald));
    // bob leaves canEditColor out and still counts as colourable, so only an explicit false, as on
    // bald, turns it off for hair. The scarf record leaves it out as well and gives false: the
    // answer depends on the kind of record, not on the field alone.
    EXPECT_TRUE(CanEditColor(catalogue->GetAllWearableAssetsList(CCItemCategoryType::Hair)[0]));
    EXPECT_FALSE(CanEditColor(catalogue->GetAllWearableAssetsList(CCItemCategoryType::Scarf)[1]));
}

// The split lies at index 4. A tail of one entry has a single order, a tail of two has two, and a
// tail of nine should bring each of its entries to the front within enough calls; the three parts
// below take these cases in turn.
TEST_F(AssetManagerTest, TheFirstFourItemsLeadInTheirOrderAndTheRestIsShuffled) {
    // Five entries never move.
    CharacterAssetManager five = Catalogue({Faces("a", 5)});
    // One call could keep the order by luck, so the list is asked for again and again.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Names(five.GetAllWearableAssetsList(CCItemCategoryType::Face)),
                  (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4"}));

    // Six: only the last two may change places, each order about half the time.
    CharacterAssetManager six = Catalogue({Faces("a", 6)});
    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<std::string> names = Names(six.GetAllWearableAssetsList(CCItemCategoryType::Face));
        ASSERT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
                  (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
        // With the first four fixed, a5 at index 4 means the last two have changed places. For
        // 2000 even chances the standard deviation is about 22, so the tolerance of 120 leaves
        // more than five deviations for chance while still catching a lopsided shuffle.
        swapped += names[4] == "a5" ? 1 : 0;
    }
    EXPECT_NEAR(swapped, 1000, 120);

    // Packs of 3 and 10: the first pack's three, then the second pack's first; everything once.
    CharacterAssetManager two = Catalogue({Faces("a", 3), Faces("b", 10)});
    std::set<std::string> seenAtFour;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> names = Names(two.GetAllWearableAssetsList(CCItemCategoryType::Face));
        ASSERT_EQ(names.size(), 13u);
        ASSERT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
                  (std::vector<std::string>{"a0", "a1", "a2", "b0"}));
        // Collects which names ever lead the tail. Of the 13 entries four are fixed, leaving b1 to
        // b9, hence the nine expected after the loop. The chance that a given one is missed in 200
        // fair shuffles is (8/9)^200, below one in ten billion.
        seenAtFour.insert(names[4]);
        // std::unique only finds equal neighbours, so the names must be sorted first. Thirteen
        // names without a repeat mean that nothing was lost or doubled by the shuffle.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(std::unique(names.begin(), names.end()), names.end());
    }
    EXPECT_EQ(seenAtFour.size(), 9u);
    // Colours keep pack order, and a category no pack serves gives nothing.
    CharacterAssetManager colours = Catalogue({Colours(3), Faces("a", 2), Colours(8)});
    // The list has 3 + 0 + 8 = 11 entries, long enough to be shuffled if colours followed the rule
    // for items. The faces pack in the middle adds nothing, and the repeated names c0 to c2 are
    // kept, not merged.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Names(colours.GetAllColorAssetsList(CCItemCategoryType::Hair)),
                  (std::vector<std::string>{"c0", "c1", "c2", "c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}));
    EXPECT_TRUE(colours.GetAllWearableAssetsList(CCItemCategoryType::PetBody).empty());
}

// The nothing item is simply the first entry of the list, here a0. With the flag set it takes half
// of the draws and the others share the rest evenly: 1/2, 1/4 and 1/4 for three entries. Without
// the flag each entry has the same chance.
TEST_F(AssetManagerTest, TheNothingItemComesHalfTheTimeWhenAskedFor) {
    CharacterAssetManager m = Catalogue({Faces("a", 3)});
    std::map<std::string, int> counts;
    // At 4000 draws the standard deviation is about 32 for a half, 30 for a third and 27 for a
    // quarter, so a tolerance of 150 is between four and six deviations in each check.
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        ++counts[m.GetRandomWearableAsset<FaceAsset>(CCItemCategoryType::Face, true)->assetName];
    EXPECT_NEAR(counts["a0"], draws / 2, 150);
    EXPECT_NEAR(counts["a1"], draws / 4, 150);
    EXPECT_NEAR(counts["a2"], draws / 4, 150);
    // The counts of the first round must go, or they would be added to those of the even draw.
    counts.clear();
    for (int i = 0; i < draws; ++i)
        ++counts[m.GetRandomWearableAsset<FaceAsset>(CCItemCategoryType::Face, false)->assetName];
    for (const char* name : {"a0", "a1", "a2"})
        EXPECT_NEAR(counts[name], draws / 3, 150) << name;
    // A record of another class than asked for is nothing.
    EXPECT_EQ(m.GetRandomWearableAsset<HairAsset>(CCItemCategoryType::Face, false), nullptr);
}

// Each case pairs a pack of faces with a pack of colours and makes 200 rounds of draws, so a range
// that is cut wrongly has many chances to show itself.
TEST_F(AssetManagerTest, DrawsFromShortOrEmptyListsStayInsideTheList) {
    // minRange is the first index that may be drawn and maxRange the one after the last. Both may
    // lie outside the list, be reversed or be negative; a draw must still give an entry as long as
    // there is one.
    struct Case {
        int items;
        int colours;
        int minRange;
        int maxRange;
    };
    // Fewer colours than the range, a range past the list, an empty list, one entry under the half rule.
    const std::vector<Case> cases = {{1, 5, 0, 30}, {1, 1, 0, 30}, {1, 3, 10, 30},
                                     {1, 3, 2, 1},  {0, 0, 0, 30}, {1, 2, -4, 1}};
    for (const Case& c : cases) {
        CharacterAssetManager m = Catalogue({Faces("a", c.items), Colours(c.colours)});
        std::set<std::string> drawn;
        for (int i = 0; i < 200; ++i) {
            const ColorAsset* colour =
                m.GetRandomColorAsset<ColorAsset>(CCItemCategoryType::SkinTone, c.minRange, c.maxRange);
            // The call without a range must also find an entry whenever the list has one.
            const ColorAsset* any = m.GetRandomColorAsset<ColorAsset>(CCItemCategoryType::Hair);
            // Under the half rule a list of one leaves nothing for the other half of the draws,
            // which must fall back to a0.
            const FaceAsset* face = m.GetRandomWearableAsset<FaceAsset>(CCItemCategoryType::Face, true);
            // Null is the answer for an empty list and for that alone; the other cases have to
            // produce a colour on each round.
            if (c.colours == 0) {
                ASSERT_EQ(colour, nullptr);
                ASSERT_EQ(any, nullptr);
            } else {
                ASSERT_NE(colour, nullptr);
                ASSERT_NE(any, nullptr);
                drawn.insert(colour->assetName);
            }
            if (c.items == 0)
                ASSERT_EQ(face, nullptr);
            else
                ASSERT_EQ(face->assetName, "a0");
        }
        // Reversed and negative ranges are held only to giving some colour, so how many different
        // ones they reach is left open.
        if (c.colours > 0 && c.minRange < c.maxRange && c.minRange >= 0) {
            // The count is the end cut to the list, less the start cut to the last entry. Five
            // colours from 0 to 30 give 5 - 0 = 5. Three colours from 10 to 30 give 3 - 2 = 1, so
            // a start past the end draws the last colour only.
            EXPECT_EQ(drawn.size(),
                      static_cast<size_t>(std::min(c.colours, c.maxRange) - std::min(c.minRange, c.colours - 1)))
                << c.colours << " colours from " << c.minRange << " to " << c.maxRange;
        }
    }
}

} // namespace
} // namespace wobo::test
