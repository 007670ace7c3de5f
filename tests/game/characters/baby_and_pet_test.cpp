/*
 * Checks how babies and pets are held, seated, laid down, fed, saved and restored in a room that
 * also has a bed and a chair. The fixture builds each character from parts and joins it to the
 * room last; tests then drop objects on entities, step the frames until the movement is over, and
 * compare parents, state names and the saved items. For a restore, LeaveRoom takes a character's
 * record and removes it, and a newly built character receives that record through
 * PlaceInsideScene. Bed and chair are shared by the steps of a test, so a character has to be
 * picked up before another one can take its place.
 */
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/behaviour/BabyMouth.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/characters/pets/PetMouth.h"
#include "game/characters/pets/SimplePetMouth.h"
#include "game/characters/states/NewBornSleepState.h"
#include "game/characters/states/NewBornState.h"
#include "game/characters/states/PetCharacterState.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOChair.h"
#include "tests/game/characters/CharacterTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// The room of the people's tests with a bed built into it, and babies and pets built in code the way
// their templates are: a standing box, their states, an animator, a head with a mouth.
class BabyAndPetTest : public CharacterTest {
protected:
    // The base set-up comes first because the bed needs the room and its root. The bed is
    // assembled here from components, while the chair comes from a template and so has a GUID that
    // a saved record can name.
    void SetUp() override {
        CharacterTest::SetUp();
        engine::GameObject* go = Child("Bed", root->transform(), {8.0f, -3.4f, 7.0f});
        Box(go, {5.0f, 1.6f});
        bed = go->AddComponent<IEBed>();
        // The tests lean on these values: the orientation decides which way a sleeper is turned,
        // and the vertical scale of 0.9 is the size a baby takes on in this bed.
        bed->rightOriented = true;
        bed->verticalScale = 0.9f;
        bed->sleepPoint = {1.6f, 0.35f, -0.2f};
        bed->baseLine = {0.0f, 0.3f, -0.3f};
        bed->SetISystem(room);
        chair = Make<IOChair>("Chair", {-6.0f, -3.0f, 6.0f});
        Step(2);
    }

    // Pointers into a baby's object, not owners. Once the object is destroyed a new Baby has to be
    // made.
    struct Baby {
        BabyCharacter* body = nullptr;
        BabyMouth* mouth = nullptr;
    };

    // Like Baby, this only points at components; the tests assign a new Pet to the same variable
    // after the old one has left the room.
    struct Pet {
        PetBehaviouir* body = nullptr;
        PetMouth* mouth = nullptr;
    };

    // Puts the animator on a child and not on the character's own object, and returns it so the
    // caller can hook it up to the body.
    engine::Animator* Figure(engine::GameObject* go, engine::Json controller) {
        engine::GameObject* figure = Child("Figure", go->transform(), {0, 0, 0});
        engine::Animator* animator = figure->AddComponent<engine::Animator>();
        animator->LoadController(std::move(controller));
        return animator;
    }

    // Every controller gets the float "offset" and one trigger for each name given. A single layer
    // with one state is enough, because the tests look at the character's state and not at its
    // pose.
    static engine::Json Controller(std::vector<std::string> triggers) {
        engine::Json parameters = engine::Json::array({{{"name", "offset"}, {"type", "float"}}});
        for (const std::string& t : triggers)
            parameters.push_back({{"name", t}, {"type", "trigger"}});
        return {{"parameters", parameters},
                {"layers",
                 engine::Json::array({{{"name", "Base"}, {"states", engine::Json::array({{{"name", "Idle"}}})}}})}};
    }

