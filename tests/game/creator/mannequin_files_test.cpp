/*
 * Checks what is stored for a custom character and what a figure makes of a stored file, a
 * malformed one included. A person is spread over two files: the slot file with looks, wearables
 * and template GUIDs, and a clothes file under BodyWear/ that the slot file names by path. Cases
 * fill figures through SetCustomizableData or the Apply calls, save them with SaveCustomizable and
 * read the JSON back from storage. The last cases cover how CustomCharacterFiles lists, numbers
 * and moves slots.
 */
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "game/characters/looks/LookColor.h"
#include "game/characters/wear/BodyWear.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/creator/mannequins/CustomCharacterFiles.h"
#include "tests/game/creator/CreatorTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wobo::test {
namespace {

// Holds ready-made records for the items the cases put on. GoogleTest builds a new fixture object
// for each test, so a case may change a record without affecting the next.
class MannequinFilesTest : public CreatorTest {
protected:
    FaceAsset face;
    EyeAsset eyes;
    HairAsset hair;
    ShirtAsset shirt;
    PantAsset trousers;
    DrapeAsset drape;
    FootWearAsset shoes;
    HeadWearAsset hat;
    EyeWearAsset noGlasses;
    ColorAsset brown;
    ColorAsset skin;

    void SetUp() override {
        // The base goes first, since guids.at throws for a name that has not been registered yet.
        CreatorTest::SetUp();
        face.faceGuid = guids.at("face_a");
        eyes.eyeBallGuid = guids.at("eyes_a");
        hair.backHairGuid = guids.at("hair_back");
        hair.foreHairGuid = guids.at("hair_front");
        shirt.shirtGuid = guids.at("torso");
        shirt.rightHandGuid = guids.at("sleeve_r");
        shirt.leftHandGuid = guids.at("sleeve_l");
        shirt.foldedGuid = guids.at("folded");
        trousers.rightLegGuid = guids.at("leg_r");
        trousers.leftLegGuid = guids.at("leg_l");
        trousers.lowerBodyGuid = guids.at("lower");
        drape.drapeGuid = guids.at("drape");
        shoes.footWearGuid = guids.at("Shoes");
        shoes.leftFootGuid = guids.at("shoe_l");
        shoes.rightFootGuid = guids.at("shoe_r");
        hat.headWearGuid = guids.at("Hat");
        // "none" stands where a GUID would. Choosing this record means wearing no glasses, which
        // is saved differently from never having chosen any.
        noGlasses.eyeWearGuid = "none";
        brown.color = engine::Color(0.4f, 0.25f, 0.1f, 1.0f);
        skin.color = engine::Color(0.85f, 0.65f, 0.45f, 1.0f);
    }

