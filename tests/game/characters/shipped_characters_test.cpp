/*
 * Loads the game's own packaged characters and checks them in a room built in code and against the
 * creator's catalogues. The first test follows worn things from a drop on the head into a saved
 * record and onto a fresh character. The second dresses a creator mannequin, saves it under a new
 * key, loads that key as a person and compares the two part by part. The third walks the bundle's
 * manifest and looks up the starting clothes of the people in it. They depend on the fixture
 * having loaded the packages before the room is made.
 */
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/PregnantCharacter.h"
#include "game/characters/wear/BodyWear.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/characters/wear/HeadWear.h"
#include "game/characters/wear/SmallWear.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/characters/wear/WearableAssets.h"
#include "game/creator/mannequins/AnimalMannequin.h"
#include "game/creator/mannequins/CharacterMannequin.h"
#include "game/creator/mannequins/CustomCharacterFiles.h"
#include "tests/game/world/WorldTest.h"

#include "tests/game/PackagedCharacters.h"
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

// A room built in code around the game's own characters and the creator's catalogues.
class ShippedCharacterTest : public WorldTest {
protected:
    // HeadlessEngine::SetUp is called in place of the one of WorldTest, so the packages can be
    // loaded between starting the engine and making the room. Source content is chosen before the
    // engine starts.
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        ASSERT_TRUE(LoadPackagedCharacters([this](int frames) { Step(frames); }));
        MakeRoom();
        LoadRoom();
        Step(2);
    }

    // A copy of a template standing in the room at the point.
    template <class T> T* Place(const std::string& path, engine::Vector3 at) {
        // The loaded object is the template and must stay untouched, so a copy is made and
        // changed. The copy is named after the template, switched on and put in place before
        // SetISystem, so the room gets it where it should stand. A missing template fails the test
        // and returns null; EXPECT is used because ASSERT works only in functions returning void.
        T* found = AssetLoader::LoadAssetByPath<T>(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found)
            return nullptr;
        engine::GameObject* made = engine::Instantiate(*found->gameObject(), root->transform());
        made->SetName(found->gameObject()->name());
        made->SetActive(true);
        T* object = made->GetComponent<T>();
        object->transform()->SetPosition(at);
        object->SetISystem(room);
        return object;
    }

    // Let go where its middle is over the point, as a finger lets go of it there.
    void LetGo(IObject* object, engine::Vector3 over) {
        // The object keeps its own depth and moves only in x and y. Half a second then passes, so
        // it can settle where it is worn.
        object->SetPosition({over.x, over.y, object->Position().z});
        object->OnReleased();
        Step(30);
    }

    static engine::Vector3 AnchorPoint(const WearAnchor& anchor) {
        engine::SpriteRenderer* r = anchor.Get();
        return r ? r->transform()->position() : engine::Vector3{};
    }
};