    // Unlike a person, a baby has no hands, no sitting state and no head component: its head is a
    // bare transform that places the mouth and serves as headTransform.
    Baby MakeBaby(const std::string& name, engine::Vector3 at) {
        Baby b;
        engine::GameObject* go = Child(name, root->transform(), {0, 0, 0});
        go->transform()->SetPosition(at);
        Box(go, {0.9f, 1.3f}, {0.0f, 0.45f});
        b.body = go->AddComponent<BabyCharacter>();
        b.body->characterType = CharacterType::NewBorn;
        b.body->prefabGuid = "babybabybabybabybabybabybabybaby";
        b.body->animator = Figure(go, Controller({"idle", "sleep-left", "sleep-right", "sleep-vertical"}));
        std::vector<engine::Ref<IState>> states;
        states.emplace_back(MakeState<NewBornState>("Stand", go->transform(), {0.9f, 1.3f}, {0.0f, 0.45f}));
        // The sleeping shape is the standing one turned a quarter: 0.9 by 1.3 becomes 1.3 by 0.9,
        // and the offset moves from 0.45 up to 0.45 left.
        states.emplace_back(MakeState<NewBornSleepState>("Sleep", go->transform(), {1.3f, 0.9f}, {-0.45f, 0.0f}));
        StateManager* manager = go->AddComponent<StateManager>();
        manager->character = b.body;
        manager->IStates = states;
        b.body->stateManager = manager;
        engine::GameObject* head = Child("Head", go->transform(), {0.0f, 0.8f, -0.1f});
        engine::GameObject* mouth = Child("Mouth", head->transform(), {0.0f, -0.2f, -0.2f});
        Box(mouth, {0.4f, 0.3f});
        b.mouth = mouth->AddComponent<BabyMouth>();
        // The mouth is the only part, and it is listed before the baby joins the room.
        b.body->parts = {b.mouth};
        b.body->headTransform = head->transform();
        b.body->SetISystem(room);
        return b;
    }

    // A pet can sit as well as sleep, and its mouth hangs directly on the body with no head
    // between. Its three shapes have their lower edge at the body's origin: each offset is half
    // the height, such as 0.6 for the 1.2 high sitting shape.
    Pet MakePet(const std::string& name, engine::Vector3 at, std::vector<std::string> audios) {
        Pet p;
        engine::GameObject* go = Child(name, root->transform(), {0, 0, 0});
        go->transform()->SetPosition(at);
        Box(go, {1.4f, 1.0f}, {0.0f, 0.5f});
        p.body = go->AddComponent<PetBehaviouir>();
        p.body->characterType = CharacterType::Pet;
        p.body->prefabGuid = "petpetpetpetpetpetpetpetpetpetpe";
        p.body->audios = std::move(audios);
        p.body->animator = Figure(go, Controller({"Idle", "Sit", "Sleep", "Sit_Idle", "Walk"}));
        std::vector<engine::Ref<IState>> states;
        states.emplace_back(MakeState<PetCharacterState>("Stand", go->transform(), {1.4f, 1.0f}, {0.0f, 0.5f}));
        states.emplace_back(MakeState<PetCharacterState>("Sit", go->transform(), {1.0f, 1.2f}, {0.0f, 0.6f}));
        states.emplace_back(MakeState<PetCharacterState>("Sleep", go->transform(), {1.6f, 0.7f}, {0.0f, 0.35f}));
        StateManager* manager = go->AddComponent<StateManager>();
        manager->character = p.body;
        manager->IStates = states;
        p.body->stateManager = manager;
        engine::GameObject* mouth = Child("Mouth", go->transform(), {0.6f, 0.6f, -0.2f});
        Box(mouth, {0.3f, 0.3f});
        p.mouth = mouth->AddComponent<PetMouth>();
        p.body->parts = {p.mouth};
        p.body->SetISystem(room);
        return p;
    }

    // How many of the room file's "items" come from the template.
    int Saved(const std::string& templateName) {
        // Each comparison adds 0 or 1, and an item without a GUID counts as an empty text.
        int n = 0;
        for (const engine::Json& node : Items())
            n += node.value("guid", "") == guids[templateName];
        return n;
    }