    // Clothes as a room puts them on: the in-room template a body-wear file names.
    std::vector<std::pair<std::string, std::string>> ExtraFiles() override {
        // The root needs a BodyWear component, because a later case loads the saved clothes as a
        // BodyWear through this template.
        return {{"Clothes.template.json",
                 R"({"root": {"name": "Clothes", "components": [
                     {"type": "BoxCollider2D", "fields": {"size": [1.0, 0.8]}},
                     {"type": "BodyWear", "fields": {"prefabGuid": "{Clothes}"}},
                     {"type": "SpriteRenderer", "fields": {"sprite": "{folded}"}}]}})"}};
    }

    // ASSERT_TRUE leaves just this helper when a write fails; the test is marked as failed but
    // runs on.
    void WriteStored(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(StorageManager::Write(relative, text));
    }

    // Writes with the plain file system instead of StorageManager, so that a file can lie outside
    // the storage folder.
    static void WriteOutside(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(MannequinFilesTest, APersonIsWrittenAndReadBackIntoTheSameLook) {
    CharacterMannequin* leo = MakePerson();
    // Names the template for the clothes file. A figure with no such template writes no clothes at
    // all, as the last part of the clothes-template case shows.
    leo->bodyWearPrefabGuid = "b0d1e5b0d1e5b0d1e5b0d1e5b0d1e5b0";
    leo->SetCustomizedGuid("CustomAdultCharacters/SLOT_0");
    EXPECT_TRUE(leo->ApplyWearableAsset(&face, CCItemCategoryType::Face));
    EXPECT_TRUE(leo->ApplyWearableAsset(&eyes, CCItemCategoryType::Eyes));
    // The colour is given before the hair itself. The file must still hold it, so picking a
    // hairstyle may not reset the colour.
    EXPECT_TRUE(leo->ApplyColorAsset(&brown, CCItemCategoryType::Hair));
    EXPECT_TRUE(leo->ApplyWearableAsset(&hair, CCItemCategoryType::Hair));
    EXPECT_TRUE(leo->ApplyWearableAsset(&shirt, CCItemCategoryType::Shirt));
    EXPECT_TRUE(leo->ApplyWearableAsset(&drape, CCItemCategoryType::Drapery));
    // Trousers after a drape take the drape off.
    EXPECT_TRUE(leo->ApplyWearableAsset(&trousers, CCItemCategoryType::Pant));
    EXPECT_TRUE(leo->ApplyWearableAsset(&shoes, CCItemCategoryType::Shoes));
    EXPECT_TRUE(leo->ApplyWearableAsset(&hat, CCItemCategoryType::HeadWear));
    EXPECT_TRUE(leo->ApplyWearableAsset(&noGlasses, CCItemCategoryType::EyeWear));
    EXPECT_TRUE(leo->ApplyColorAsset(&skin, CCItemCategoryType::SkinTone));
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(leo));

    const engine::Json file = ReadStored("CustomAdultCharacters/SLOT_0");
    ASSERT_TRUE(file.is_object());
    // The expected lists are in written order, so moving a member in the file fails here as well
    // as adding or dropping one.
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"wearables", "skin", "MannequinGuid", "PrefabGuid"}));
    const engine::Json& wearables = file["wearables"];
    EXPECT_EQ(Keys(wearables), (std::vector<std::string>{"headWear", "eyeWear", "footWear", "bodyWear"}));
    EXPECT_EQ(wearables["headWear"], (engine::Json{{"guid", guids.at("Hat")}}));
    // Glasses set to nothing are "none"; a beard never chosen is null.
    EXPECT_EQ(wearables["eyeWear"], (engine::Json{{"guid", "none"}}));
    EXPECT_EQ(wearables["footWear"], (engine::Json{{"guid", guids.at("Shoes")}}));
    // The path contains a generated GUID, so its form is checked and not its value.
    const std::string bodyWearPath = wearables["bodyWear"]["guid"].get<std::string>();
    EXPECT_TRUE(CustomCharacterFiles::IsBodyWearPath(bodyWearPath)) << bodyWearPath;
    const engine::Json& look = file["skin"];
    EXPECT_EQ(Keys(look),
              (std::vector<std::string>{"hairHandler", "eyeHandler", "mouthHandler", "noseHandler", "faceHandler",
                                        "eyebrowHandler", "beardHandler", "bodyColorHandler"}));
    // Parts that were not chosen keep their key with a null value, so a reader can tell "not
    // chosen" from "none".
    EXPECT_TRUE(look["beardHandler"].is_null());
    EXPECT_TRUE(look["mouthHandler"].is_null());
    EXPECT_EQ(look["hairHandler"]["foreHair"], guids.at("hair_front"));
    EXPECT_EQ(look["hairHandler"]["color"], LookColorText(brown.color));
    EXPECT_EQ(look["bodyColorHandler"]["color"], LookColorText(skin.color));
    EXPECT_EQ(file["PrefabGuid"], "0123456789abcdef0123456789abcdef");

    const engine::Json clothes = ReadStored(bodyWearPath);
    EXPECT_EQ(Keys(clothes), (std::vector<std::string>{"PreferredGuid", "RHand", "LHand", "shirt", "folded", "Drape",
                                                       "RLeg", "LLeg", "Lower", "PrefabGuid"}));
    // The clothes file repeats its own storage path, the same one the slot file points to.
    EXPECT_EQ(clothes["PreferredGuid"], bodyWearPath);
    // Putting on trousers recorded the removal of the drape as "none"; without that, a reader
    // could not know that the drape was taken off.
    EXPECT_EQ(clothes["Drape"], "none");
    EXPECT_EQ(clothes["PrefabGuid"], "b0d1e5b0d1e5b0d1e5b0d1e5b0d1e5b0");

    // A fresh figure of the same template rebuilt from the file shows the same look and writes the same
    // files again, body-wear path included.
    CharacterMannequin* again = MakePerson();
    // The key is passed beside the node, because the slot file does not contain its own path.
    again->SetCustomizableData("CustomAdultCharacters/SLOT_0", file);
    again->Init();
    EXPECT_EQ(again->shirtSwitchable->sprite(), Picture("torso"));
    EXPECT_EQ(again->lLegSwitchable->sprite(), Picture("leg_l"));
    EXPECT_EQ(again->drapeSwitchable->sprite(), nullptr);
    // The slot file holds one GUID for the pair; the left and right pictures have to be found
    // again from it.
    EXPECT_EQ(again->lShoe->sprite(), Picture("shoe_l"));
    EXPECT_EQ(again->rShoe->sprite(), Picture("shoe_r"));
    EXPECT_EQ(again->headWear->sprite(), Picture("hat"));
    EXPECT_EQ(again->eyeWear->sprite(), nullptr);
    EXPECT_EQ(again->frontHair->sprite(), Picture("hair_front"));
    EXPECT_EQ(again->faceSwitchable->sprite(), Picture("face_a"));
    // Colours are compared as text because 0.25 of 255 is 63.75, which is no whole step: the
    // colour read back differs slightly from the one applied, while both give the same text.
    EXPECT_EQ(LookColorText(again->hairColor), LookColorText(leo->frontHair->color));
    CustomizableData first = leo->GetCustomizableData();
    CustomizableData second = again->GetCustomizableData();
    EXPECT_EQ(second.customGuid, first.customGuid);
    // Comparing the dumped text makes member order count, and includes the body-wear path, so the
    // rebuilt figure must keep the path it read instead of drawing a new one.
    EXPECT_EQ(engine::DumpJson(second.node), engine::DumpJson(first.node));
    // The same clothes; members come in the order they were recorded, which reading changes.
    EXPECT_EQ(nlohmann::json::parse(engine::DumpJson(ReadStored(bodyWearPath))),
              nlohmann::json::parse(engine::DumpJson(clothes)));
}

