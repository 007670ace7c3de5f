/*
 * Checks how a person's face changes when an expression thumbnail is held over the head or dropped
 * there, how the chosen face is saved and restored, and how the strip of thumbnails scrolls, opens
 * and hands out copies. The fixture writes small pictures into a bundle and keeps their GUIDs, so
 * a face can be checked by comparing the GUIDs of the sprites on eyes and mouth. Most face tests
 * run through real finger input: CarryTo presses and drags, and the test itself lifts. Changes
 * made by the child are counted from the log. The second fixture adds a strip to the same room and
 * often calls its pointer methods directly.
 */
#include "tests/game/characters/CharacterTest.h"

#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/expressions/AnimationAssetManager.h"
#include "game/characters/expressions/AnimationContent.h"
#include "game/characters/expressions/AnimationDisplayThumbnail.h"
#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/expressions/AnimationThumbnail.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// People with a face to change: eyes under the head and a mouth sprite, with pictures for their own face
// and for two expressions.
class ExpressionTest : public CharacterTest {
protected:
    // Keeps the base templates and adds the one from which thumbnail copies are made, both by
    // MakeCopy and by the strip.
    std::vector<TemplateDef> Templates() override {
        std::vector<TemplateDef> defs = CharacterTest::Templates();
        defs.push_back({"ExpressionCopy", "AnimationThumbnail", {0.9f, 0.9f}});
        return defs;
    }

    // The pictures are written before the base set-up. The loader is taken afterwards, given the
    // bundle names and initialised again, and the set-up fails if a bundle has not arrived after
    // two frames.
    void SetUp() override {
        const std::vector<uint8_t> png = engine::Image(4, 4, engine::Color::white()).EncodePng();
        const std::string bytes(png.begin(), png.end());
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* name : {"own_eyes", "own_mouth", "happy_eyes", "happy_mouth", "sad_eyes", "sad_mouth"})
            files.emplace_back(std::string(name) + ".png", bytes);
        const std::vector<std::string> made = WriteBundle("faces", files, false);
        // The GUIDs come back in the order of the files, so the index ties them together. Cutting
        // the four characters of ".png" turns "own_eyes.png" into the key "own_eyes".
        for (size_t i = 0; i < files.size(); ++i)
            sprite[files[i].first.substr(0, files[i].first.size() - 4)] = made[i];
        CharacterTest::SetUp();
        AssetLoader* loader = AssetLoader::instance;
        ASSERT_NE(loader, nullptr);
        // The assignment replaces the whole list, so "props" has to be named again beside the new
        // bundle.
        loader->requiredAssetBundles = {"props", "faces"};
        loader->Init();
        Step(2);
        ASSERT_TRUE(loader->AllBundlesLoaded());
        happy = Info("happy", "happy_eyes", "happy_mouth");
        sad = Info("sad", "sad_eyes", "sad_mouth");
    }

    // An empty picture name gives an empty GUID, meaning that the expression leaves that part of
    // the face alone. A misspelt name throws in at() and does not pass as an empty one.
    AnimationInfo Info(const std::string& name, const std::string& eyes, const std::string& mouth) {
        AnimationInfo info;
        info.animationName = name;
        info.eyeSpriteGuid = eyes.empty() ? std::string() : sprite.at(eyes);
        info.mouthSpriteGuid = mouth.empty() ? std::string() : sprite.at(mouth);
        return info;
    }

    // The small negative depth sets the picture slightly apart from its parent. The renderer is
    // given a GUID here, and the sprite itself is what Eyes and Mouth read later.
    engine::SpriteRenderer* Renderer(engine::Transform* parent, const char* name, const char* picture) {
        engine::GameObject* go = Child(name, parent, {0, 0, -0.01f});
        engine::SpriteRenderer* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->spriteAsset.guid = sprite.at(picture);
        return renderer;
    }

    // A person standing on the ground with the head box and face the templates give people.
    Person MakeFacedPerson(const std::string& name, engine::Vector3 at) {
        Person p = MakePerson(name, at);
        engine::Transform* head = p.head->transform();
        // The body needs the head's box to tell a thumbnail over the head from one over the rest
        // of the person.
        p.body->headCollider = p.head->GetComponent<engine::BoxCollider2D>();
        engine::GameObject* eyes = Child("Eyes", head, {0, 0.05f, -0.01f});
        // The eye picture hangs one level below "Eyes", and the helper Eyes() searches by that
        // same name and nesting.
        Renderer(eyes->transform(), "Sprite", "own_eyes");
        p.mouth->characterMouth = Renderer(p.mouth->transform(), "Sprite", "own_mouth");
        return p;
    }

    // Reads the sprite now shown, not the one asked for; without a sprite the answer is an empty
    // text.
    std::string Eyes(const Person& p) {
        engine::Transform* eyes = p.head->transform()->Find("Eyes");
        engine::SpriteRenderer* renderer = eyes->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
        return renderer->sprite() ? renderer->sprite()->guid : std::string();
    }
    std::string Mouth(const Person& p) {
        engine::SpriteRenderer* renderer = p.mouth->characterMouth.Get();
        return renderer->sprite() ? renderer->sprite()->guid : std::string();
    }

    // A copy of an expression, as the strip hands one out, lying in the room at the position.
    engine::Ref<AnimationThumbnail> MakeCopy(const AnimationInfo& info, engine::Vector3 at) {
        // The copy is a plain object in the room, with no strip behind it, so these tests cover
        // the drag without the scrolling.
        AnimationThumbnail* copy = Make<AnimationThumbnail>("ExpressionCopy", at);
        copy->SetData(info);
        // Riding exactly under the finger keeps the drags below simple.
        copy->elevationOffset = 0.0f;
        return copy;
    }

    // A finger takes the copy, carries it to the point and holds it there.
    void CarryTo(int finger, engine::Vector2 from, engine::Vector2 to) {
        // Ten equal moves end exactly on the target, since the last factor is 10 / 10. The finger
        // is not lifted: the caller checks the hovering state first and then lifts with the same
        // finger number.
        Press(finger, ScreenOf(from));
        for (int i = 1; i <= 10; ++i)
            Move(finger, ScreenOf(from + (to - from) * (static_cast<float>(i) / 10.0f)));
        Step(30);
    }

    // Counts over the whole log of the test, so a test that repeats its steps has to compare with
    // an earlier count or expect the sum.
    int Selections() const {
        int count = 0;
        for (const engine::LogCapture::Entry& entry : log.entries())
            if (entry.message.find("Analytics event: Animation_selected") != std::string::npos)
                ++count;
        return count;
    }

    // Picture name without its ending, to the GUID it got in the bundle.
    std::map<std::string, std::string> sprite;
    AnimationInfo happy;
    AnimationInfo sad;
};