    // The character's place as the system tab keeps it, then the character taken away.
    engine::Json LeaveRoom(PaletteObject* character) {
        // The record is read while the character is still in its bed or on its chair, because that
        // is where the place comes from. Detaching it next frees the place for the character that
        // is to come back, and the step lets the removal run before the caller goes on.
        engine::Json node = character->GetSceneStateData(nullptr);
        character->SetParent(nullptr, nullptr);
        engine::Destroy(character->gameObject());
        Step();
        return node;
    }

    IEBed* bed = nullptr;
    IOChair* chair = nullptr;
};

// One baby goes through hand, bed and feeding in a row, and each stage starts from what the one
// before left behind.
TEST_F(BabyAndPetTest, ABabyIsCarriedInAHandLaidInABedAndFedAndItsFoodLeavesTheRoom) {
    Person mum = MakePerson("Mia", {0.0f, -3.0f, 5.0f});
    Baby baby = MakeBaby("Bea", {3.0f, -3.5f, 5.0f});
    EXPECT_EQ(baby.body->CurrentStateName(), "Stand");

    // The drop reports at once whether the hand takes the baby; the frames after it give the baby
    // time to settle there.
    ASSERT_TRUE(Drop(baby.body, mum.left));
    Step(20);
    EXPECT_EQ(baby.body->Parent(), mum.left);
    EXPECT_EQ(mum.left->Child(), baby.body);
    EXPECT_EQ(baby.body->CurrentStateName(), "Stand") << "a hand does not lay a baby down";
    // The baby keeps its place with the characters; the hand writing it too would bring it back twice.
    EXPECT_FALSE(mum.left->ToJSON(nullptr).is_object());
    EXPECT_FALSE(mum.body->ToJSON(nullptr)["parts"].contains("LeftHand"));

    // Picking the baby up is what empties the hand, and it happens before the next drop.
    baby.body->OnSelected();
    EXPECT_EQ(mum.left->Child(), nullptr);
    ASSERT_TRUE(Drop(baby.body, bed));
    Step(20);
    EXPECT_EQ(baby.body->Parent(), bed);
    EXPECT_EQ(bed->_babyCharacter.Get(), baby.body);
    EXPECT_EQ(baby.body->GetCurrentBed(), bed);
    EXPECT_EQ(baby.body->CurrentStateName(), "Sleep");
    // The bed's vertical scale of 0.9 goes to width and height, and the depth stays 1.
    EXPECT_EQ(baby.body->LocalScale(), engine::Vector3(0.9f, 0.9f, 1.0f));
    // Laid by its head: the head rests on the pillow, turned a quarter towards the bed's right end.
    const engine::Vector3 pillow = bed->transform()->TransformPoint(bed->sleepPoint);
    // The head sits 0.8 above the body's origin. Scaled by 0.9 and turned to the right it lies
    // 0.72 beyond that origin, so the body has to rest 0.72 short of the pillow.
    EXPECT_NEAR(baby.body->Position().x + 0.9f * 0.8f, pillow.x, 1e-3);
    EXPECT_FALSE(Drop(mum.body, bed)) << "one sleeper a bed";

    // The item count of 1 is the starting point for the check at the end, where the eaten apple
    // has to bring it down to 0.
    IObject* apple = Make<IObject>("Apple", {3.0f, -3.0f, 5.0f});
    EXPECT_EQ(Saved("Apple"), 1);
    EXPECT_FALSE(Drop(apple, baby.mouth)) << "asleep";

    // Picking the baby up ends the sleep and clears the link on both sides, the baby's to the bed
    // and the bed's to the baby. After that the same mouth takes the apple it refused before.
    baby.body->OnSelected();
    EXPECT_EQ(baby.body->GetCurrentBed(), nullptr);
    EXPECT_EQ(baby.body->CurrentStateName(), "Stand");
    EXPECT_EQ(bed->_babyCharacter.Get(), nullptr);
    // The reference is taken while the apple exists, since the plain pointer cannot tell later
    // whether the object is gone.
    engine::Ref<IObject> eaten(apple);
    ASSERT_TRUE(Drop(apple, baby.mouth));
    Step(40);
    EXPECT_FALSE(eaten.IsAlive()) << "eaten food is gone, not left shrunk to nothing";
    EXPECT_EQ(Saved("Apple"), 0) << "and the room file does not bring it back";
}