TEST_F(MannequinFilesTest, ANewFigureSavedUnchangedWritesNullPartsAndAClothesFileOfItsOwn) {
    // The catalogue supplies the three GUIDs a new character starts from. Each has its own value,
    // so a mix-up between them would show in the files checked below.
    CharacterAssetManager catalogue;
    catalogue.mannequinGuid = "aaaabbbbccccddddaaaabbbbccccdddd";
    catalogue.basePrefabGuid = "11112222333344441111222233334444";
    catalogue.baseBodyWearGuid = "b0d1e5b0d1e5b0d1e5b0d1e5b0d1e5b0";
    CharacterMannequin* mia = MakePerson();
    // An empty object is how a new slot begins: it has a key but no content, and the catalogue
    // data given next fills in the templates.
    mia->SetCustomizableData("CustomAdultCharacters/SLOT_3", engine::Json::object());
    mia->SetMannequinData(&catalogue);
    mia->Init();
    EXPECT_EQ(mia->PreferredGuid(), "CustomAdultCharacters/SLOT_3");
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(mia));
    const engine::Json file = ReadStored("CustomAdultCharacters/SLOT_3");
    // These are null and not "none", because nothing was chosen for them.
    for (const char* slot : {"headWear", "eyeWear", "footWear"})
        EXPECT_TRUE(file["wearables"][slot].is_null()) << slot;
    const std::string path = file["wearables"]["bodyWear"]["guid"].get<std::string>();
    EXPECT_EQ(path.rfind("BodyWear/", 0), 0u);
    // The clothes file exists even without a chosen part. Unlike the looks in the slot file, unset
    // clothes are left out instead of being written as null.
    EXPECT_EQ(ReadStored(path), (engine::Json{{"PreferredGuid", path}, {"PrefabGuid", catalogue.baseBodyWearGuid}}));
    EXPECT_EQ(file["MannequinGuid"], catalogue.mannequinGuid);
    EXPECT_EQ(file["PrefabGuid"], catalogue.basePrefabGuid);

    // Without a path the figure takes the creator's folder and a new GUID.
    CharacterMannequin* unnamed = MakePerson();
    // With no key set, PreferredGuid falls back to the GUID of the figure's prefab.
    EXPECT_EQ(unnamed->PreferredGuid(), "0123456789abcdef0123456789abcdef");
    const std::string made = unnamed->GetCustomizableData().customGuid;
    EXPECT_EQ(made.rfind("CustomAdultCharacters/", 0), 0u);
    EXPECT_TRUE(engine::Guid::IsGuid(made.substr(std::string("CustomAdultCharacters/").size()))) << made;
}