// A hat, a pacifier and glasses let go over a baby and a pet are worn where they belong, and come back there
// with the character's record.
TEST_F(ShippedCharacterTest, BabiesAndPetsWearHatsPacifiersAndGlassesOnTheirHeadsAndKeepThem) {
    BabyCharacter* baby = Place<BabyCharacter>("Babies/Bea.template.json", {0.0f, -3.5f, 5.0f});
    PetBehaviouir* pet = Place<PetBehaviouir>("Pets/Rex.template.json", {6.0f, -3.5f, 5.0f});
    ASSERT_TRUE(baby && pet);
    Step(5);
    // Baby and pet are held by the base class they share. The anchor points into the live wearer's
    // handler, so a case must not be used after its wearer is destroyed.
    struct Worn {
        const char* what;
        const char* path;
        PaletteObject* wearer;
        const WearAnchor* anchor;
    };
    const Worn cases[] = {
        {"a pacifier on the baby", "Pacifier.template.json", baby, &baby->babyWearablesData.pacifierHandler.pacifier},
        {"a hat on the baby", "Hat.template.json", baby, &baby->babyWearablesData.headWearHandler.headWear},
        {"glasses on the pet", "Glasses.template.json", pet, &pet->wearablesData.eyeWearHandler.eyeWear},
        {"a hat on the pet", "Hat.template.json", pet, &pet->wearablesData.headWearHandler.headWear},
    };
    for (const Worn& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.anchor->Get(), nullptr) << "the template gives the slot its anchor";
        const engine::Vector3 feet = c.wearer->Position();
        const engine::Vector3 at = AnchorPoint(*c.anchor);
        // Guards the checks below: an anchor down at the feet would let an item that merely lies
        // there pass as worn.
        EXPECT_GT(at.y - c.wearer->Bottom(), 0.75f) << "the anchor is up on the head";
        IOSimple* item = Place<IOSimple>(c.path, {feet.x - 3.0f, feet.y, 5.0f});
        ASSERT_NE(item, nullptr);
        LetGo(item, at);
        EXPECT_EQ(item->Parent(), c.wearer);
        EXPECT_NEAR(item->Position().x, at.x, 0.05f);
        EXPECT_NEAR(item->Position().y, at.y, 0.05f);
    }
    // The handler holds the worn item by a more general type, so it is cast back to reach
    // secSprite, the picture shown while it is worn.
    auto* pacifier = dynamic_cast<IOPacifier*>(baby->babyWearablesData.pacifierHandler.current.Get());
    ASSERT_NE(pacifier, nullptr);
    EXPECT_EQ(pacifier->renderer->sprite(), SkinHandler::FindSprite(pacifier->secSprite.guid)) << "in the mouth";

    // The records name what is worn; a fresh baby and pet given them wear it at the same places.
    const engine::Json babyRecord = baby->ToJSON(engine::Json());
    const engine::Json petRecord = pet->ToJSON(engine::Json());
    for (PaletteObject* gone : std::initializer_list<PaletteObject*>{baby, pet}) {
        gone->SetISystem(nullptr);
        engine::Destroy(gone->gameObject());
    }
    Step(2);
    struct Fresh {
        const char* path;
        const engine::Json* record;
    };
    BabyCharacter* again = nullptr;
    PetBehaviouir* petAgain = nullptr;
    for (const Fresh& f : {Fresh{"Babies/Bea.template.json", &babyRecord}, Fresh{"Pets/Rex.template.json", &petRecord}}) {
        PaletteObject* found = AssetLoader::LoadAssetByPath<PaletteObject>(f.path);
        ASSERT_NE(found, nullptr);
        engine::GameObject* made = engine::Instantiate(*found->gameObject(), root->transform());
        made->SetActive(true);
        PaletteObject* character = made->GetComponent<PaletteObject>();
        character->FromJSON(f.record);
        character->transform()->SetPosition({3.0f, -3.5f, 5.0f});
        character->SetISystem(room);
        // The cast gives null for the pet, so the baby found in the first pass must be kept and
        // not overwritten.
        again = again ? again : dynamic_cast<BabyCharacter*>(character);
        if (auto* p = dynamic_cast<PetBehaviouir*>(character))
            petAgain = p;
    }
    ASSERT_TRUE(again && petAgain);
    Step(30);
    for (const auto& [handler, wearer] :
         std::initializer_list<std::pair<WearableHandler*, PaletteObject*>>{
             {&again->babyWearablesData.pacifierHandler, again},
             {&again->babyWearablesData.headWearHandler, again},
             {&petAgain->wearablesData.eyeWearHandler, petAgain},
             {&petAgain->wearablesData.headWearHandler, petAgain}}) {
        IOSimple* worn = handler->current.Get();
        ASSERT_NE(worn, nullptr) << wearer->gameObject()->name();
        EXPECT_EQ(worn->Parent(), wearer);
        EXPECT_GT(worn->Position().y - wearer->Bottom(), 0.75f) << worn->gameObject()->name();
    }
    EXPECT_EQ(engine::DumpJson(again->ToJSON(engine::Json())["wearables"]), engine::DumpJson(babyRecord["wearables"]));
}