// The head hangs 1.8 above the pelvis, so a person at height -3 has the middle of its head at
// -1.2.
constexpr engine::Vector3 kPersonAt{0.0f, -3.0f, 0.0f};
// The middle of the head of a person standing at kPersonAt.
constexpr engine::Vector2 kHead{0.0f, -1.2f};

// Separates the two stages of a drop: hovering changes the face for show, and letting go makes it
// a change that is reported and saved.
TEST_F(ExpressionTest, AThumbnailOverTheHeadShowsItsFaceAndLetGoThereTheFaceStaysAndShrinksAway) {
    Person leo = MakeFacedPerson("Leo", kPersonAt);
    Step(2);
    engine::Ref<AnimationThumbnail> copy = MakeCopy(happy, {4.0f, kHead.y, 0.0f});
    Step(2);

    CarryTo(1, {4.0f, kHead.y}, kHead);
    EXPECT_EQ(Eyes(leo), sprite["happy_eyes"]);
    EXPECT_EQ(Mouth(leo), sprite["happy_mouth"]);
    EXPECT_EQ(Selections(), 0) << "a face shown while the thumbnail hovers is no change yet";

    Lift(1, ScreenOf(kHead));
    Step(40);
    // The face is read again long after the release, so it cannot be the hovering display that is
    // still showing.
    EXPECT_EQ(Eyes(leo), sprite["happy_eyes"]);
    EXPECT_EQ(Mouth(leo), sprite["happy_mouth"]);
    EXPECT_FALSE(copy) << "the copy shrinks away instead of landing in the room";
    EXPECT_EQ(Selections(), 1);
    EXPECT_TRUE(log.Contains("Analytics event: Animation_selected (Entity=happy, Interaction=Leo)"));
    const engine::Json record = leo.body->ToJSON(nullptr);
    ASSERT_TRUE(record.contains("expression"));
    EXPECT_EQ(record["expression"]["name"], "happy");
}