TEST_F(MannequinFilesTest, ASkinColourIsAppliedOnlyWhenItParsesAndIsAtLeastHalfOpaque) {
    struct Case {
        engine::Json node;
        bool applied;
    };
    // The limit lies between the first two: alpha 80 is 128 of 255, about 0.502, and 7F is 127 of
    // 255, about 0.498. Six digits carry no alpha and count as opaque. A wrong type, a missing
    // member and a null node are ignored without an error.
    const std::vector<Case> cases = {
        {{{"color", "D9A06E80"}}, true},
        {{{"color", "D9A06E7F"}}, false},
        {{{"color", "D9A06E"}}, true},
        {{{"color", "not a colour"}}, false},
        {{{"color", 7}}, false},
        {engine::Json::object(), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        CharacterMannequin* m = MakePerson();
        const engine::Color before = m->faceSwitchable->color;
        m->SetCustomizableData("CustomAdultCharacters/SLOT_0", {{"skin", {{"bodyColorHandler", c.node}}}});
        // The alpha is taken from the face as it now stands, so the comparison covers red, green
        // and blue only.
        const engine::Color tone(0xD9 / 255.0f, 0xA0 / 255.0f, 0x6E / 255.0f, m->faceSwitchable->color.a);
        if (c.applied) {
            EXPECT_EQ(m->faceSwitchable->color, tone) << c.node.dump();
            // The tone has to reach the other skin renderers as well, or the face would differ
            // from the rest of the body.
            EXPECT_EQ(m->skinRenderers[1]->color, m->faceSwitchable->color) << c.node.dump();
        } else {
            EXPECT_EQ(m->faceSwitchable->color, before) << c.node.dump();
        }
    }
}

TEST_F(MannequinFilesTest, ClothesAreReadOnlyFromTheCreatorsOwnBodyWearFilesAndAResetDeletesNothingElse) {
    // Files a crafted character file might name: one in the storage root, one beside it outside.
    WriteStored("CharacterPalette.json", R"({"keep": true})");
    // Storage lies in a subfolder of dataDir, so this file is one step above the storage root,
    // which is where "../outside.json" leads.
    const std::filesystem::path outside = std::filesystem::path(dataDir()) / "outside.json";
    WriteOutside(outside, R"({"PrefabGuid": "x", "shirt": "y"})");
    // These are valid clothes with a real shirt. If such a file were read, the torso would appear
    // on the figure, so a bare figure shows that the path was refused and not the content.
    const std::string clothes =
        R"({"PrefabGuid": "b0d1e5b0d1e5b0d1e5b0d1e5b0d1e5b0", "shirt": ")" + guids.at("torso") + "\"}";
    WriteStored("CharacterPalette2.json", clothes);

    // Each path breaks the rule in its own way: a file in the storage root, an absolute path, a
    // step upwards, a step upwards behind the right folder, a name that is no GUID, a GUID with 13
    // digits in its last group instead of 12, and the folder in lower case.
    const std::vector<std::string> hostile = {"CharacterPalette.json",
                                              outside.string(),
                                              "../outside.json",
                                              "BodyWear/../CharacterPalette2.json",
                                              "BodyWear/not-a-guid",
                                              "BodyWear/0123e456-e89b-12d3-a456-4266141740001",
                                              "bodywear/0123e456-e89b-12d3-a456-426614174000"};
    for (const std::string& path : hostile) {
        log.Clear();
        CharacterMannequin* m = MakePerson();
        const std::string slot = "CustomAdultCharacters/SLOT_9";
        // The slot file must exist, or the check that the reset deletes it would pass without
        // proving anything.
        WriteStored(slot, "{}");
        m->SetCustomizableData(slot, {{"wearables", {{"bodyWear", {{"guid", path}}}}}});
        // The refused path is not kept on the figure. That matters for the reset below, which
        // removes the clothes file a figure holds a path to.
        EXPECT_TRUE(m->bodyWearCustomizedGuid.empty()) << path;
        EXPECT_EQ(m->shirtSwitchable->sprite(), nullptr) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "which is no body-wear file")) << path;
        m->ResetCharacter();
        EXPECT_FALSE(StorageManager::IsFileExist(slot)) << path;
        EXPECT_TRUE(StorageManager::IsFileExist("CharacterPalette.json")) << path;
        EXPECT_TRUE(StorageManager::IsFileExist("CharacterPalette2.json")) << path;
        EXPECT_TRUE(std::filesystem::exists(outside)) << path;
    }

    // The creator's own file is read, and a reset takes both files away.
    const std::string own = "BodyWear/0123e456-e89b-12d3-a456-426614174000";
    // The content is the same as in CharacterPalette2.json, so the path alone decides that it is
    // read this time.
    WriteStored(own, clothes);
    WriteStored("CustomAdultCharacters/SLOT_9", "{}");
    CharacterMannequin* m = MakePerson();
    m->SetCustomizableData("CustomAdultCharacters/SLOT_9", {{"wearables", {{"bodyWear", {{"guid", own}}}}}});
    EXPECT_EQ(m->bodyWearCustomizedGuid, own);
    EXPECT_EQ(m->shirtSwitchable->sprite(), Picture("torso"));
    m->ResetCharacter();
    EXPECT_FALSE(StorageManager::IsFileExist(own));
    EXPECT_FALSE(StorageManager::IsFileExist("CustomAdultCharacters/SLOT_9"));
}

