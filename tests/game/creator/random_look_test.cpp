/*
 * Draws random looks for people, babies, animals and pets, then checks how often optional parts
 * turn up and which parts change. The fixture fills three catalogues with so few items that a
 * drawn part can be recognised by its sprite or colour. Each test presets the parts it wants to
 * watch, calls ApplyRandomAssets and reads the result straight from the mannequin. The catalogues
 * share one generator, so adding or reordering draws can shift the results of later ones.
 */
#include "tests/game/creator/CreatorTest.h"

#include <gtest/gtest.h>

#include <set>

namespace wobo::test {
namespace {

// One pack with a nothing item first where the random look needs one, and 31 skin tones of which only
// the first 30 may be drawn.
class RandomLookTest : public CreatorTest {
protected:
    void SetUp() override {
        CreatorTest::SetUp();
        auto people = std::make_shared<CharacterAssetData>();
        auto babies = std::make_shared<NewBornAssetData>();
        auto pets = std::make_shared<PetAssetData>();
        HeadWearAsset noHat, hat;
        noHat.headWearGuid = "none";
        hat.headWearGuid = guids.at("Hat");
        EyeWearAsset noGlasses, glasses;
        noGlasses.eyeWearGuid = "none";
        glasses.eyeWearGuid = guids.at("Glasses");
        BeardAsset noBeard, beard;
        noBeard.beardGuid = "none";
        beard.beardGuid = guids.at("beard");
        FaceAsset face;
        face.faceGuid = guids.at("face_b");
        EyeAsset eyes;
        eyes.eyeBallGuid = guids.at("eyes_b");
        HairAsset hair;
        hair.foreHairGuid = guids.at("hair_front");
        people->headWearAssets = {noHat, hat};
        people->eyeWearAssets = {noGlasses, glasses};
        people->beardAssets = {noBeard, beard};
        // face_b is the only face on offer while the tests preset face_a, so the sprite alone
        // tells whether a face was drawn.
        people->faceAssets = {face};
        people->eyeAssets = {eyes};
        people->hairAssets = {hair};
        babies->headWearAssets = {noHat, hat};
        babies->faceAssets = {face};
        pets->headWearAssets = {noHat, hat};
        pets->eyeWearAssets = {noGlasses, glasses};
        pets->faceAssets = {face};
        // Only red differs between tones, from 0 for the first to 30/40 = 0.75 for the 31st, so
        // red alone identifies a tone.
        for (int i = 0; i < 31; ++i) {
            ColorAsset tone;
            tone.color = engine::Color(static_cast<float>(i) / 40.0f, 0.5f, 0.5f, 1.0f);
            people->skinColorAssets.push_back(tone);
            babies->skinColorAssets.push_back(tone);
        }
        ColorAsset brown;
        brown.color = engine::Color(0.4f, 0.2f, 0.1f, 1.0f);
        people->colorAssets = {brown};
        babies->colorAssets = {brown};
        pets->colorAssets = {brown};
        for (auto* m : {&personCatalogue, &babyCatalogue, &petCatalogue})
            m->random = &random;
        personCatalogue.characterAssetsList.emplace_back(std::shared_ptr<CharacterAssetDataBase>(people));
        babyCatalogue.characterAssetsList.emplace_back(std::shared_ptr<CharacterAssetDataBase>(babies));
        petCatalogue.characterAssetsList.emplace_back(std::shared_ptr<CharacterAssetDataBase>(pets));
    }