// Taking the thumbnail away has to bring back what was there before the hover, which is not the
// same in both cases: the person's own pictures, or an expression kept earlier.
TEST_F(ExpressionTest, AThumbnailTakenOffTheHeadAndLetGoElsewhereLeavesTheFaceAsItWas) {
    struct Case {
        const char* what;
        bool keptHappyBefore;
        const char* eyesAfter;
        const char* mouthAfter;
    };
    for (const Case& c : {Case{"the person's own face", false, "own_eyes", "own_mouth"},
                          Case{"the face the child left before", true, "happy_eyes", "happy_mouth"}}) {
        SCOPED_TRACE(c.what);
        Person leo = MakeFacedPerson("Leo", kPersonAt);
        Step(2);
        if (c.keptHappyBefore)
            leo.body->KeepExpression(happy);
        // The log runs on through both cases, so the count is taken anew just before the drag.
        const int before = Selections();
        engine::Ref<AnimationThumbnail> copy = MakeCopy(sad, {4.0f, kHead.y, 0.0f});
        Step(2);

        CarryTo(1, {4.0f, kHead.y}, kHead);
        EXPECT_EQ(Eyes(leo), sprite["sad_eyes"]);
        // Steps of 0.6 carry the finger six units to the side, well clear of the head box, which
        // reaches 0.65 from its middle.
        for (int i = 1; i <= 10; ++i)
            Move(1, ScreenOf(kHead + engine::Vector2{0.6f * static_cast<float>(i), 0.0f}));
        Step(30);
        Lift(1, ScreenOf(kHead + engine::Vector2{6.0f, 0.0f}));
        Step(40);

        EXPECT_EQ(Eyes(leo), sprite[c.eyesAfter]);
        EXPECT_EQ(Mouth(leo), sprite[c.mouthAfter]);
        EXPECT_FALSE(copy);
        EXPECT_EQ(Selections(), before) << "nothing changed, so nothing is reported";
        // Both cases put their person in the same spot, so the first one has to go before the
        // second is made.
        engine::Destroy(leo.body->gameObject());
        Step(1);
    }
}

// KeepExpression sets a face without a report and answers whether it changed anything. It leaves
// the sad face behind, so the first drop of the happy one is a change and the second is not.
TEST_F(ExpressionTest, OnlyAChangeTheChildMakesIsReportedNeverARestoreOrTheSameFaceAgain) {
    Person leo = MakeFacedPerson("Leo", kPersonAt);
    Step(2);
    EXPECT_TRUE(leo.body->KeepExpression(happy));
    EXPECT_FALSE(leo.body->KeepExpression(happy)) << "the same face again is no change";
    EXPECT_TRUE(leo.body->KeepExpression(sad));

    // Dragged on and let go twice with the face it already has: one report only.
    for (int round = 0; round < 2; ++round) {
        MakeCopy(happy, {4.0f, kHead.y, 0.0f});
        Step(2);
        CarryTo(1, {4.0f, kHead.y}, kHead);
        Lift(1, ScreenOf(kHead));
        Step(40);
    }
    EXPECT_EQ(Selections(), 1);

    // The record brought back into a fresh person shows the face and reports nothing.
    const engine::Json record = leo.body->ToJSON(nullptr);
    Person again = MakeFacedPerson("Leo again", {6.0f, -3.0f, 0.0f});
    // Restoring goes through the record alone. The new person has never met a thumbnail, so the
    // count has to stay at 1.
    again.body->FromJSON(&record);
    Step(2);
    EXPECT_EQ(Eyes(again), sprite["happy_eyes"]);
    EXPECT_EQ(Mouth(again), sprite["happy_mouth"]);
    EXPECT_EQ(Selections(), 1);
}