// Two launches with one seed draw the same GUIDs: a new slot saved in the second gets clothes of its own and
// leaves the first launch's shirt where it was.
TEST_F(MannequinFilesTest, ASecondLaunchSavingANewSlotLeavesTheFirstLaunchsClothesAlone) {
    // Dresses a fresh figure in one item, saves it and returns the clothes path that the save
    // chose, as the slot file records it.
    auto save = [&](const std::string& slot, WearableAsset& clothes, CCItemCategoryType category) {
        CharacterMannequin* figure = MakePerson();
        figure->SetCustomizedGuid(slot);
        EXPECT_TRUE(figure->ApplyWearableAsset(&clothes, category));
        EXPECT_TRUE(CustomAssetManager::SaveCustomizable(figure));
        return ReadStored(slot)["wearables"]["bodyWear"]["guid"].get<std::string>();
    };
    const std::string first = save("CustomAdultCharacters/SLOT_0", shirt, CCItemCategoryType::Shirt);
    // The exact text is kept before the second launch, so that even a rewrite with equal meaning
    // would be noticed.
    const std::optional<std::string> firstClothes = StorageManager::ReadNow(first);
    ASSERT_TRUE(firstClothes);

    // Starts again with the files still on disk. As the draw repeats, the second save meets a path
    // that is already taken and has to end up with another one.
    Launch();
    const std::string second = save("CustomAdultCharacters/SLOT_1", drape, CCItemCategoryType::Drapery);
    EXPECT_NE(second, first);
    EXPECT_TRUE(CustomCharacterFiles::IsBodyWearPath(second)) << second;
    EXPECT_EQ(StorageManager::ReadNow(first), firstClothes);
    EXPECT_EQ(ReadStored(first)["shirt"], guids.at("torso"));
    EXPECT_EQ(ReadStored(second)["Drape"], guids.at("drape"));
}