    // Declared before the catalogues that keep its address: members are destroyed in reverse
    // order, so it outlives them.
    engine::Random random{11};
    CharacterAssetManager personCatalogue;
    CharacterAssetManager babyCatalogue;
    CharacterAssetManager petCatalogue;
    // Must equal the tone SetUp makes at i = 30; if the two drift apart, the checks against it
    // pass whatever is drawn.
    const engine::Color lastTone{30.0f / 40.0f, 0.5f, 0.5f, 1.0f};
};

TEST_F(RandomLookTest, HatsAndGlassesComeHalfTheTimeBeardsOnlyForAdultsAndSkinFromTheFirstThirty) {
    struct Case {
        CharacterType type;
        bool animal;
        bool beards;
    };
    for (const Case& c : {Case{CharacterType::Adult, false, true}, Case{CharacterType::Toddler, false, false},
                          Case{CharacterType::Old, false, false}, Case{CharacterType::Adult, true, true},
                          Case{CharacterType::AnimalToddler, true, false}}) {
        CharacterMannequin* m = c.animal ? MakeAnimal(c.type) : MakePerson(c.type);
        m->faceSwitchable->SetSprite(Picture("face_a"));
        int hats = 0, glasses = 0, beards = 0;
        std::set<float> tones;
        const int looks = 400;
        for (int i = 0; i < looks; ++i) {
            // White is not in the catalogue, so resetting to it before each look proves that this
            // call wrote the beard colour, not an earlier one.
            m->beardSwitchable->color = engine::Color::white();
            m->ApplyRandomAssets(&personCatalogue);
            hats += m->headWear->sprite() ? 1 : 0;
            glasses += m->eyeWear->sprite() ? 1 : 0;
            beards += m->beardSwitchable->sprite() ? 1 : 0;
            tones.insert(m->skinColor.r);
            ASSERT_NE(m->skinColor, lastTone);
            // Every type gets a beard colour, beard or not.
            ASSERT_EQ(m->beardSwitchable->color, engine::Color(0.4f, 0.2f, 0.1f, 1.0f));
        }
        // With one nothing item and one real hat, an even draw gives about 200 hats in 400 looks,
        // with a standard deviation of 10. The margin accepts 150 to 250, five deviations either
        // way.
        EXPECT_NEAR(hats, looks / 2, 50) << static_cast<int>(c.type);
        EXPECT_NEAR(glasses, looks / 2, 50) << static_cast<int>(c.type);
        if (c.beards)
            EXPECT_NEAR(beards, looks / 2, 50) << static_cast<int>(c.type);
        else
            EXPECT_EQ(beards, 0) << static_cast<int>(c.type);
        // An even draw gives each of the 30 tones about 13 of the 400 looks, so a lower count
        // points to a tone that is never reached.
        EXPECT_EQ(tones.size(), 30u);
        // People keep their face; standing animals draw one.
        EXPECT_EQ(m->faceSwitchable->sprite(), c.animal ? Picture("face_b") : Picture("face_a"));
        EXPECT_EQ(m->eyeBallSwitchable->sprite(), Picture("eyes_b"));
    }
}

TEST_F(RandomLookTest, NewbornsAndPetsDrawTheirOwnParts) {
    NewBornMannequin* baby = MakeBaby<NewBornMannequin>(CharacterType::NewBorn);
    AnimalNewBornMannequin* cub = MakeBaby<AnimalNewBornMannequin>(CharacterType::AnimalNewBorn);
    baby->faceSwitchable->SetSprite(Picture("face_a"));
    cub->faceSwitchable->SetSprite(Picture("face_a"));
    int babyHats = 0;
    for (int i = 0; i < 200; ++i) {
        baby->ApplyRandomAssets(&babyCatalogue);
        // The cub draws from the babies' catalogue too, so the same face list must be ignored by
        // the baby and used by the cub.
        cub->ApplyRandomAssets(&babyCatalogue);
        babyHats += baby->headWear->sprite() ? 1 : 0;
        ASSERT_NE(baby->skinColor, lastTone);
    }
    EXPECT_NEAR(babyHats, 100, 35);
    EXPECT_EQ(baby->faceSwitchable->sprite(), Picture("face_a"));
    EXPECT_EQ(cub->faceSwitchable->sprite(), Picture("face_b"));

    PetMannequin* pet = MakePet();
    pet->ApplyRandomAssets(&petCatalogue);
    EXPECT_EQ(pet->faceSwitchable->sprite(), Picture("face_b"));
    EXPECT_EQ(pet->eyebrowSwitchable->color, engine::Color(0.4f, 0.2f, 0.1f, 1.0f));
    // A catalogue missing whole categories leaves those parts alone.
    pet->tailSwitchable->SetSprite(Picture("tail"));
    // The tail was set after the first draw, so a second one is needed to show that a catalogue
    // without tails does not clear it.
    pet->ApplyRandomAssets(&petCatalogue);
    EXPECT_EQ(pet->tailSwitchable->sprite(), Picture("tail"));
}

} // namespace
} // namespace wobo::test