// A person made in the creator comes into a room looking as the creator showed it: the chosen skin tone on
// the face and hands, the chosen face, and every part the child never chose as the mannequin had it.
TEST_F(ShippedCharacterTest, AMadePersonInARoomLooksAsTheCreatorShowedIt) {
    for (const char* kind : {"Adult", "Toddler", "Old", "AnimalAdult", "AnimalToddler"}) {
        SCOPED_TRACE(kind);
        // True when the name starts with Animal: rfind with position 0 can only match at the
        // start, so AnimalAdult passes and Adult does not.
        const bool animal = std::string(kind).rfind("Animal", 0) == 0;
        // The mannequin is given a bare pointer to this catalogue, so the owner must stay in scope
        // as long as the mannequin is used.
        auto catalogue =
            AssetLoader::LoadAssetFromPath<CharacterAssetManager>(std::string("Catalogues/") + kind + ".asset.json");
        ASSERT_NE(catalogue, nullptr);
        auto* figureTemplate = AssetLoader::LoadAssetByGUID<CharacterMannequin>(catalogue->mannequinGuid);
        ASSERT_NE(figureTemplate, nullptr);
        auto* figure = engine::Instantiate(*figureTemplate->gameObject())->GetComponent<CharacterMannequin>();
        const std::string folder = CustomCharacterFiles::FolderOf(catalogue->characterType);
        // The path is set on the class, not on an object, so it carries over from kind to kind and
        // has to be set again for each folder before anything is saved.
        CharacterCreatorInteractiveSystem::SetCustomCharacterPath(folder);
        const std::string key = CustomCharacterFiles::NewSlotGuid(folder);
        // An empty record means nothing has been chosen yet. Record and catalogue are given before
        // Init, and the choices are applied after it.
        figure->SetCustomizableData(key, engine::Json::object());
        figure->SetMannequinData(catalogue.get());
        figure->Init();
        // The tone with the smallest sum of red, green and blue wins: 0.9 + 0.7 + 0.6 = 2.2 loses
        // to 0.4 + 0.3 + 0.2 = 0.9. On a tie the first stays, and items that are not a ColorAsset
        // are passed over.
        ColorAsset* darkest = nullptr;
        for (WearableAsset* item : catalogue->GetAllWearableAssetsList(CCItemCategoryType::SkinTone))
            if (auto* tone = dynamic_cast<ColorAsset*>(item))
                if (!darkest || tone->color.r + tone->color.g + tone->color.b <
                                    darkest->color.r + darkest->color.g + darkest->color.b)
                    darkest = tone;
        ASSERT_NE(darkest, nullptr);
        ASSERT_TRUE(figure->ApplyColorAsset(darkest, CCItemCategoryType::SkinTone));
        const WearableAssetList faces = catalogue->GetAllWearableAssetsList(CCItemCategoryType::Face);
        ASSERT_GE(faces.size(), 2u);
        ASSERT_TRUE(figure->ApplyWearableAsset(faces.back(), CCItemCategoryType::Face));
        ASSERT_TRUE(CustomAssetManager::SaveCustomizable(figure));

        AssetLoader::LoadedObject loaded = AssetLoader::LoadObjectByGUID(key);
        ASSERT_NE(loaded.object, nullptr);
        // The loader may hand over an object that is already a separate instance, which is used as
        // it is; otherwise it is a template and has to be copied.
        engine::GameObject* made = loaded.instance ? loaded.object : engine::Instantiate(*loaded.object);
        auto* person = made->GetComponent<CharacterBehaviour>();
        ASSERT_NE(person, nullptr);
        made->transform()->SetParent(root->transform(), true);
        made->SetActive(true);
        person->SetISystem(room);
        Step(3);

        // The member called room is the part on the person in the room, not the room itself.
        // sameColour adds a colour check; without it only the sprites are compared.
        struct Pair {
            const char* part;
            const PartRenderer* creator;
            const LookRenderer* room;
            bool sameColour;
        };
        SkinData& skin = person->skinData;
        BodyWearHandler& clothes = person->wearablesData.bodyWearHandler;
        std::vector<Pair> pairs = {
            {"face", &figure->faceSwitchable, &skin.faceHandler.face, true},
            {"eyes", &figure->eyeBallSwitchable, &skin.eyeHandler.eyeBall, false},
            {"eyebrows", &figure->eyebrowSwitchable, &skin.eyebrowHandler.eyebrow, true},
            {"nose", &figure->noseSwitchable, &skin.noseHandler.nose, false},
            {"mouth", &figure->mouthSwitchable, &skin.mouthHandler.mouth, false},
            {"hair", &figure->frontHair, &skin.hairHandler.hairWear, true},
            {"back hair", &figure->backHair, &skin.hairHandler.hairWearBack, false},
            {"beard", &figure->beardSwitchable, &skin.beardHandler.beard, false},
            {"shirt", &figure->shirtSwitchable, &clothes.shirt, false},
            {"right sleeve", &figure->rHandSwitchable, &clothes.rightHand, false},
            {"left leg", &figure->lLegSwitchable, &clothes.leftLeg, false},
            {"lower body", &figure->lowerBodySwitchable, &clothes.lower, false},
            {"drape", &figure->drapeSwitchable, &clothes.drape, false},
        };
        // Ear, horn and tail are compared for an animal mannequin alone; for a person the cast
        // gives null and the list stays as it is.
        if (auto* beast = dynamic_cast<AnimalMannequin*>(figure)) {
            pairs.push_back({"ear", &beast->lEarSwitchable, &skin.earHandler.lEar, true});
            pairs.push_back({"horn", &beast->hornSwitchable, &skin.hornHandler.horn, false});
            pairs.push_back({"tail", &beast->tailSwitchable, &skin.tailHandler.tail, false});
        }
        for (const Pair& p : pairs) {
            SCOPED_TRACE(p.part);
            ASSERT_NE(p.room->Get(), nullptr) << "the room's person has the part";
            // The creator's side may have no renderer for a part. Then the person must show no
            // sprite there, and there is no colour to compare.
            const engine::SpriteRenderer* shown = p.creator->Get();
            const engine::SpriteRenderer* there = p.room->Get();
            EXPECT_EQ(there->sprite(), shown ? shown->sprite() : nullptr);
            if (p.sameColour && shown) {
                EXPECT_NEAR(there->color.r, shown->color.r, 0.01f);
                EXPECT_NEAR(there->color.g, shown->color.g, 0.01f);
                EXPECT_NEAR(there->color.b, shown->color.b, 0.01f);
            }
        }
        // The chosen tone itself is tested on a person's face alone; an animal's face is compared
        // with the mannequin's in the list above. The hands further down must take the tone for
        // both.
        if (!animal) {
            // A person has no horn, tail or wings the creator never offered.
            for (const LookRenderer* none : {&skin.hornHandler.horn, &skin.tailHandler.tail, &skin.wingHandler.leftWing})
                EXPECT_TRUE(!none->Get() || !none->Get()->sprite());
            EXPECT_NEAR(skin.faceHandler.face.Get()->color.r, darkest->color.r, 0.01f) << "the face takes the skin tone";
        }
        for (const LookRenderer* hand : {&skin.bodyColorHandler.RightHand, &skin.bodyColorHandler.LeftHand}) {
            ASSERT_NE(hand->Get(), nullptr);
            EXPECT_NEAR(hand->Get()->color.r, darkest->color.r, 0.01f) << "the hands take the skin tone";
            EXPECT_NEAR(hand->Get()->color.b, darkest->color.b, 0.01f);
        }
        person->SetISystem(nullptr);
        engine::Destroy(made);
        engine::Destroy(figure->gameObject());
        Step(2);
    }
}

