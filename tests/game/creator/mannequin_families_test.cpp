/*
 * Tests how figures of the different families take catalogue records, show them and write them
 * into their saved JSON. A case applies records by category, checks the sprites or colours on the
 * figure, then inspects the node from GetCustomizableData or rebuilds a fresh figure from it and
 * checks again. The figures, GUIDs and pictures come from the CreatorTest fixture. The folder for
 * custom characters is static state of the scene class, so the newborn and pet cases set it before
 * they make a figure.
 */
#include "engine/base/Log.h"
#include "game/characters/looks/LookColor.h"
#include "tests/game/creator/CreatorTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// Adds the round trip to the shared fixture. It works for each family because it needs no more
// than GetCustomizableData, SetCustomizableData and Init.
class MannequinFamiliesTest : public CreatorTest {
protected:
    // What a figure writes, read back by a fresh one of the same kind.
    template <class T> T* Reload(T* figure, T* fresh) {
        // The template GUID travels beside the node, in templateGuid, while a saved file holds it
        // under PrefabGuid, so it is copied in before reading. Going through text and back means
        // the fresh figure gets what a file could hold, not the objects of the first figure.
        CustomizableData data = figure->GetCustomizableData();
        data.node["PrefabGuid"] = data.templateGuid;
        fresh->SetCustomizableData(data.customGuid, engine::ParseJson(engine::DumpJson(data.node)).value());
        // Init runs once the data is in, so the checks see the figure as it stands after starting,
        // not just as the reader left it.
        fresh->Init();
        return fresh;
    }
};

TEST_F(MannequinFamiliesTest, NewbornsKeepOnlyTheirOwnPartsAndAnimalNewbornsWearBothEars) {
    // Must come before the figures are asked for their data: a figure with no key of its own
    // builds one from this folder, which the customGuid check below relies on.
    CharacterCreatorInteractiveSystem::SetCustomCharacterPath("CustomnewBornCharacters/");
    EarAsset ear;
    ear.earGuid = guids.at("ear");
    HornAsset horn;
    horn.hornGuid = guids.at("horn");
    NewBornBodyAsset romper;
    romper.bodyGuid = guids.at("baby_body");

    NewBornMannequin* baby = MakeBaby<NewBornMannequin>(CharacterType::NewBorn);
    // The cub further down accepts these same two records, so the refusal here comes from the kind
    // of figure and not from a faulty record.
    EXPECT_FALSE(baby->ApplyWearableAsset(&ear, CCItemCategoryType::Ear));
    EXPECT_FALSE(baby->ApplyWearableAsset(&horn, CCItemCategoryType::Horn));
    EXPECT_TRUE(baby->ApplyWearableAsset(&romper, CCItemCategoryType::NewBornBody));
    const CustomizableData data = baby->GetCustomizableData();
    // rfind with a start of 0 can match at the front alone, so a result of 0 means "starts with
    // this folder"; the rest of the key is generated and is not compared.
    EXPECT_EQ(data.customGuid.rfind("CustomnewBornCharacters/", 0), 0u);
    // Keys are compared as an ordered list: an extra, missing or moved member fails, so no
    // earHandler or hornHandler may appear for a baby, not even as null.
    EXPECT_EQ(Keys(data.node["wearables"]), (std::vector<std::string>{"headWear"}));
    EXPECT_EQ(Keys(data.node["skin"]),
              (std::vector<std::string>{"hairHandler", "eyeHandler", "mouthHandler", "noseHandler", "faceHandler",
                                        "eyebrowHandler", "bodyColorHandler", "bodyHandler"}));
    EXPECT_EQ(data.node["skin"]["bodyHandler"], (engine::Json{{"body", guids.at("baby_body")}}));

    AnimalNewBornMannequin* cub = MakeBaby<AnimalNewBornMannequin>(CharacterType::AnimalNewBorn);
    EXPECT_TRUE(cub->ApplyWearableAsset(&ear, CCItemCategoryType::Ear));
    EXPECT_TRUE(cub->ApplyWearableAsset(&horn, CCItemCategoryType::Horn));
    AnimalNewBornMannequin* again = Reload(cub, MakeBaby<AnimalNewBornMannequin>(CharacterType::AnimalNewBorn));
    // One record with one GUID has to fill two renderers, left and right, and do so again after
    // reading.
    EXPECT_EQ(again->lEarSwitchable->sprite(), Picture("ear"));
    EXPECT_EQ(again->rEarSwitchable->sprite(), Picture("ear"));
    EXPECT_EQ(again->hornSwitchable->sprite(), Picture("horn"));
    EXPECT_EQ(
        Keys(again->GetCustomizableData().node["skin"]),
        (std::vector<std::string>{"hairHandler", "eyeHandler", "mouthHandler", "noseHandler", "faceHandler",
                                  "earHandler", "hornHandler", "eyebrowHandler", "bodyColorHandler", "bodyHandler"}));
}

