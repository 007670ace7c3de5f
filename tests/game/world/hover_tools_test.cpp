/*
 * Checks tools that act on whatever they are held over. A shared table lists, for each kind of
 * tool, the kinds it works on and the particle template to use. A tool is built bare, gets its
 * action components, and only then joins the room through SetISystem, which sets it up from the
 * table. After that OnHoverEnter, OnHover and OnHoverExit pass the target on to the actions. Most
 * tests call these methods directly and step frames by hand at 60 to the second, while one drags a
 * tool with a pointer to cover the whole path.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/toys/IOSculpture.h"
#include "game/catalogue/toys/IOTargetPractice.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/characters/behaviour/HairCutHoverAction.h"
#include "game/world/hover/AnimationHoverAction.h"
#include "game/world/hover/HairColorChangeHoverAction.h"
#include "game/world/hover/HoverDataScriptable.h"
#include "game/world/hover/IOHover.h"
#include "game/world/hover/SoundHoverAction.h"
#include "game/world/hover/SpriteChangeHoverAction.h"
#include "game/world/hover/VfxHoverAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo::test {
namespace {

// Records what the tool asks of it, and answers as told.
struct ScriptedAction : HoverAction {
    // Has to be set before the first hover, since each call writes through it without a null
    // check. The vector belongs to the test and must outlive this component.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    // Both answers default to true, so a test only sets the one with which it wants to break the
    // chain.
    bool enterAnswer = true;
    bool hoverAnswer = true;
    bool OnEnter(IObject*, IEntity*) override {
        calls->push_back(name + ".enter");
        return enterAnswer;
    }
    bool OnHover(IObject*, IEntity*) override {
        calls->push_back(name + ".hover");
        return hoverAnswer;
    }
    void OnExit(IObject*, IEntity*) override { calls->push_back(name + ".exit"); }
};

// A thing of any kind for a tool to be held over.
struct Target : IOSimple {
    // Set this before SetISystem: Init copies it into id, and a later change would not reach id
    // until Init ran again.
    int kind = ID::SIMPLE;
    void Init() override {
        IOSimple::Init();
        // Assigned after the base Init, so that whatever id the base leaves behind is replaced.
        id = kind;
    }
};

class HoverToolsTest : public WorldTemplateTest {
protected:
    // Just these two templates exist, so the table's "Missing.template.json" names one that cannot
    // be loaded. Clippings asks to play on awake on purpose: the scissors test then shows that the
    // tool holds it back.
    std::vector<TemplateDef> Templates() override {
        return {{"Clippings", "ParticleSystem", {0.2f, 0.2f}, {{"playOnAwake", true}}},
                {"Sparkles", "ParticleSystem", {0.2f, 0.2f}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
        table = std::make_shared<HoverDataScriptable>();
        // Each row is a tool kind followed by pairs of a target kind and its particle template.
        // "none" accepts the target without particles, which is a different case from a template
        // that cannot be loaded; the knife row has one of each.
        table->hoverData = {
            {HoverID::Scissor, {{HoverID::CharacterHair, "Clippings.template.json"}, {HoverID::Sculpture, "none"}}},
            {HoverID::HairSpray, {{HoverID::CharacterHair, "Sparkles.template.json"}}},
            {HoverID::Knife, {{HoverID::Sculpture, "none"}, {HoverID::Eatable, "Missing.template.json"}}},
        };
        // The table goes in before the room loads. The fixture keeps its own pointer to it, so a
        // test can still add rows later.
        room->SetHoverTable(table);
        LoadRoom();
        Step();
    }

    // Returns the component unregistered. The collider is added first, so it is already on the
    // object when T is attached. The caller sets T's fields and then calls SetISystem, unless the
    // helper around it does so.
    template <class T> T* Build(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go->AddComponent<T>();
    }

    // A tool of that kind, not yet in the room, so actions can be put on it first.
    IOHover* Tool(HoverID kind, engine::Vector3 position = {-6, 0, 5}) {
        IOHover* tool = Build<IOHover>("Tool", position);
        tool->entityID = kind;
        return tool;
    }

    // Unlike Tool, this registers the head before returning it. Both hair renderers are assigned
    // by then and start with the same colour.
    CharacterHead* Head(engine::Color hair, engine::Vector3 position = {4, 0, 5}) {
        CharacterHead* head = Build<CharacterHead>("Head", position, {1.5f, 1.5f});
        engine::GameObject* front = engine::GameObject::CreateChild("FrontHair", head->transform());
        head->frontHair = front->AddComponent<engine::SpriteRenderer>();
        head->frontHair->color = hair;
        engine::GameObject* back = engine::GameObject::CreateChild("BackHair", head->transform());
        head->backHair = back->AddComponent<engine::SpriteRenderer>();
        head->backHair->color = hair;
        head->SetISystem(room);
        return head;
    }

    std::shared_ptr<HoverDataScriptable> table;
};

TEST_F(HoverToolsTest, TheTableGivesEachToolItsKindsAndParticlesFirstEntryWinning) {
    // A second scissors row, which must be ignored: Grass does not appear in the list expected
    // below.
    table->hoverData.push_back({HoverID::Scissor, {{HoverID::Grass, "Sparkles.template.json"}}});
    // Repeats a kind inside the first row with another template, to tell apart how the list and
    // the particle map treat duplicates.
    table->hoverData[0].interactorHoverData.push_back({HoverID::CharacterHair, "Sparkles.template.json"});
    // The ids come out in table order with the duplicate kept: 503 for the hair, 58 for the
    // sculpture, and 503 again for the entry just added.
    EXPECT_EQ(table->GetInteractorsID(HoverID::Scissor), (std::vector<int>{503, 58, 503}));
    EXPECT_TRUE(table->GetInteractorsID(HoverID::Mic).empty());
    const auto vfx = table->GetInteractorVfxData(HoverID::Scissor);
    // Three entries shrink to one: "none" yields no key, and the two hair entries share key 503.
    ASSERT_EQ(vfx.size(), 1u) << "\"none\" plays nothing";
    ASSERT_NE(vfx.at(503), nullptr);
    // rfind with position 0 is a "starts with" test, which leaves room for a suffix on the
    // instance's name.
    EXPECT_EQ(vfx.at(503)->gameObject()->name().rfind("Clippings", 0), 0u) << "a kind listed twice keeps its first";

    IOHover* scissors = Tool(HoverID::Scissor);
    scissors->SetISystem(room);
    EXPECT_EQ(scissors->id, ID::SCISSOR);
    // The table's CharacterHair entry turns up in the filter as CHARACTER_HEAD, the id that a head
    // carries.
    EXPECT_TRUE(scissors->onReleaseFilter.IsMatch(ID::CHARACTER_HEAD));
    EXPECT_TRUE(scissors->onReleaseFilter.IsMatch(ID::SCULPTURE));
    EXPECT_TRUE(scissors->onReleaseFilter.IsMatch(ID::GROUND)) << "besides the simple object's kinds";
    EXPECT_FALSE(scissors->onReleaseFilter.IsMatch(ID::EATABLE));
}

TEST_F(HoverToolsTest, EnterStayAndLeaveRunTheActionsInOrderAndAFalseAnswerStopsTheRest) {
    struct Case {
        bool firstEnters;
        bool firstStays;
        std::vector<std::string> expected;
        bool hovers;
    };
    // In the second case a refuses to enter, so b is not asked and the hover never begins. In the
    // third, a's false answer keeps b from its hover call, yet both still get their exit, because
    // both had entered.
    const Case cases[] = {
        {true, true, {"a.enter", "b.enter", "a.hover", "b.hover", "a.exit", "b.exit"}, true},
        {false, true, {"a.enter"}, false},
        {true, false, {"a.enter", "b.enter", "a.hover", "a.exit", "b.exit"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        std::vector<std::string> calls;
        IOHover* tool = Tool(HoverID::Scissor);
        for (const char* name : {"a", "b"}) {
            // Two components of one type on one object. They are added as a and then b, and the
            // expected lists rely on the tool running them in that order.
            auto* action = tool->gameObject()->AddComponent<ScriptedAction>();
            action->calls = &calls;
            action->name = name;
            // Only a can be told to refuse; b says yes in every case. The std::string makes this a
            // comparison of text and not of pointers.
            action->enterAnswer = name != std::string("a") || c.firstEnters;
            action->hoverAnswer = name != std::string("a") || c.firstStays;
        }
        tool->SetISystem(room);
        CharacterHead* head = Head(engine::Color::white());
        const bool entered = tool->OnHoverEnter(head);
        EXPECT_EQ(entered, c.hovers);
        // Hover and exit are only called after a successful enter, so in the refused case the list
        // ends at "a.enter".
        if (entered) {
            EXPECT_EQ(tool->OnHover(head), c.firstStays);
            tool->OnHoverExit(head);
        }
        EXPECT_EQ(calls, c.expected);

        calls.clear();
        // Its kind stays SIMPLE, which the scissors row lacks. The tool must turn it down before
        // asking any action, hence the empty list.
        Target* plain = Build<Target>("Plain", {0, 0, 5});
        plain->SetISystem(room);
        EXPECT_FALSE(tool->OnHoverEnter(plain)) << "a kind the table does not list";
        EXPECT_TRUE(calls.empty());
        // The three have different types, so they are gathered as Component pointers. Clearing
        // them away and running a frame gives the next case a bare room.
        for (engine::Component* c2 : std::vector<engine::Component*>{tool, head, plain})
            engine::Destroy(c2->gameObject());
        Step();
    }
}

// The only test here that goes through real pointer input, so selection, the search for a target
// and the release all take part.
TEST_F(HoverToolsTest, AToolDraggedOverAHeadHoversItAndLetsGoWhenItLeavesOrIsReleased) {
    std::vector<std::string> calls;
    IOHover* tool = Tool(HoverID::Scissor, {-4, 0, 5});
    auto* action = tool->gameObject()->AddComponent<ScriptedAction>();
    action->calls = &calls;
    action->name = "a";
    tool->SetISystem(room);
    CharacterHead* head = Head(engine::Color::white(), {4, 0, 5});
    Step();

    Press(1, ScreenOf({-4, 0}));
    ASSERT_TRUE(tool->IsSelected());
    // Eight moves of one unit, from -3 to 4, carry the tool onto the head as a drag would and not
    // in one jump.
    for (float x = -3.0f; x <= 4.0f; x += 1.0f)
        Move(1, ScreenOf({x, 0}));
    // Half a second for the tool to reach the pointer and find the head. The number of hover calls
    // is left open; only the first and last entries are checked.
    Step(30);
    EXPECT_EQ(tool->HoverInteractor(), head);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "a.enter");
    EXPECT_EQ(calls.back(), "a.hover");

    Move(1, ScreenOf({-4, 0}));
    Step(30);
    EXPECT_EQ(tool->HoverInteractor(), nullptr);
    EXPECT_EQ(calls.back(), "a.exit") << "the tool's reach left the head";

    Move(1, ScreenOf({4, 0}));
    Step(30);
    ASSERT_EQ(tool->HoverInteractor(), head);
    // No frame is stepped after the lift, so the exit has to come from the release itself and not
    // from a later search for targets.
    Lift(1, ScreenOf({4, 0}));
    EXPECT_FALSE(tool->IsSelected());
    EXPECT_EQ(calls.back(), "a.exit") << "a release ends the hover";
}

TEST_F(HoverToolsTest, ScissorsDropClippingsOfTheHairColourAndBlackOnesOverWhiteHair) {
    const engine::Color brown{0.45f, 0.28f, 0.15f, 1.0f};
    struct Case {
        engine::Color hair;
        engine::Color clippings;
    };
    // White hair is the exception and gets black clippings, which would otherwise not show up.
    // Brown and black hair pass their own colour on, so the black row follows the ordinary rule.
    const Case cases[] = {{engine::Color::white(), engine::Color::black()},
                          {brown, brown},
                          {engine::Color::black(), engine::Color::black()}};
    for (const Case& c : cases) {
        IOHover* scissors = Tool(HoverID::Scissor);
        // Added before SetISystem, since joining the room is what fills vfxData from the table,
        // with the target's id as key.
        auto* vfx = scissors->gameObject()->AddComponent<VfxHoverAction>();
        scissors->SetISystem(room);
        ASSERT_EQ(vfx->vfxData.count(ID::CHARACTER_HEAD), 1u);
        engine::ParticleSystem* clippings = vfx->vfxData.at(ID::CHARACTER_HEAD).Get();
        ASSERT_NE(clippings, nullptr);
        // A frame in which play on awake could have started the particles; they must still be
        // stopped after it.
        Step();
        EXPECT_FALSE(clippings->isPlaying()) << "stopped until the scissors are over hair";
        EXPECT_TRUE(clippings->transform()->IsChildOf(scissors->transform()));

        CharacterHead* head = Head(c.hair);
        ASSERT_TRUE(scissors->OnHoverEnter(head));
        EXPECT_TRUE(clippings->isPlaying());
        EXPECT_EQ(clippings->startColor, c.clippings);
        scissors->OnHoverExit(head);
        // Asks about emission and not about playing: leaving must end new clippings, and nothing
        // is claimed about those already in the air.
        EXPECT_FALSE(clippings->isEmitting());
        engine::Destroy(scissors->gameObject());
        engine::Destroy(head->gameObject());
        Step();
    }
}

TEST_F(HoverToolsTest, AMissingEffectOrNoSoundsLeaveTheToolWorkingQuietly) {
    IOHover* knife = Tool(HoverID::Knife);
    auto* sound = knife->gameObject()->AddComponent<SoundHoverAction>();
    // An empty list is allowed. It earns a warning when the tool joins the room, and the sound
    // action still lets the hover go on.
    sound->hoverSounds.clear();
    auto* vfx = knife->gameObject()->AddComponent<VfxHoverAction>();
    knife->SetISystem(room);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing.template.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no hover sounds"));
    // The key is kept with a null effect. That is how the particle action tells a listed target
    // whose template failed, where it still acts, from a "none" target, which has no key and is
    // declined.
    ASSERT_EQ(vfx->vfxData.count(ID::EATABLE), 1u);
    EXPECT_EQ(vfx->vfxData.at(ID::EATABLE).Get(), nullptr);

    Target* food = Build<Target>("Food", {0, 0, 5});
    food->kind = ID::EATABLE;
    food->SetISystem(room);
    EXPECT_TRUE(knife->OnHoverEnter(food)) << "it still acts, only without an effect or a sound";
    EXPECT_TRUE(knife->OnHover(food));
    knife->OnHoverExit(food);

    // The table does list sculptures for the knife, so the tool itself accepts this one. The
    // refusal comes from the particle action, which finds no key for it.
    Target* sculpture = Build<Target>("Stone", {0, 0, 5});
    sculpture->kind = ID::SCULPTURE;
    sculpture->SetISystem(room);
    EXPECT_FALSE(knife->OnHoverEnter(sculpture)) << "no particle listed for it: the particle action declines";

    // A sound listed, but the room has no sound manager: the tool still acts, and nothing sounds.
    engine::NullAudioBackend& audio = engine::Audio::UseNullBackend();
    sound->hoverSounds = {"snip"};
    knife->OnHoverExit(food);
    EXPECT_TRUE(knife->OnHoverEnter(food));
    Step();
    EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(HoverToolsTest, HairSprayTurnsTheHairToItsColourInAboutOneAndAThirdSeconds) {
    const engine::Color start{0.45f, 0.28f, 0.15f, 1.0f};
    const engine::Color pink{1.0f, 0.4f, 0.7f, 1.0f};
    IOHover* spray = Tool(HoverID::HairSpray);
    auto* tint = spray->gameObject()->AddComponent<HairColorChangeHoverAction>();
    tint->endColor = pink;
    engine::GameObject* nozzle = engine::GameObject::CreateChild("Nozzle", spray->transform());
    auto* reach = nozzle->AddComponent<engine::BoxCollider2D>();
    reach->size = {0.5f, 2.0f};
    reach->offset = {0.0f, 1.0f};
    // Disabled because it only lends its size and offset to the tool's own collider while the tool
    // is held; it takes no part in collisions itself.
    reach->SetEnabled(false);
    tint->hoverCollider = reach;
    spray->SetISystem(room);
    CharacterHead* head = Head(start);

    spray->OnSelected();
    auto* interactee = dynamic_cast<engine::BoxCollider2D*>(spray->InteracteeCollider());
    ASSERT_NE(interactee, nullptr);
    EXPECT_EQ(interactee->size, (engine::Vector2{0.5f, 2.0f})) << "held, it reaches with the nozzle's shape";

    ASSERT_TRUE(spray->OnHoverEnter(head));
    // The full change takes about 80 frames, so 40 are half of it: green goes from 0.28 towards
    // 0.4 and should stand near 0.34. OnHover is called once after each step, as it advances by
    // the time of that frame.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        spray->OnHover(head);
    }
    const engine::Color halfway = head->HairColor();
    EXPECT_NEAR(halfway.g, start.g + (pink.g - start.g) * 0.5f, 0.02f);
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        spray->OnHover(head);
    }
    EXPECT_NEAR(head->HairColor().r, pink.r, 1e-3f);
    EXPECT_NEAR(head->HairColor().g, pink.g, 1e-3f);
    EXPECT_EQ(head->backHair->color, head->frontHair->color);

    // Over again, it starts from the colour the hair has now.
    spray->OnHoverExit(head);
    // Puts the old colour back between hovers. With white as the new goal, a timer left at its end
    // would show at once as a green close to 1.
    head->ChangeHairColor(start);
    tint->endColor = engine::Color::white();
    ASSERT_TRUE(spray->OnHoverEnter(head));
    Step();
    spray->OnHover(head);
    // One frame is about 1/80 of the way, so green should be near 0.28 + 0.72 / 80 = 0.289, well
    // under the limit of 0.33.
    EXPECT_LT(head->HairColor().g, start.g + 0.05f) << "the timer began again at 0";

    spray->OnReleased();
    // The same collider object as before, resized in place; 1 by 1 is the size that Build gave the
    // tool.
    EXPECT_EQ(interactee->size, (engine::Vector2{1.0f, 1.0f})) << "let go, its reach is its body again";
}

TEST_F(HoverToolsTest, ScissorsOverAHeadCutTheHairFromItsEndsASnipAtATimeDownToTheShortest) {
    IOHover* scissors = Tool(HoverID::Scissor);
    auto* cut = scissors->gameObject()->AddComponent<HairCutHoverAction>();
    cut->snipInterval = 0.25f;
    cut->snipLength = 0.1f;
    cut->shortestLength = 0.6f;
    scissors->SetISystem(room);
    CharacterHead* head = Head(engine::Color::white());
    // Hair a unit high standing from its pivot at the bottom: its top is a unit above the pivot, then
    // scaled; the front hair sits a little up the head.
    for (engine::SpriteRenderer* hair : {head->frontHair.Get(), head->backHair.Get()})
        hair->SetSprite(engine::Sprite::Create(engine::Texture::Solid(8, 8, engine::Color::white()), {},
                                               {0.5f, 0.0f}, 8.0f));
    head->frontHair->transform()->SetLocalPosition({0.0f, 0.3f, -0.02f});
    head->frontHair->transform()->SetLocalScale({1.4f, 0.9f, 1.0f});
    // Top edge in the head's space: the pivot's height plus the scaled height of a one-unit
    // sprite. The front hair starts at 0.3 + 0.9 = 1.2. At length 0.9 it is 0.81 high, so its
    // pivot has to rise to 0.39 to keep that top.
    auto topOf = [](engine::SpriteRenderer* hair) {
        engine::Transform* t = hair->transform();
        return t->localPosition().y + t->localScale().y * 1.0f;
    };
    auto heightOf = [](engine::SpriteRenderer* hair) { return hair->transform()->localScale().y; };
    const float frontTop = topOf(head->frontHair.Get());
    const float backTop = topOf(head->backHair.Get());

    ASSERT_TRUE(scissors->OnHoverEnter(head));
    struct Case {
        int frames;
        float length;
    };
    // A snip a quarter of a second, a tenth of the hair each, never below six tenths.
    for (Case c : {Case{16, 0.9f}, Case{15, 0.8f}, Case{60, 0.6f}}) {
        SCOPED_TRACE(c.frames);
        for (int frame = 0; frame < c.frames; ++frame) {
            Step();
            // Stays true even when the shortest length is reached: the hover goes on with nothing
            // left to cut.
            ASSERT_TRUE(scissors->OnHover(head));
        }
        EXPECT_NEAR(head->HairLength(), c.length, 1e-4f);
        // The length multiplies the scale the hair started with, not the current one. At 0.8 the
        // front hair is 0.9 * 0.8 = 0.72 high.
        EXPECT_NEAR(heightOf(head->frontHair.Get()), 0.9f * c.length, 1e-4f);
        EXPECT_NEAR(heightOf(head->backHair.Get()), 1.0f * c.length, 1e-4f);
        EXPECT_NEAR(topOf(head->frontHair.Get()), frontTop, 1e-4f) << "the top of the hair stays";
        EXPECT_NEAR(topOf(head->backHair.Get()), backTop, 1e-4f);
    }
    EXPECT_EQ(head->frontHair->transform()->localScale().x, 1.4f) << "only its length is cut";

    // Taken away and brought back, the cut goes on from where it was, with a fresh quarter second.
    scissors->OnHoverExit(head);
    // Lowered so that there is something left to cut. At the old limit, a restarted timer and a
    // finished cut would look the same.
    cut->shortestLength = 0.3f;
    ASSERT_TRUE(scissors->OnHoverEnter(head));
    // Fourteen frames are 0.233 seconds, just short of a snip. The two frames that follow make
    // 0.267, enough for exactly one. Time carried over from the first hover would have brought the
    // snip early.
    for (int frame = 0; frame < 14; ++frame) {
        Step();
        scissors->OnHover(head);
    }
    EXPECT_NEAR(head->HairLength(), 0.6f, 1e-4f);
    for (int frame = 0; frame < 2; ++frame) {
        Step();
        scissors->OnHover(head);
    }
    EXPECT_NEAR(head->HairLength(), 0.5f, 1e-4f);
}

TEST_F(HoverToolsTest, OverASculptureTheSpriteChangeAdvancesAStageASecondAndEndsAfterTheLast) {
    IOHover* knife = Tool(HoverID::Knife);
    auto* change = knife->gameObject()->AddComponent<SpriteChangeHoverAction>();
    knife->SetISystem(room);
    IOSculpture* sculpture = Build<IOSculpture>("Stone", {0, 0, 5});
    // Three empty sprites are enough, since only the number of stages matters here.
    sculpture->stageSprites.resize(3);
    sculpture->SetISystem(room);
    ASSERT_EQ(sculpture->id, ID::SCULPTURE);

    ASSERT_TRUE(knife->OnHoverEnter(sculpture));
    std::vector<int> stageAtSecond;
    bool stillHovering = true;
    int frames = 0;
    // The cap of 300 frames keeps a hover that never ends from hanging the test.
    while (stillHovering && frames < 5 * 60) {
        Step();
        ++frames;
        stillHovering = knife->OnHover(sculpture);
        // Samples in the middle of each second, at frames 30, 90 and 150, well away from the stage
        // changes near 60 and 120. The hover ends around frame 180, before a fourth sample.
        if (frames % 60 == 30)
            stageAtSecond.push_back(sculpture->currentStage);
    }
    EXPECT_EQ(stageAtSecond, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(stillHovering) << "past the last stage the hover ends";
    EXPECT_NEAR(frames, 3 * 60, 3);

    knife->OnHoverExit(sculpture);
    EXPECT_EQ(change->timer, 0.0f);
    Target* plain = Build<Target>("Plain", {0, 0, 5});
    // Asks the action directly, because the tool would already refuse this kind by its table. The
    // action has to check for a sculpture on its own.
    EXPECT_FALSE(change->OnEnter(knife, plain));
    EXPECT_FALSE(change->OnHover(knife, plain));
}

TEST_F(HoverToolsTest, ATargetIsHitByTheBlowOfAToolOverItAndNotOnceTheToolHasLeft) {
    IOHover* hammer = Tool(HoverID::Knife);
    auto* blow = hammer->gameObject()->AddComponent<AnimationHoverAction>();
    hammer->SetISystem(room);
    IOTargetPractice* target = Build<IOTargetPractice>("Target", {0, 0, 5});
    target->hitEffect = target->gameObject()->AddComponent<engine::ParticleSystem>();
    // With play on awake off, a blow is the only thing in this test that can start the effect.
    target->hitEffect->playOnAwake = false;
    target->SetISystem(room);
    Step();
    ASSERT_FALSE(target->hitEffect->isPlaying());

    // Goes to the action without the tool's table in between. OnEnter remembers the target and
    // AnimationCallback, the moment the blow lands, acts on it.
    blow->OnEnter(hammer, target);
    blow->AnimationCallback();
    EXPECT_TRUE(target->hitEffect->isEmitting());
    // Stopped by hand, so that emission seen after the next blow could only come from that blow.
    target->hitEffect->Stop();
    blow->OnExit(hammer, target);
    blow->AnimationCallback();
    EXPECT_FALSE(target->hitEffect->isEmitting()) << "a blow after the tool left hits nothing";
    // Entering something that is no practice target must not leave the earlier target remembered,
    // or this blow would hit it.
    blow->OnEnter(hammer, Build<Target>("Plain", {0, 0, 5}));
    blow->AnimationCallback();
    EXPECT_FALSE(target->hitEffect->isEmitting());
}

TEST_F(HoverToolsTest, TheSelectEffectPlaysWhileHeldAndStaysOnInAHandOnlyWhenSoSet) {
    struct Case {
        bool playOnCharacterHand;
        bool intoHand;
        bool playingAfter;
    };
    // All four combinations: the effect outlasts the release only if the flag is set and the tool
    // went into a hand.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playOnCharacterHand << " " << c.intoHand);
        IOHover* tool = Tool(HoverID::Mic);
        auto* action = tool->gameObject()->AddComponent<OnSelectVfxAction>();
        action->vfxEffect = tool->gameObject()->AddComponent<engine::ParticleSystem>();
        action->vfxEffect->playOnAwake = false;
        action->playOnCharacterHand = c.playOnCharacterHand;
        tool->SetISystem(room);
        CharacterHand* hand = Build<CharacterHand>("Hand", {4, 0, 5});
        Target* shelf = Build<Target>("Shelf", {4, 0, 5});
        Step();
        tool->OnSelected();
        EXPECT_TRUE(action->vfxEffect->isPlaying());
        // The event is raised by hand in place of a real drop, so only the receiver's type
        // matters. The cast gives both branches of the conditional a common type.
        tool->OnAfterEntityReleased.Raise(c.intoHand ? static_cast<IEntity*>(hand) : shelf);
        EXPECT_EQ(action->vfxEffect->isEmitting(), c.playingAfter);
        for (engine::Component* one : std::vector<engine::Component*>{tool, hand, shelf})
            engine::Destroy(one->gameObject());
        Step();
    }
}

} // namespace
} // namespace wobo::test