// First a face with eyes but no mouth makes the round trip, then broken records are read, each
// into a person of its own.
TEST_F(ExpressionTest, TheSavedFaceComesBackAndAnUnusableOneLeavesThePersonsOwn) {
    Person leo = MakeFacedPerson("Leo", kPersonAt);
    AnimationInfo eyesOnly = Info("wink", "sad_eyes", "");
    leo.body->KeepExpression(eyesOnly);
    const engine::Json saved = leo.body->ToJSON(nullptr);
    EXPECT_EQ(Mouth(leo), sprite["own_mouth"]) << "an expression without a mouth keeps the person's";

    Person back = MakeFacedPerson("Back", {5.0f, -3.0f, 0.0f});
    back.body->FromJSON(&saved);
    EXPECT_EQ(Eyes(back), sprite["sad_eyes"]);
    EXPECT_EQ(Mouth(back), sprite["own_mouth"]);
    // The missing mouth has to stay missing in the record; filling in the person's own would tie
    // the expression to that person.
    EXPECT_EQ(back.body->ToJSON(nullptr)["expression"], saved["expression"]) << "written back as it was read";

    struct Case {
        const char* what;
        engine::Json expression;
        const char* logged;
    };
    // The first two records are malformed and have to leave a warning. The third is well formed
    // but names a sprite that cannot be found, and its null means that no particular message is
    // asked for.
    const std::vector<Case> cases = {
        {"a number", 5, "is not an object"},
        {"a name that is no text", {{"name", 3}, {"eyeSpriteGuid", sprite["happy_eyes"]}}, "no text"},
        {"a sprite that no bundle holds",
         {{"name", "lost"}, {"eyeSpriteGuid", "0000000000000000000000000000beef"}},
         nullptr},
    };
    // The people stand at -6, -8 and -10, away from the two already in the room.
    float x = -6.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a valid record and swaps one entry, so a difference in the face can come
        // only from the expression.
        engine::Json record = saved;
        record["expression"] = c.expression;
        Person person = MakeFacedPerson(std::string("Person ") + c.what, {x, -3.0f, 0.0f});
        x -= 2.0f;
        person.body->FromJSON(&record);
        EXPECT_EQ(Eyes(person), sprite["own_eyes"]);
        EXPECT_EQ(Mouth(person), sprite["own_mouth"]);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        }
    }
}

// Height -2.5 lies inside the standing box, which covers about -4 to -0.56, but below the head
// box, which starts at -1.85. The copy is therefore over the person and still not over a face.
TEST_F(ExpressionTest, AThumbnailOverAnythingButAHeadChangesNothing) {
    Person leo = MakeFacedPerson("Leo", kPersonAt);
    Step(2);
    engine::Ref<AnimationThumbnail> copy = MakeCopy(happy, {4.0f, -2.5f, 0.0f});
    Step(2);
    // Over the person's body, below the head box.
    CarryTo(1, {4.0f, -2.5f}, {0.0f, -2.5f});
    EXPECT_EQ(Eyes(leo), sprite["own_eyes"]);
    Lift(1, ScreenOf({0.0f, -2.5f}));
    Step(40);
    EXPECT_EQ(Eyes(leo), sprite["own_eyes"]);
    // The copy goes away after a miss too; it does not stay in the room like a dropped toy.
    EXPECT_FALSE(copy);
    EXPECT_EQ(Selections(), 0);
}

// The four entries are a good one, one that is no object, one with a single bad field and one with
// just a name. Only the second is dropped, because a bad field costs that field and not its entry.
TEST_F(ExpressionTest, AnExpressionListWithBadEntriesKeepsTheGoodOnesAndLogsTheRest) {
    const engine::Json document = {
        {"type", "AnimationAssetManager"},
        {"fields",
         {{"expressionAnimations",
           engine::Json::array({{{"animationName", "happy"}, {"eyeSpriteGuid", "e1"}, {"mouthSpriteGuid", "m1"}},
                                "not an entry",
                                {{"animationName", "sad"}, {"mouthSpriteGuid", 7}, {"interactSfx", "sfx_sad"}},
                                {{"animationName", "plain"}}})}}}};
    AnimationAssetManager list;
    ASSERT_TRUE(list.FromJson(document, "Expressions.asset.json"));
    ASSERT_EQ(list.expressionAnimations.size(), 3u);
    // Dropping an entry closes the gap, so "sad" is entry 2 in the document and index 1 in the
    // list. The warnings count as the document does, which lets a reader find the faulty entry
    // there.
    EXPECT_EQ(list.expressionAnimations[0].eyeSpriteGuid, "e1");
    EXPECT_EQ(list.expressionAnimations[1].animationName, "sad");
    EXPECT_EQ(list.expressionAnimations[1].mouthSpriteGuid, "") << "a number is no sprite";
    EXPECT_EQ(list.expressionAnimations[1].interactSfx, "sfx_sad");
    // An entry that names no sound gets the default one.
    EXPECT_EQ(list.expressionAnimations[2].interactSfx, "sfx_expression default interaction");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "expression 1 is not an object; skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "expression 2 \"mouthSpriteGuid\" is not a text"));

    AnimationAssetManager none;
    // A value that is no list still counts as a successful read: the result is an empty list and a
    // warning, not a failure.
    ASSERT_TRUE(none.FromJson({{"type", "AnimationAssetManager"}, {"fields", {{"expressionAnimations", 3}}}}, "x"));
    EXPECT_TRUE(none.expressionAnimations.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a list; the strip stays empty"));
}