// A figure whose clothes path is refused or whose clothes file is missing or names no template still saves
// clothes a room can put on: its own clothes template, at the path it had where that path was good.
TEST_F(MannequinFilesTest, ClothesFromNoUsableFileAreSavedWithTheFiguresOwnTemplate) {
    const std::string own = guids.at("Clothes");
    const std::string good = "BodyWear/0123e456-e89b-12d3-a456-426614174000";
    const std::string torso = guids.at("torso");
    struct Case {
        std::string name;
        std::string path;                       // the slot's clothes path
        std::optional<std::string> clothesFile; // what lies there
        bool keepsPath;
        std::string shirt; // the shirt saved
    };
    // The refused path gets a new path and no shirt. The missing file keeps its path, so the save
    // creates it there. The last two files can be read, so their shirt survives, and just the
    // absent or empty template is filled in.
    const std::vector<Case> cases = {
        {"refused path", "Clothes/shirt", std::nullopt, false, ""},
        {"missing file", good, std::nullopt, true, ""},
        {"no template", good, R"({"shirt": ")" + torso + "\"}", true, torso},
        {"empty template", good, R"({"PrefabGuid": "", "shirt": ")" + torso + "\"}", true, torso},
    };
    for (const Case& c : cases) {
        const std::string slot = "CustomAdultCharacters/SLOT_2";
        // Three of the cases share this path, so whatever lies there is removed before the case
        // sets up its own file.
        StorageManager::Delete(good);
        if (c.clothesFile)
            WriteStored(good, *c.clothesFile);
        WriteStored(slot, engine::DumpJson(engine::Json{{"wearables", {{"bodyWear", {{"guid", c.path}}}}}}));
        CharacterMannequin* figure = MakePerson();
        // Set before the slot is read. An empty PrefabGuid in the clothes file must not replace
        // it, or the clothes saved below would name no template.
        figure->bodyWearPrefabGuid = own; // a template the room below can load
        figure->SetCustomizableData(slot, ReadStored(slot));
        ASSERT_TRUE(CustomAssetManager::SaveCustomizable(figure)) << c.name;

        // Read from the saved slot and not assumed, since the refused path has been replaced by a
        // generated one.
        const std::string saved = ReadStored(slot)["wearables"]["bodyWear"]["guid"].get<std::string>();
        if (c.keepsPath) {
            EXPECT_EQ(saved, good) << c.name;
        } else {
            EXPECT_TRUE(CustomCharacterFiles::IsBodyWearPath(saved)) << c.name << ": " << saved;
        }
        const engine::Json clothes = ReadStored(saved);
        EXPECT_EQ(clothes["PrefabGuid"], own) << c.name;
        if (!c.shirt.empty()) {
            EXPECT_EQ(clothes["shirt"], c.shirt) << c.name;
        }

        // The next launch's room puts those clothes on.
        Launch();
        // This takes the route of a room: the saved path alone has to lead to the template and the
        // recorded shirt.
        BodyWear* worn = CustomAssetManager::LoadCustomAsset<BodyWear>(saved, false);
        ASSERT_NE(worn, nullptr) << c.name;
        EXPECT_EQ(worn->CustomizedGuid(), saved) << c.name;
        if (!c.shirt.empty()) {
            EXPECT_EQ(worn->shirt.guid, c.shirt) << c.name;
        }
        // In the refused case the clothes lie at a new path, which the deletion at the start of
        // the loop would not reach.
        StorageManager::Delete(saved);
    }

    // Without any clothes template nothing is written that no room could use, and an earlier file stays.
    WriteStored(good, R"({"PrefabGuid": "", "shirt": "mine"})");
    WriteStored("CustomAdultCharacters/SLOT_3",
                engine::DumpJson(engine::Json{{"wearables", {{"bodyWear", {{"guid", good}}}}}}));
    CharacterMannequin* bare = MakePerson();
    // Takes away the figure's fallback, so neither the file nor the figure can name a template.
    bare->bodyWearPrefabGuid.clear();
    bare->SetCustomizableData("CustomAdultCharacters/SLOT_3", ReadStored("CustomAdultCharacters/SLOT_3"));
    log.Clear();
    // Saving still succeeds: missing clothes are a warning and do not stop the slot file from
    // being written.
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(bare));
    // The stored text keeps its empty PrefabGuid and has no PreferredGuid, which shows that the
    // save did not rewrite it.
    EXPECT_EQ(ReadStored(good), (engine::Json{{"PrefabGuid", ""}, {"shirt", "mine"}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no clothes template"));
}

TEST_F(MannequinFilesTest, AMalformedFileLeavesEveryFamilyWithItsTemplatesLook) {
    // All three parse as JSON and are wrong in shape only, each one level deeper: an array as the
    // root, then plain values where objects belong, then objects whose members have the wrong
    // types.
    const std::vector<std::string> files = {
        R"([1, 2, 3])",
        R"({"wearables": 5, "skin": "none", "MannequinGuid": 7, "PrefabGuid": null})",
        R"({"wearables": {"headWear": [1], "eyeWear": {"guid": 3}, "footWear": "x", "bodyWear": {"guid": {}}},
            "skin": {"hairHandler": 1, "mouthHandler": {"mouth": 9}, "bodyColorHandler": {"color": null},
                     "eyebrowHandler": {"eyebrow": "none", "color": "ZZZZZZZZ"}, "bodyHandler": {"idle": []},
                     "earHandler": [], "tailHandler": {"tail": true}}})",
    };
    for (const std::string& text : files) {
        const engine::Json node = engine::ParseJson(text).value();
        CharacterMannequin* person = MakePerson();
        AnimalMannequin* animal = MakeAnimal();
        NewBornMannequin* baby = MakeBaby<NewBornMannequin>(CharacterType::NewBorn);
        AnimalNewBornMannequin* cub = MakeBaby<AnimalNewBornMannequin>(CharacterType::AnimalNewBorn);
        PetMannequin* pet = MakePet();
        // The vector type is spelled out because a braced list of different pointer types has no
        // common type the loop could deduce.
        for (IMannequin* figure : std::vector<IMannequin*>{person, animal, baby, cub, pet}) {
            figure->SetCustomizableData("CustomAdultCharacters/SLOT_1", node);
            figure->Init();
            const CustomizableData data = figure->GetCustomizableData();
            // The key came in as an argument, so a damaged file does not cost the figure its slot.
            EXPECT_EQ(data.customGuid, "CustomAdultCharacters/SLOT_1") << text;
            EXPECT_TRUE(data.node["skin"].is_object()) << text;
        }
        CharacterMannequin* fresh = MakePerson();
        // Gives the figure a mouth to lose: the bad mouth entry, a number, has to leave it in
        // place instead of clearing it.
        fresh->mouthSwitchable->SetSprite(Picture("mouth_a"));
        fresh->SetCustomizableData("CustomAdultCharacters/SLOT_1", node);
        EXPECT_EQ(fresh->mouthSwitchable->sprite(), Picture("mouth_a")) << text;
        EXPECT_EQ(fresh->faceSwitchable->color, engine::Color::white()) << text;
        EXPECT_TRUE(fresh->bodyWearCustomizedGuid.empty()) << text;
    }
}