// The sitting body has no renderer checked here: the figure shows the idle picture and carries the
// sitting one as a GUID, so losing it would not be visible until the file is compared.
TEST_F(MannequinFamiliesTest, APetKeepsItsSittingBodyAndWritesNoEyeAsNull) {
    CharacterCreatorInteractiveSystem::SetCustomCharacterPath("CustomPetCharacters/");
    PetMannequin* pet = MakePet();
    PetBodyAsset body;
    body.bodyIdleGuid = guids.at("pet_idle");
    body.bodySitGuid = guids.at("pet_sit");
    // One leg of the three is set, so the written node shows both a filled leg and the null that
    // an unset one leaves.
    body.leftBackLegGuid = guids.at("pet_leg_a");
    ASSERT_TRUE(pet->ApplyWearableAsset(&body, CCItemCategoryType::PetBody));
    ScarfAsset scarf;
    // The word "none" in place of a GUID is a valid choice: the record is accepted and the
    // renderer is emptied.
    scarf.scarfGuid = "none";
    ASSERT_TRUE(pet->ApplyWearableAsset(&scarf, CCItemCategoryType::Scarf));
    EXPECT_EQ(pet->neckWear->sprite(), nullptr);
    const engine::Json skin = pet->GetCustomizableData().node["skin"];
    // With no eye chosen the whole handler is null. The body differs: it was chosen, so its object
    // exists and the two unset legs are null members inside it.
    EXPECT_TRUE(skin["eyeHandler"].is_null());
    EXPECT_EQ(skin["bodyHandler"], (engine::Json{{"idle", guids.at("pet_idle")},
                                                 {"sit", guids.at("pet_sit")},
                                                 {"lBackLeg", guids.at("pet_leg_a")},
                                                 {"lForeLeg", nullptr},
                                                 {"rForeLeg", nullptr}}));
    EXPECT_EQ(pet->bodySwitchable->sprite(), Picture("pet_idle"));

    // A saved scarf of "none" leaves the template's scarf; the sitting body is read back unchanged.
    PetMannequin* fresh = MakePet();
    // A scarf is put on before reading, because on a bare neck "left alone" and "taken off" would
    // look the same.
    fresh->neckWear->SetSprite(Picture("scarf"));
    PetMannequin* again = Reload(pet, fresh);
    EXPECT_EQ(again->neckWear->sprite(), Picture("scarf"));
    EXPECT_EQ(again->bodySitGuid, guids.at("pet_sit"));
    EXPECT_EQ(again->bodySwitchable->sprite(), Picture("pet_idle"));

    // Only eyebrows take a colour.
    ColorAsset blue;
    blue.color = engine::Color(0, 0, 1, 1);
    EXPECT_FALSE(again->ApplyColorAsset(&blue, CCItemCategoryType::Hair));
    EXPECT_FALSE(again->ApplyColorAsset(&blue, CCItemCategoryType::Face));
    EXPECT_TRUE(again->ApplyColorAsset(&blue, CCItemCategoryType::Eyebrows));
    EXPECT_EQ(again->eyebrowSwitchable->color, blue.color);
}