// Both cases save a sleeping baby and bring it back into the same room. They differ in the bed
// named by the record: as written for the built-in bed, or replaced by a GUID that nothing in the
// room has.
TEST_F(BabyAndPetTest, ASleepingBabyComesBackToItsBedOrStaysWhereItWasPlaced) {
    struct Case {
        const char* what;
        bool bedReportsNoGuid;
        bool backInBed;
    };
    // A bed built into the room reports no GUID; the baby finds it by lying down where it lay.
    for (const Case& c : {Case{"a built-in bed", true, true}, Case{"a bed no longer there", false, false}}) {
        Baby baby = MakeBaby("Bea", {8.0f, -3.0f, 5.0f});
        ASSERT_TRUE(Drop(baby.body, bed)) << c.what;
        Step(20);
        engine::Json node = LeaveRoom(baby.body);
        EXPECT_EQ(node["CharacterState"]["name"], "Sleep") << c.what;
        // The direction is saved along with the state; it is the right one because the fixture's
        // bed is right-oriented.
        EXPECT_EQ(node["CharacterState"]["orientation"], "sleep-right") << c.what;
        if (!c.bedReportsNoGuid)
            node["CharacterState"]["bed"] = "0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f";
        // Kept for the case without a bed, where the saved position is all that is left to go by.
        const engine::Vector3 lay = engine::Vector3FromJson(node["pos"], {});

        // The new baby starts eight units away from where the first one was made, so an unmoved
        // baby could not pass for a restored one.
        Baby back = MakeBaby("Bea", {0.0f, -3.0f, 5.0f});
        back.body->PlaceInsideScene(node);
        Step(30);
        if (c.backInBed) {
            EXPECT_EQ(back.body->Parent(), bed) << c.what;
            EXPECT_EQ(back.body->CurrentStateName(), "Sleep") << c.what;
        } else {
            // With no bed found the baby does not go on sleeping in mid-air: it stands up, without
            // a parent, at the saved position.
            EXPECT_EQ(back.body->Parent(), nullptr) << c.what;
            EXPECT_EQ(back.body->CurrentStateName(), "Stand") << c.what;
            EXPECT_NEAR(back.body->Position().x, lay.x, 1e-4) << c.what;
            EXPECT_NEAR(back.body->Position().y, lay.y, 1e-4) << c.what;
        }
        // Getting the baby up first empties the bed, which the next case needs for its own baby.
        back.body->OnSelected();
        engine::Destroy(back.body->gameObject());
        Step(2);
    }
}