// The strip's row, built by hand: a palette with a content and thumbnails one gap apart.
class ExpressionRowTest : public ExpressionTest {
protected:
    // Palette and content are linked before the palette joins the room, and each thumbnail gets
    // its expression and its row before it joins in turn. Thumbnail k sits at 1.12 times k. The
    // first is happy and the others are sad, so a test can tell that a copy came from the first.
    void MakeStrip(int count) {
        engine::GameObject* go = Child("Strip", camera->transform(), {-7.9f, -4.8f, 5.5f});
        go->AddComponent<engine::BoxCollider2D>()->size = {11.0f, 1.2f};
        palette = go->AddComponent<AnimationPalette>();
        // Names the template from which the strip makes the copy that a pulled-out thumbnail turns
        // into.
        palette->animationTemplate.guid = guids.at("ExpressionCopy");
        engine::GameObject* row = Child("Content", go->transform(), {0, 0, 0});
        content = row->AddComponent<AnimationContent>();
        palette->content = content;
        palette->SetISystem(room);
        for (int k = 1; k <= count; ++k) {
            engine::GameObject* one = Child("Thumbnail", row->transform(), {1.12f * static_cast<float>(k), 0, 0});
            one->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
            auto* thumbnail = one->AddComponent<AnimationDisplayThumbnail>();
            thumbnail->info = k == 1 ? happy : sad;
            thumbnail->animationContent = content;
            thumbnail->SetISystem(room);
            content->animations.emplace_back(thumbnail);
        }
        // Lays the row out for the number of thumbnails just added; it has to follow the loop that
        // fills the list.
        content->UpdatePositions(count);
        Step(1);
    }

    // Counts from 0 and answers in world coordinates, the same ones the pointer methods are given.
    engine::Vector2 ThumbnailAt(int index) {
        const engine::Vector3 at = content->animations[static_cast<size_t>(index)]->transform()->position();
        return {at.x, at.y};
    }

    AnimationPalette* palette = nullptr;
    AnimationContent* content = nullptr;
};

// For 12 thumbnails the limit is 11 - 13.44 - 2.4 = -4.84, so a target of -20 stops there and -3
// is reached as asked. For 5 the sum is 11 - 5.6 - 2.4 = 3, which leaves nothing to scroll, and
// the row stays at 0 for either target.
TEST_F(ExpressionRowTest, ARowShorterThanTheStripRestsAtItsLeftAndALongerOneScrollsWithinItsLimits) {
    struct Case {
        int count;
        float target;
        float expected;
    };
    // Open width 11: a row of n thumbnails may go left to 11 - 1.12 n - 2.4.
    for (const Case& c : {Case{5, -3.0f, 0.0f}, Case{5, 3.0f, 0.0f}, Case{12, -20.0f, 11.0f - 1.12f * 12 - 2.4f},
                          Case{12, 4.0f, 0.0f}, Case{12, -3.0f, -3.0f}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", target " + std::to_string(c.target));
        MakeStrip(c.count);
        content->targetPosition = c.target;
        // The row needs several updates to reach its target, so it is given forty before its place
        // is read.
        for (int frame = 0; frame < 40; ++frame) {
            content->IUpdate();
            Step(1);
        }
        const float x = content->transform()->localPosition().x;
        EXPECT_NEAR(x, c.expected, 1e-3f);
        content->IUpdate();
        EXPECT_NEAR(content->transform()->localPosition().x, x, 1e-4f) << "the row holds still once it has settled";
        // Takes the whole strip away, row and thumbnails with it, before the next case builds
        // another.
        engine::Destroy(palette->gameObject());
        Step(1);
    }
}