TEST_F(MannequinFamiliesTest, AnAnimalsDrapeAndTrousersExcludeEachOtherAndItsFaceTintIsKeptWithItsFace) {
    // For an animal the last one applied wins, in both directions: the drape empties the legs and
    // lower body here, and trousers empty the drape on the reloaded figure below.
    AnimalMannequin* fox = MakeAnimal();
    fox->SetCustomizedGuid("CustomCharacters/SLOT_0");
    PantAsset trousers;
    trousers.rightLegGuid = guids.at("leg_r");
    trousers.leftLegGuid = guids.at("leg_l");
    trousers.lowerBodyGuid = guids.at("lower");
    DrapeAsset drape;
    drape.drapeGuid = guids.at("drape");
    ASSERT_TRUE(fox->ApplyWearableAsset(&trousers, CCItemCategoryType::Pant));
    ASSERT_TRUE(fox->ApplyWearableAsset(&drape, CCItemCategoryType::Drapery));
    EXPECT_EQ(fox->drapeSwitchable->sprite(), Picture("drape"));
    EXPECT_EQ(fox->lLegSwitchable->sprite(), nullptr);
    EXPECT_EQ(fox->lowerBodySwitchable->sprite(), nullptr);
    ColorAsset orange;
    // Green is a whole number of 255ths, so it comes back exactly from two hex digits: 128 is
    // written as 80. A plain 0.5 would be 127.5 and the equality after the reload would fail.
    orange.color = engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
    // A tint on a face never chosen is not kept.
    ASSERT_TRUE(fox->ApplyColorAsset(&orange, CCItemCategoryType::Face));
    EXPECT_TRUE(fox->GetCustomizableData().node["skin"]["faceHandler"].is_null());
    FaceAsset face;
    face.faceGuid = guids.at("face_a");
    // The tint was given before this face. It is still on the reloaded figure, so choosing a face
    // must not reset the colour.
    ASSERT_TRUE(fox->ApplyWearableAsset(&face, CCItemCategoryType::Face));

    AnimalMannequin* again = Reload(fox, MakeAnimal());
    EXPECT_EQ(again->drapeSwitchable->sprite(), Picture("drape"));
    EXPECT_EQ(again->lLegSwitchable->sprite(), nullptr);
    EXPECT_EQ(again->faceSwitchable->color, orange.color);
    ASSERT_TRUE(again->ApplyWearableAsset(&trousers, CCItemCategoryType::Pant));
    EXPECT_EQ(again->drapeSwitchable->sprite(), nullptr);
    EXPECT_EQ(again->lLegSwitchable->sprite(), Picture("leg_l"));

    // A person's drape leaves the trousers on.
    CharacterMannequin* person = MakePerson();
    // Same records and order as for the fox, with another result: on a person the drape is added
    // over the trousers.
    ASSERT_TRUE(person->ApplyWearableAsset(&trousers, CCItemCategoryType::Pant));
    ASSERT_TRUE(person->ApplyWearableAsset(&drape, CCItemCategoryType::Drapery));
    EXPECT_EQ(person->lLegSwitchable->sprite(), Picture("leg_l"));
    EXPECT_EQ(person->drapeSwitchable->sprite(), Picture("drape"));
}