// The pet visits the chair and then the bed, and is saved and rebuilt at both. The variable pet is
// assigned anew after each LeaveRoom, because the old pointers lead to a destroyed object.
TEST_F(BabyAndPetTest, APetSitsOnAChairSleepsInABedAndComesBackToEach) {
    Pet pet = MakePet("Rex", {-6.0f, -3.0f, 5.0f}, {"sfx_bark"});
    EXPECT_EQ(pet.body->CurrentStateName(), "Stand");
    ASSERT_TRUE(Drop(pet.body, chair));
    Step(20);
    EXPECT_EQ(pet.body->Parent(), chair);
    EXPECT_EQ(chair->Child(), pet.body);
    EXPECT_EQ(pet.body->CurrentStateName(), "Sit");
    EXPECT_FALSE(Items().dump().find("petpetpet") != std::string::npos) << "a seated pet is kept with the characters";
    engine::Json node = LeaveRoom(pet.body);
    // The chair is recorded by its template GUID, unlike the built-in bed, which has none to give.
    EXPECT_EQ(node["CharacterState"]["chair"], guids["Chair"]);

    pet = MakePet("Rex", {0.0f, -3.0f, 5.0f}, {"sfx_bark"});
    // Placing only notes where the pet belongs: right after the call it still stands, and it takes
    // its seat during the frames that follow.
    pet.body->PlaceInsideScene(node);
    EXPECT_EQ(pet.body->CurrentStateName(), "Stand") << "until the room has settled";
    Step(20);
    EXPECT_EQ(pet.body->Parent(), chair);
    EXPECT_EQ(pet.body->CurrentStateName(), "Sit");

    // Picking the pet up frees the chair at once, without a frame in between.
    pet.body->OnSelected();
    EXPECT_EQ(pet.body->CurrentStateName(), "Stand");
    EXPECT_FALSE(chair->ISChild());
    ASSERT_TRUE(Drop(pet.body, bed));
    Step(20);
    EXPECT_EQ(pet.body->Parent(), bed);
    EXPECT_EQ(bed->petCharacter.Get(), pet.body);
    EXPECT_EQ(pet.body->CurrentStateName(), "Sleep");
    // This apple is refused now, stays in the room while the pet is saved and rebuilt, and is
    // offered again at the end.
    IObject* apple = Make<IObject>("Apple", {3.0f, -3.0f, 5.0f});
    EXPECT_FALSE(Drop(apple, pet.mouth)) << "asleep";

    node = LeaveRoom(pet.body);
    EXPECT_EQ(node["CharacterState"]["name"], "Sleep");
    pet = MakePet("Rex", {0.0f, -3.0f, 5.0f}, {"sfx_bark"});
    pet.body->PlaceInsideScene(node);
    Step(20);
    EXPECT_EQ(pet.body->Parent(), bed);
    EXPECT_EQ(pet.body->CurrentStateName(), "Sleep");

    // Up again, it eats.
    pet.body->OnSelected();
    engine::Ref<IObject> eaten(apple);
    EXPECT_TRUE(Drop(apple, pet.mouth));
    Step(40);
    EXPECT_FALSE(eaten.IsAlive());
    EXPECT_EQ(Saved("Apple"), 0);
}

// A disabled touch collider stands for the waiting here. The same apple is offered to the same
// mouth before and after it is enabled, so nothing else can account for the different answers.
TEST_F(BabyAndPetTest, APetWaitingOnAPalettePageEatsNothing) {
    Pet pet = MakePet("Rex", {-6.0f, -3.0f, 5.0f}, {"sfx_bark"});
    IObject* apple = Make<IObject>("Apple", {3.0f, -3.0f, 5.0f});
    Step();
    pet.body->EnableTouchCollider(false);
    EXPECT_FALSE(Drop(apple, pet.mouth));
    pet.body->EnableTouchCollider(true);
    EXPECT_TRUE(Drop(apple, pet.mouth));
}

// What a tap sounds is heard in SmallObjectsSoundTest, whose room has a sound manager.
TEST_F(BabyAndPetTest, ATappedPetStaysStandingWithOrWithoutSounds) {
    // An empty list and a list of three are both tried, with five taps each, so that choosing a
    // sound has to cope with having none.
    for (const std::vector<std::string>& audios :
         {std::vector<std::string>{}, std::vector<std::string>{"sfx_bark", "sfx_meow", "sfx_tweet"}}) {
        Pet pet = MakePet("Rex", {-2.0f, -3.5f, 5.0f}, audios);
        Step(2);
        const engine::Vector3 at = pet.body->Position();
        for (int i = 0; i < 5; ++i) {
            // Half a unit above the origin is the middle of the standing shape, which is 1.0 high
            // with an offset of 0.5.
            EXPECT_TRUE(pet.body->OnTap({at.x, at.y + 0.5f}, 1)) << audios.size() << " sounds";
            // A finger's tap reaches the pet through the room as well.
            Press(2, ScreenOf({at.x, at.y + 0.5f}));
            Lift(2, ScreenOf({at.x, at.y + 0.5f}));
        }
        EXPECT_TRUE(pet.body->gameObject()->activeInHierarchy());
        EXPECT_EQ(pet.body->CurrentStateName(), "Stand");
        engine::Destroy(pet.body->gameObject());
        Step(2);
    }
}