TEST_F(MannequinFilesTest, SlotsAreListedByNumberAndCappedAtTheGridsFifty) {
    const std::string folder = "CustomPetCharacters/";
    // Writes 51 files, SLOT_0 to SLOT_50, one more than the grid holds.
    for (int n = 0; n <= 50; ++n)
        WriteStored(folder + "SLOT_" + std::to_string(n), "{}");
    // Neither of these is a slot name. The warning must therefore say 51, although 53 files lie in
    // the folder.
    WriteStored(folder + "SLOT_7.corrupt", "{}");
    WriteStored(folder + "notes.json", "{}");
    log.Clear();
    // The order is by number. Sorted as text, SLOT_10 would come before SLOT_2 and the checks
    // below would fail from the third entry on.
    const std::vector<std::string> slots = CustomCharacterFiles::SlotFiles(folder);
    ASSERT_EQ(slots.size(), 50u);
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(slots[static_cast<size_t>(n)], folder + "SLOT_" + std::to_string(n));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds 51 characters"));
    // The 51st stays on disk, untouched.
    EXPECT_TRUE(StorageManager::IsFileExist(folder + "SLOT_50"));
    // A folder that was not written to gives an empty list, not an error.
    EXPECT_TRUE(CustomCharacterFiles::SlotFiles("CustomToddlerCharacters/").empty());
}