TEST_F(MannequinFamiliesTest, ARecordOfTheWrongClassOrCategoryChangesNothing) {
    HairAsset hair;
    // A GUID is filled in so that wrongly accepting the record would show in the saved node.
    hair.foreHairGuid = guids.at("hair_front");
    ColorAsset colour;
    struct Case {
        IMannequin* figure;
        WearableAsset* record;
        CCItemCategoryType category;
    };
    CharacterMannequin* person = MakePerson();
    PetMannequin* pet = MakePet();
    NewBornMannequin* baby = MakeBaby<NewBornMannequin>(CharacterType::NewBorn);
    // The cases in turn: hair offered as a face, a colour offered as hair, no record at all, and
    // then hair in a category that the pet, the baby or the person refuses.
    for (const Case& c :
         {Case{person, &hair, CCItemCategoryType::Face}, Case{person, &colour, CCItemCategoryType::Hair},
          Case{person, nullptr, CCItemCategoryType::Hair}, Case{pet, &hair, CCItemCategoryType::Hair},
          Case{baby, &hair, CCItemCategoryType::Beard}, Case{person, &hair, CCItemCategoryType::Tail}}) {
        // Comparing the whole text catches a change in whichever member it happens. It also
        // requires that asking twice for the data of an untouched figure gives the same node.
        const std::string before = engine::DumpJson(c.figure->GetCustomizableData().node);
        EXPECT_FALSE(c.figure->ApplyWearableAsset(c.record, c.category)) << static_cast<int>(c.category);
        EXPECT_EQ(engine::DumpJson(c.figure->GetCustomizableData().node), before);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot take HairAsset as a Face item"));
    // The reverse mix-up: a hair record is no colour, although the category itself would take one.
    EXPECT_FALSE(person->ApplyColorAsset(&hair, CCItemCategoryType::Hair));
}

TEST_F(MannequinFamiliesTest, TheReportNamesEveryPartAndSaysNoneForAnEmptyOne) {
    CharacterMannequin* person = MakePerson(CharacterType::Toddler);
    person->shirtSwitchable->SetSprite(Picture("torso"));
    // Drops what making and dressing the figure logged, so the count below covers this one report.
    log.Clear();
    person->SendAnalyticsEvents();
    std::vector<std::string> events;
    for (const auto& entry : log.entries())
        if (entry.message.rfind("Analytics event: Character_Creator (", 0) == 0)
            events.push_back(entry.message);
    // Shirt, the dress name, face colour, eyes, mouth, eyebrows, nose and hair: empty ones say "none".
    ASSERT_EQ(events.size(), 8u);
    // A value is the name of the part's picture, an underscore and the character type: "torso" on
    // a toddler gives torso_Toddler.
    EXPECT_NE(events[0].find("Category_01=torso_Toddler"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("Category_04=none_Toddler"), std::string::npos) << events[1];
    EXPECT_NE(events[2].find("Category_08=RGBA(1.000, 1.000, 1.000, 1.000)_Toddler"), std::string::npos) << events[2];
    EXPECT_NE(events[3].find("Category_09=none_Toddler"), std::string::npos) << events[3];
    // Hair reports its picture and its colour in one value, so a head without hair gives "none"
    // followed by the colour.
    EXPECT_NE(events[7].find("Category_13=none_RGBA(1.000, 1.000, 1.000, 1.000)_Toddler"), std::string::npos)
        << events[7];
}

TEST_F(MannequinFamiliesTest, ASavedPetComesBackThroughTheCoresLoaderOnItsTemplate) {
    CharacterCreatorInteractiveSystem::SetCustomCharacterPath("CustomPetCharacters/");
    PetMannequin* pet = MakePet();
    pet->mannequinGuid = guids.at("Mannequin");
    pet->SetCustomizedGuid("CustomPetCharacters/SLOT_0");
    TailAsset tail;
    tail.tailGuid = guids.at("tail");
    ASSERT_TRUE(pet->ApplyWearableAsset(&tail, CCItemCategoryType::Tail));
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(pet));
    // The loader gets the slot key alone, so the kind of figure, its template and its tail all
    // have to be found through the stored file.
    PetMannequin* loaded = AssetLoader::LoadMannequinByGuid<PetMannequin>("CustomPetCharacters/SLOT_0");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CustomizedGuid(), "CustomPetCharacters/SLOT_0");
    EXPECT_EQ(loaded->characterType, CharacterType::Pet);
    EXPECT_EQ(loaded->tailSwitchable->sprite(), Picture("tail"));
    EXPECT_EQ(loaded->prefabGuid, "0123456789abcdef0123456789abcdef");
}

} // namespace
} // namespace wobo::test