// Here the mouth component sits on the animal itself, with no character body, states or animator
// around it.
TEST_F(BabyAndPetTest, AnAnimalsOwnMouthEatsAtItsMouthPoint) {
    engine::GameObject* go = Child("Goat", root->transform(), {-12.0f, -3.0f, 6.0f});
    Box(go, {1.5f, 1.2f});
    SimplePetMouth* mouth = go->AddComponent<SimplePetMouth>();
    // The mouth point counts from the animal: (-12, -3) plus (-0.6, 0.4) gives (-12.6, -2.6), the
    // place the apple is checked against below.
    mouth->petMouthPos = {-0.6f, 0.4f};
    mouth->SetISystem(room);
    Step();
    EXPECT_EQ(mouth->id, ID::SIMPLE_PET_MOUTH);
    IObject* apple = Make<IObject>("Apple", {-10.0f, -3.0f, 5.0f});
    engine::Ref<IObject> eaten(apple);
    ASSERT_TRUE(Drop(apple, mouth));
    // At the mouth after a dozen frames, still shrinking: it is gone at a quarter of a second.
    Step(13);
    // The apple has to exist still, or the position and scale below would be read from a destroyed
    // object.
    ASSERT_TRUE(eaten.IsAlive());
    EXPECT_NEAR(apple->Position().x, -12.6f, 0.05f);
    EXPECT_NEAR(apple->Position().y, -2.6f, 0.05f);
    EXPECT_LT(apple->LocalScale().x, 0.5f);
    Step(30);
    EXPECT_FALSE(eaten.IsAlive());
    EXPECT_EQ(Saved("Apple"), 0);
    IObject* ball = Make<IObject>("Ball", {-10.0f, -3.0f, 5.0f});
    EXPECT_FALSE(Drop(ball, mouth)) << "only food";
}

// The folder is set on the class and not on the baby, so the case without one has to be checked
// first.
TEST_F(BabyAndPetTest, ABabysCustomFileLiesInTheCreatorsFolderOrIsNotMadeUp) {
    Baby baby = MakeBaby("Bea", {0.0f, -3.0f, 5.0f});
    // No folder chosen in this run: a bare GUID would be a file nothing lists again.
    CustomizableData data = baby.body->GetCustomizableData();
    EXPECT_EQ(data.customGuid, "");
    EXPECT_EQ(baby.body->PreferredGuid(), baby.body->prefabGuid) << "it keeps its ready-made key";
    EXPECT_TRUE(log.Contains("keeps its ready-made look"));
    // The look itself is handed out even though there is no custom key to store it under.
    EXPECT_TRUE(data.node.contains("wearables") && data.node.contains("skin"));

    CharacterCreatorInteractiveSystem::SetCustomCharacterPath("CustomnewBornCharacters/");
    data = baby.body->GetCustomizableData();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the key begins with the folder.
    EXPECT_EQ(data.customGuid.rfind("CustomnewBornCharacters/", 0), 0u) << data.customGuid;
    // Something has to follow the folder, as the folder alone would name no file.
    EXPECT_GT(data.customGuid.size(), std::string("CustomnewBornCharacters/").size());
    EXPECT_EQ(baby.body->GetCustomizableData().customGuid, data.customGuid) << "made up once, kept from then on";
    EXPECT_EQ(data.templateGuid, baby.body->prefabGuid);
}

} // namespace
} // namespace wobo::test