// Two presses on the same thumbnail, told apart by the direction of the drag. Finger numbers 4 and
// 5 show that a finished drag leaves nothing behind for the next one.
TEST_F(ExpressionRowTest, AThumbnailPulledUpBecomesACopyOnTheSameFingerAndOnePulledSidewaysScrollsTheRow) {
    MakeStrip(3);
    const engine::Vector2 start = ThumbnailAt(0);
    ASSERT_EQ(content->OnPointerDown(start, 4), palette);
    // The press only notes which thumbnail lies under the finger; the drag decides what becomes of
    // it.
    EXPECT_EQ(content->animationObj.Get(), content->animations[0].Get());

    // Sideways: the row follows, nothing is pulled out.
    EXPECT_EQ(content->OnPointerDrag(start + engine::Vector2{0.8f, 0.05f}, 4), palette);
    // The sideways distance of 0.8 goes into the target in full, and the slight rise of 0.05 is
    // not taken for a pull upwards.
    EXPECT_NEAR(content->targetPosition, 0.8f, 1e-4f);
    EXPECT_EQ(content->OnPointerUp(start + engine::Vector2{0.8f, 0.05f}, 4), palette);
    EXPECT_EQ(content->dragPointerId, AnimationContent::kNoPointer);

    // Upwards: the thumbnail follows the finger until 0.625 away, then a copy takes the finger.
    ASSERT_EQ(content->OnPointerDown(start, 5), palette);
    // At 0.5 the pull is still short of 0.625, so the strip keeps the finger. The next drag, at
    // 0.7, is past it and answers with the copy in place of the palette.
    EXPECT_EQ(content->OnPointerDrag(start + engine::Vector2{0.0f, 0.5f}, 5), palette);
    EXPECT_NEAR(ThumbnailAt(0).y, start.y + 0.5f, 1e-3f);
    IObject* answer = content->OnPointerDrag(start + engine::Vector2{0.0f, 0.7f}, 5);
    auto* copy = dynamic_cast<AnimationThumbnail*>(answer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->animationData.animationName, "happy");
    // The copy carries the number of the finger that pulled it out, while the row lets go of it.
    // Both are needed for the drag to go on without a new press and without two objects following
    // one finger.
    EXPECT_EQ(copy->draggingPointerId, 5);
    EXPECT_EQ(content->dragPointerId, AnimationContent::kNoPointer);
    // The room has to know the copy as the selected object, as it would one picked up by a press.
    EXPECT_EQ(room->SelectedIObject(), copy);
    EXPECT_EQ(copy->id, ID::HOVER_ANIM);
    EXPECT_TRUE(copy->onReleaseFilter.IsMatch(ID::CHARACTER));
}

// The strip starts shut, so the order of the cases matters: the first toggle opens it and the
// second shuts it.
TEST_F(ExpressionRowTest, TheTogglePressOpensTheStripForTouchesWhichGoToItsRowAndShutsItAgain) {
    MakeStrip(3);
    engine::GameObject* button = Child("ExpressionButton", palette->transform(), {0, 0, 0});
    palette->expressionButton = button;
    palette->resetTransform = Child("Reset", palette->transform(), {0, 0, 0})->transform();
    engine::Collider2D* touch = palette->TouchCollider();
    ASSERT_NE(touch, nullptr);
    struct Case {
        State state;
        bool touchable;
        engine::Vector3 reset;
    };
    for (const Case& c :
         {Case{State::Visible, true, palette->resetEndPos}, Case{State::Hidden, false, palette->resetStartPos}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        palette->TogglePalette();
        EXPECT_EQ(palette->IsShowing, c.state);
        // The collider follows the state right at the toggle, before the sliding has begun, so a
        // shut strip takes no touches.
        EXPECT_EQ(touch->enabled(), c.touchable);
        EXPECT_EQ(button->activeSelf(), !c.touchable) << "the expression button stands in for the shut strip";
        // The sliding is driven by direct calls, enough of them for the reset object to arrive at
        // its end point.
        for (int frame = 0; frame < 120; ++frame)
            palette->UpdatePositions();
        const engine::Vector3 at = palette->resetTransform->localPosition();
        EXPECT_NEAR(at.x, c.reset.x, 1e-3f);
    }

    // A press on the strip is its row's: a thumbnail pulled sideways scrolls it.
    const engine::Vector2 start = ThumbnailAt(0);
    // The palette passes its pointer calls on to the row, so the same drag as on the row itself
    // gives the same target of 0.8, and the release frees the row's finger.
    ASSERT_EQ(palette->OnPointerDown(start, 4), palette);
    EXPECT_EQ(palette->OnPointerDrag(start + engine::Vector2{0.8f, 0.05f}, 4), palette);
    EXPECT_NEAR(content->targetPosition, 0.8f, 1e-4f);
    EXPECT_EQ(palette->OnPointerUp(start + engine::Vector2{0.8f, 0.05f}, 4), palette);
    EXPECT_EQ(content->dragPointerId, AnimationContent::kNoPointer);
}

} // namespace
} // namespace wobo::test