// Every ready-made person's clothes are a template of the bundle, so the palette never logs a missing one;
// the mum-to-be's are made for her and she takes them back.
TEST_F(ShippedCharacterTest, EveryReadyPersonStartsInClothesOfTheBundle) {
    std::optional<std::string> text =
        engine::test::ReadRawFile(engine::test::SourceDir() + "/content/bundles/characters/manifest.json");
    ASSERT_TRUE(text.has_value());
    const engine::Json manifest = engine::ParseJson(*text).value_or(engine::Json());
    int people = 0;
    for (const auto& [guid, path] : manifest["assets"].items()) {
        const std::string file = path.get<std::string>();
        // Fourteen is the length of .template.json. The size is tested first because it is
        // unsigned: for a name of 10 letters, size minus 14 would wrap to a huge number.
        if (file.size() < 14 || file.compare(file.size() - 14, 14, ".template.json") != 0)
            continue;
        // Templates that are not people give null here and are skipped, and Quiet asks the loader
        // not to report them.
        auto* person = AssetLoader::LoadAssetByPath<CharacterBehaviour>(file, AssetLoader::Missing::Quiet);
        if (!person)
            continue;
        SCOPED_TRACE(file);
        ++people;
        const std::string clothes = person->wearablesData.bodyWearHandler.defaultGuid;
        BodyWear* worn = AssetLoader::LoadAssetByGUID<BodyWear>(clothes);
        ASSERT_NE(worn, nullptr) << clothes;
        // She refuses clothes not made for her belly, so her own must be.
        if (dynamic_cast<PregnantCharacter*>(person)) {
            EXPECT_TRUE(worn->isPregnantCloth);
        }
    }
    // Without a lower bound the test would pass if no person were found and the loop had checked
    // nothing.
    EXPECT_GE(people, 8);
    EXPECT_FALSE(log.Contains("No bundle table lists the asset"));
}

} // namespace
} // namespace wobo::test