TEST_F(MannequinFilesTest, ANewSlotTakesTheLowestFreeNumber) {
    struct Case {
        std::vector<int> present;
        std::vector<std::string> others;
        std::string expected;
    };
    // The number is the first gap counted from 0: with 0 and 2 present it is 1, with 1 and 2 it is
    // 0, and without a gap it follows the highest. In the last case six files lie in the folder,
    // but two have no slot name, so the answer is 4.
    const std::vector<Case> cases = {
        {{}, {}, "SLOT_0"},
        {{0, 1, 2}, {}, "SLOT_3"},
        {{0, 2}, {}, "SLOT_1"},
        {{1, 2}, {}, "SLOT_0"},
        {{0, 1, 2, 3}, {"SLOT_1.corrupt", "readme"}, "SLOT_4"},
    };
    int run = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so files of an earlier one cannot take a number.
        const std::string folder = "CustomToddlerCharacters" + std::to_string(run++) + "/";
        for (int n : c.present)
            WriteStored(folder + "SLOT_" + std::to_string(n), "{}");
        for (const std::string& other : c.others)
            WriteStored(folder + other, "{}");
        EXPECT_EQ(CustomCharacterFiles::NewSlotGuid(folder), folder + c.expected);
        // The game core has its own function for this, and both must give the same answer for one
        // folder, or the two would disagree about where the next character goes.
        EXPECT_EQ(CustomAssetPaths::NextSlotGuid(folder), folder + c.expected);
    }
}

TEST_F(MannequinFilesTest, AFigureCarriedIntoAnotherTypeIsKeptInThatTypesFolder) {
    WriteStored("CustomPetCharacters/SLOT_0", "{}");
    struct Case {
        std::string key;
        std::string folder;
        std::string expected;
    };
    // A key already in the folder stays, even though its file exists. Otherwise the old number is
    // dropped and the lowest free one in the target is taken: SLOT_4 becomes SLOT_1, because pet 0
    // is on disk. A key in a subfolder does not count as being in the folder, and an empty key
    // stays empty.
    const std::vector<Case> cases = {
        {"CustomAdultCharacters/SLOT_4", "CustomPetCharacters/", "CustomPetCharacters/SLOT_1"},
        {"CustomPetCharacters/SLOT_0", "CustomPetCharacters/", "CustomPetCharacters/SLOT_0"},
        {"CustomnewBornCharacters/SLOT_0", "CustomAdultCharacters/", "CustomAdultCharacters/SLOT_0"},
        {"CustomAdultCharacters/x/SLOT_0", "CustomAdultCharacters/", "CustomAdultCharacters/SLOT_0"},
        {"", "CustomPetCharacters/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomCharacterFiles::KeyForFolder(c.key, c.folder), c.expected) << c.key;

    // Saved under its new key, the pet is one of the pet grid's slots.
    PetMannequin* pet = MakePet();
    // Asking for a key reserves nothing on disk, so this gives SLOT_1 again, as in the first case
    // above, until the save writes the file.
    pet->SetCustomizedGuid(CustomCharacterFiles::KeyForFolder("CustomAdultCharacters/SLOT_4", "CustomPetCharacters/"));
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(pet));
    EXPECT_EQ(CustomCharacterFiles::SlotFiles("CustomPetCharacters/"),
              (std::vector<std::string>{"CustomPetCharacters/SLOT_0", "CustomPetCharacters/SLOT_1"}));
    // The old adult key was used for the calculation only; nothing may have been written under it.
    EXPECT_TRUE(CustomCharacterFiles::SlotFiles("CustomAdultCharacters/").empty());
}

} // namespace
} // namespace wobo::test
