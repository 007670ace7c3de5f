/*
 * Checks how people are coloured, dressed and saved: looks and wearables are read from JSON, worn
 * in a simulated room and written back for comparison. The fixture adds hat and clothes templates
 * and builds a person whose anchors and default shirt are in place before joining the room,
 * because joining is when the clothes go on. Tests then act through drops, releases or direct
 * calls, let Step run the room, and compare parents, sorting orders and saved records. Malformed
 * input is tested by its fallback value, by the log line it leaves, or by both.
 */
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/PregnantCharacter.h"
#include "game/characters/looks/CustomLook.h"
#include "game/characters/looks/LookColor.h"
#include "game/characters/wear/BodyWear.h"
#include "game/characters/wear/HeadWear.h"
#include "tests/game/characters/CharacterTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// People with anchors for a hat and for the seven pictures of their clothes, and a hat, a shirt and a
// pregnancy dress to put on them.
class LooksTest : public CharacterTest {
protected:
    // Extends the base fixture's list, so people and their parts stay available beside the
    // wearables. The keys "Hat", "Cap", "Shirt" and "Dress" are the names the tests pass to Make
    // and look up in guids.
    std::vector<TemplateDef> Templates() override {
        std::vector<TemplateDef> defs = CharacterTest::Templates();
        // The hats are drawn, at an order of their own until they are worn.
        const engine::Json drawn = engine::Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 2}}}}});
        // The empty object fills the fields position so that the component list can follow it.
        // Without that SpriteRenderer the tests could not read a sorting order from the hat's
        // renderer.
        defs.push_back({"Hat", "HeadWear", {0.8f, 0.5f}, engine::Json::object(), drawn});
        defs.push_back({"Cap", "HeadWear", {0.8f, 0.5f}, engine::Json::object(), drawn});
        defs.push_back({"Shirt", "BodyWear", {1.0f, 0.8f}});
        // This flag is the one difference from the shirt, so the pregnancy test's refusal and
        // acceptance can come from nothing else.
        defs.push_back({"Dress", "BodyWear", {1.0f, 0.8f}, {{"isPregnantCloth", true}}});
        return defs;
    }

    // The position is local to the parent, so an anchor moves with the head or body it hangs on.
    static engine::SpriteRenderer* Anchor(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                                          int order) {
        engine::SpriteRenderer* r = Child(name, parent, at)->AddComponent<engine::SpriteRenderer>();
        r->sortingOrder = order;
        return r;
    }

    // A person whose head carries a hat anchor and whose body the clothes dress.
    template <class Kind = CharacterBehaviour> Person MakeDressable(const std::string& name, engine::Vector3 at) {
        // The last argument keeps the person out of the room for now. The anchors and the default
        // shirt have to be set before SetISystem at the end.
        Person p = MakePerson(name, at, CharacterType::Adult, false);
        // For plain CharacterBehaviour this branch is dropped at compile time and the body from
        // MakePerson is used as it is.
        if constexpr (!std::is_same_v<Kind, CharacterBehaviour>) {
            // Swap the body for the asked kind, keeping the parts.
            engine::GameObject* go = p.body->gameObject();
            // The new component sits on the same game object, so transform, children and colliders
            // carry over. Its own fields start at their defaults, which is why the references are
            // copied one by one.
            Kind* other = go->AddComponent<Kind>();
            other->prefabGuid = p.body->prefabGuid;
            other->animator = p.body->animator;
            other->stateManager = p.body->stateManager;
            other->parts = p.body->parts;
            other->headTransform = p.body->headTransform;
            // The state manager points back at its character. It must be turned to the new body
            // before the old one is destroyed, or it would keep pointing at a destroyed component.
            p.body->stateManager.Get()->character = other;
            // Destroys the old component alone; the game object lives on under the new body.
            engine::Destroy(p.body);
            p.body = other;
        }
        WearablesData& w = p.body->wearablesData;
        // The hat anchor hangs on the head and the clothes anchors on the body. Order 7 differs
        // from the hat template's 2, so a test can tell that a worn hat took over the anchor's
        // order.
        w.headWearHandler.headWear = Anchor("HatAnchor", p.head->transform(), {0.0f, 0.6f, -0.05f}, 7);
        w.bodyWearHandler.shirt = Anchor("Torso", p.body->transform(), {0.0f, 0.6f, 0.0f}, -8);
        w.bodyWearHandler.rightHand = Anchor("ArmR", p.body->transform(), {-0.8f, 0.6f, 0.0f}, -6);
        w.bodyWearHandler.leftHand = Anchor("ArmL", p.body->transform(), {0.8f, 0.6f, 0.0f}, -6);
        // Worn when no record says otherwise, which is how a person from here comes to save the
        // shirt's GUID without being handed one.
        w.bodyWearHandler.defaultGuid = guids.at("Shirt");
        // Comes last: joining the room reads the slots filled above.
        p.body->SetISystem(room);
        return p;
    }

    IEntity* HolderOf(IObject* item) { return item->Parent(); }
};

// Reading must keep even what it cannot use, because writing has to give the same text back.
// Comparing dumps catches a dropped key, an added key and a changed value type alike.
TEST_F(LooksTest, AnAppearanceNodeIsWrittenBackAsItWasReadUnknownKeysAndAll) {
    Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f});
    // Mixes normal entries with unknown nested keys, a null handler, a number where a GUID is
    // expected ("tail": 12), and colours that are short ("FFF") or unreadable.
    const engine::Json skin = engine::ParseJson(R"({
        "hairHandler": {"backHair": "none", "foreHair": "b0b0", "color": "6B4226FF", "stylist": {"curl": 3}},
        "bodyColorHandler": {"color": "D9A06EFF", "note": [1, 2, 3]},
        "mouthHandler": {"mouth": "", "extra": null},
        "eyeHandler": {"eyeBall": "00ff", "blink": true},
        "noseHandler": {"nose": "none", "color": "not a colour"},
        "eyebrowHandler": {"eyebrow": "ab", "color": "2E2320FF"},
        "beardHandler": null,
        "faceHandler": {"face": "none", "color": "FFF"},
        "earHandler": {"ear": "e1", "color": "F6D2B0"},
        "tailHandler": {"tail": 12},
        "hornHandler": {"horn": "none", "size": 2.5},
        "wingHandler": {"wing": "w", "feathers": "many"}
    })")
                                  .value();
    p.body->skinData.FromJSON(&skin);
    EXPECT_EQ(engine::DumpJson(p.body->skinData.ToJSON()), engine::DumpJson(skin));
    // And again after a second read of what it wrote.
    const engine::Json again = p.body->skinData.ToJSON();
    // Feeding the output back in shows that a written look is itself a complete input, so repeated
    // saving does not wear it down.
    p.body->skinData.FromJSON(&again);
    EXPECT_EQ(engine::DumpJson(p.body->skinData.ToJSON()), engine::DumpJson(skin));

    // A record without a look keeps the template's and writes null for every handler.
    Person mia = MakePerson("Mia", {3.0f, -3.0f, 5.0f});
    // A null pointer stands for a record with no look at all, unlike the null beardHandler above,
    // which is one empty entry in a look that exists.
    mia.body->skinData.FromJSON(nullptr);
    const engine::Json empty = mia.body->skinData.ToJSON();
    for (const auto& [key, value] : empty.items())
        EXPECT_TRUE(value.is_null()) << key;
}

// One parser serves all handlers, but each handler has its own answer to a colour it cannot use:
// skin ignores it, hair and nose show a marker colour.
TEST_F(LooksTest, ColoursOfALookFollowTheirReadingRules) {
    Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f});
    BodyColorHandler& body = p.body->skinData.bodyColorHandler;
    engine::SpriteRenderer* arm = Anchor("Arm", p.body->transform(), {}, 0);
    engine::SpriteRenderer* torso = Anchor("Torso", p.body->transform(), {}, 0);
    // Only two of the skin renderers are set; the others stay empty, and colouring has to cope
    // with that.
    body.RightHand = arm;
    body.UpperBody = torso;
    HairHandler& hair = p.body->skinData.hairHandler;
    engine::SpriteRenderer* front = Anchor("HairFront", p.body->transform(), {}, 0);
    engine::SpriteRenderer* back = Anchor("HairBack", p.body->transform(), {}, 0);
    hair.hairWear = front;
    hair.hairWearBack = back;
    NoseHandler& nose = p.body->skinData.noseHandler;
    engine::SpriteRenderer* noseRenderer = Anchor("Nose", p.body->transform(), {}, 0);
    nose.nose = noseRenderer;

    struct Case {
        const char* text;
        std::optional<engine::Color> parsed;
    };
    // Short forms double each digit: "F00" becomes FF0000 with full alpha, and the last digit of
    // "F008" becomes 88, or 136/255, about 0.53. A leading #, a length of five and a digit outside
    // 0-F each give no colour.
    for (const Case& c : {Case{"8D5A3BFF", engine::Color(0x8D / 255.0f, 0x5A / 255.0f, 0x3B / 255.0f, 1.0f)},
                          Case{"F00", engine::Color(1, 0, 0, 1)}, Case{"F008", engine::Color(1, 0, 0, 0x88 / 255.0f)},
                          Case{"#8D5A3BFF", std::nullopt}, Case{"8D5A3", std::nullopt}, Case{"GG0000", std::nullopt}}) {
        EXPECT_EQ(ParseLookColor(c.text), c.parsed) << c.text;
    }

    // A skin colour with alpha 00 is ignored; the same with FF colours every skin renderer.
    const engine::Json faint = {{"color", "112233"
                                          "00"}};
    // The two adjacent literals join into "11223300". Its alpha is zero, so the arm keeps the
    // white it started with.
    body.FromJSON(&faint);
    EXPECT_EQ(arm->color, engine::Color::white());
    const engine::Json solid = {{"color", "112233FF"}};
    body.FromJSON(&solid);
    EXPECT_EQ(arm->color, *ParseLookColor("112233FF"));
    EXPECT_EQ(torso->color, *ParseLookColor("112233FF"));

    // Hair that does not parse shows its front red; the nose grey.
    const engine::Json broken = {{"color", "brown"}};
    hair.FromJSON(&broken);
    EXPECT_EQ(front->color, engine::Color::red());
    // The red marker goes to the front hair alone. A colour that parses, as further down, reaches
    // front and back.
    EXPECT_EQ(back->color, engine::Color::white());
    nose.FromJSON(&broken);
    EXPECT_EQ(noseRenderer->color, engine::Color::gray());
    const engine::Json brown = {{"color", "6B4226FF"}};
    // A good colour read after a bad one replaces the marker, so the fallback does not stick.
    hair.FromJSON(&brown);
    EXPECT_EQ(front->color, *ParseLookColor("6B4226FF"));
    EXPECT_EQ(back->color, *ParseLookColor("6B4226FF"));
}

// Follows one head slot through being filled, replaced and emptied, checking parent, drawing order
// and saved GUID as it goes.
TEST_F(LooksTest, AHatDroppedOnAPersonIsWornAtTheAnchorAndDraggedOffStaysInTheRoom) {
    Person p = MakeDressable("Leo", {0.0f, -3.0f, 5.0f});
    HeadWear* hat = Make<HeadWear>("Hat", {4.0f, -3.0f, 5.0f});
    ASSERT_NE(hat, nullptr);
    Step(2);
    EXPECT_TRUE(Drop(hat, p.body));
    // Gives the hat time to settle on the anchor before its position is measured.
    Step(60);
    engine::SpriteRenderer* anchor = p.body->wearablesData.headWearHandler.headWear.Get();
    EXPECT_EQ(HolderOf(hat), p.body);
    EXPECT_EQ(hat->transform()->parent(), anchor->transform());
    // The anchor is now the parent, so a local position near zero means the hat sits right on it.
    EXPECT_LT(engine::Vector3::Distance(hat->LocalPosition(), {}), 0.01f);
    ASSERT_NE(hat->renderer.Get(), nullptr);
    // The template's own order is 2, so 7 can only have come from the anchor.
    EXPECT_EQ(hat->renderer->sortingOrder, 7) << "drawn at the anchor's order";
    EXPECT_EQ(p.body->ToJSON(nullptr)["wearables"]["headWear"]["guid"], guids.at("Hat"));
    // A worn hat is not a room object of its own.
    for (const engine::Json& item : Items())
        EXPECT_NE(engine::GetString(item, "guid", ""), guids.at("Hat"));

    // A release while it is still worn changes nothing.
    hat->OnReleased();
    // No OnSelected came before this release, so the hat was never lifted from the head and must
    // keep its holder.
    EXPECT_EQ(HolderOf(hat), p.body);

    // A second hat: the first falls away and the second is worn.
    HeadWear* cap = Make<HeadWear>("Cap", {6.0f, -3.0f, 5.0f});
    Step(2);
    EXPECT_TRUE(Drop(cap, p.body));
    Step(60);
    EXPECT_EQ(HolderOf(cap), p.body);
    // The slot holds one hat. Putting on the cap has to let go of the old one, not merely
    // overwrite the reference.
    EXPECT_NE(HolderOf(hat), p.body);

    // The cap is picked up and let go on the floor.
    cap->OnSelected();
    // Eight units to the side is well clear of the person, so the release lands on the floor and
    // not back on the head. The depth is left as it was.
    cap->SetPosition({8.0f, -3.0f, cap->Position().z});
    cap->OnReleased();
    Step(60);
    EXPECT_NE(HolderOf(cap), p.body);
    ASSERT_NE(cap->renderer.Get(), nullptr);
    // The order becomes 0, neither the anchor's 7 nor the template's 2.
    EXPECT_EQ(cap->renderer->sortingOrder, 0) << "off the head, no longer at the anchor's order";
    // An emptied head is saved as "none" and not left out, since a missing entry would bring the
    // default hat back on the next load.
    EXPECT_EQ(p.body->ToJSON(nullptr)["wearables"]["headWear"]["guid"], "none");
    // Each comparison adds 0 or 1, so the total shows that the cap came back to the room once,
    // neither lost nor doubled.
    int inRoom = 0;
    for (const engine::Json& item : Items())
        inRoom += engine::GetString(item, "guid", "") == guids.at("Cap");
    EXPECT_EQ(inRoom, 1);
}

// The rule is that any GUID given as text decides, even one that matches no template, which leaves
// the head bare. Without such a text the default hat is worn.
TEST_F(LooksTest, AHeadSlotRecordChoosesWhatThePersonWearsOverTheTemplatesHat) {
    struct Case {
        const char* name;
        engine::Json slot;
        const char* worn; // template name, or "" for bare-headed
    };
    const std::vector<Case> cases = {
        {"no record", nullptr, "Hat"},
        {"none", {{"guid", "none"}}, ""},
        {"another hat", {{"guid", guids.at("Cap")}}, "Cap"},
        {"a GUID of no template", {{"guid", "0000feedbeef"}}, ""},
        {"a GUID that is not text", {{"guid", 5}}, "Hat"},
        {"no GUID", engine::Json::object(), "Hat"},
    };
    for (const Case& c : cases) {
        // Built without joining the room, so that the anchor, the default and the record are all
        // in place before SetISystem dresses the person.
        Person p = MakePerson(c.name, {0.0f, -3.0f, 5.0f}, CharacterType::Adult, false);
        HeadWearHandler& slot = p.body->wearablesData.headWearHandler;
        slot.headWear = Anchor("HatAnchor", p.head->transform(), {0.0f, 0.6f, 0.0f}, 7);
        slot.defaultGuid = guids.at("Hat");
        // The wearables object is present in every case, so "no record" means precisely that its
        // headWear key is missing.
        engine::Json record = {{"wearables", engine::Json::object()}};
        if (!c.slot.is_null())
            record["wearables"]["headWear"] = c.slot;
        p.body->FromJSON(&record);
        p.body->SetISystem(room);
        Step(20);
        IOSimple* worn = slot.current.Get();
        // The test on the first character of c.worn turns "" into an empty expected GUID, because
        // guids.at("") would throw.
        EXPECT_EQ(worn ? worn->PrefabGuid() : std::string(), *c.worn ? guids.at(c.worn) : std::string()) << c.name;
        if (worn) {
            EXPECT_EQ(worn->Parent(), p.body) << c.name;
        }
        // Each case uses the same spot, so the person is removed, with steps for the removal to
        // take effect, before the next one arrives.
        engine::Destroy(p.body->gameObject());
        Step(2);
    }
}

// The rule applies to clothes offered later: she arrives in an ordinary shirt as her default, yet
// refuses another one.
TEST_F(LooksTest, APregnantPersonWearsOnlyClothesMadeForPregnancy) {
    Person ana = MakeDressable<PregnantCharacter>("Ana", {0.0f, -3.0f, 5.0f});
    Step(2);
    // She came in her own shirt.
    EXPECT_EQ(ana.body->ToJSON(nullptr)["wearables"]["bodyWear"]["guid"], guids.at("Shirt"));
    struct Case {
        const char* clothes;
        bool worn;
    };
    for (const Case c : {Case{"Shirt", false}, Case{"Dress", true}}) {
        BodyWear* piece = Make<BodyWear>(c.clothes, {4.0f, -3.0f, 5.0f});
        ASSERT_NE(piece, nullptr);
        Step(2);
        // Calls the handler directly instead of dropping the piece, so that its answer can be
        // checked along with the result.
        EXPECT_EQ(ana.body->OnHandleInteractee(piece), c.worn) << c.clothes;
        Step(2);
        // Compares the piece itself, not its GUID, because the refused shirt shares its GUID with
        // the one she already wears.
        EXPECT_EQ(ana.body->wearablesData.bodyWearHandler.current.Get() == piece, c.worn) << c.clothes;
        // A worn garment has its own game object switched off, unlike a hat, which is still drawn
        // on the head. A refused one stays active.
        EXPECT_EQ(piece->gameObject()->activeSelf(), !c.worn) << c.clothes;
    }
    EXPECT_EQ(ana.body->ToJSON(nullptr)["wearables"]["bodyWear"]["guid"], guids.at("Dress"));
}

// Missing clothes must not cut the setup short, so the links made for look and hands are checked
// as well as the log.
TEST_F(LooksTest, APersonWithoutClothesIsLoggedAndStillGetsItsLookAndParts) {
    engine::LogCapture log;
    // The capture is created first because the expected lines are written while the person is
    // being made.
    Person p = MakePerson("Joe", {0.0f, -3.0f, 5.0f});
    EXPECT_TRUE(log.Contains("BodyWear is missing in Joe"));
    EXPECT_EQ(p.body->skinData.character, p.body);
    EXPECT_EQ(p.body->skinData.bodyColorHandler.character, p.body);
    EXPECT_EQ(p.left->character, p.body);
    EXPECT_TRUE(log.Contains("Normal Character Init"));
    // The body slot never writes "none".
    EXPECT_EQ(p.body->ToJSON(nullptr)["wearables"]["bodyWear"], engine::Json::object());
}

// Bad input must leave the current value alone and name the offending key in the log. The first
// half tries this on a shirt, the second on a hat with several pictures.
TEST_F(LooksTest, UserMadeWearFilesThatAreNotOfTheirKindGiveDefaultsAndALogLine) {
    BodyWear* shirt = Make<BodyWear>("Shirt", {4.0f, -3.0f, 5.0f});
    ASSERT_NE(shirt, nullptr);
    // A marker that no case contains, so any overwriting shows up.
    shirt->shirt.guid = "kept";
    struct Case {
        const char* file;
        const char* logged;
    };
    for (const Case& c : {Case{R"([1, 2, 3])", "is not an object"}, Case{R"("shirt")", "is not an object"},
                          Case{R"({"shirt": 5})", "\"shirt\" is not a sprite GUID"},
                          Case{R"({"shirt": ["a", "b"]})", "\"shirt\" is not a sprite GUID"},
                          Case{R"({"shirt": {"guid": "x"}})", "\"shirt\" is not a sprite GUID"}}) {
        // A fresh capture for each case, since several expect the same message and an earlier line
        // would otherwise satisfy a later check.
        engine::LogCapture log;
        shirt->SetCustomizableData("BodyWear/made", engine::ParseJson(c.file).value());
        EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        EXPECT_EQ(shirt->shirt.guid, "kept") << c.file;
    }
    // Missing keys change nothing and need no line; "none" clears and is recorded.
    shirt->SetCustomizableData("BodyWear/made", engine::Json::object());
    EXPECT_EQ(shirt->shirt.guid, "kept");
    shirt->SetCustomizableData("BodyWear/made", engine::Json{{"shirt", "none"}});
    // Cleared means an empty GUID in the field but "none" in the customised data, so that a
    // deliberate removal can be told from a key never set.
    EXPECT_TRUE(shirt->shirt.guid.empty());
    EXPECT_EQ(shirt->CustomizedData()["shirt"], "none");

    // A made hat with pictures out of place, of the wrong length or kind.
    engine::GameObject* go = Child("MadeHat", root->transform(), {2.0f, -3.0f, 5.0f});
    engine::BoxCollider2D* box = Box(go, {1.0f, 0.6f});
    CreatorHeadWear* hat = go->AddComponent<CreatorHeadWear>();
    // Renderer i sits at height 0.1 times i, so the one that "renderersPosition3" addresses starts
    // at 0.3, the value checked after each bad file.
    for (int i = 0; i < 4; ++i)
        hat->renderers.emplace_back(Anchor("R" + std::to_string(i), go->transform(), {0.0f, 0.1f * i, 0.0f}, i));
    hat->SetISystem(room);
    // The lists are too short, the coordinates are of the wrong kind, and the colours are a number
    // or carry a leading #, which the look parser refuses too.
    for (const Case& c : {Case{R"({"renderersPosition3": [1, 2]})", "\"renderersPosition3\" is not three numbers"},
                          Case{R"({"renderersPosition3": "up"})", "\"renderersPosition3\" is not three numbers"},
                          Case{R"({"shapeColliderSize": [1]})", "\"shapeColliderSize\" is not two numbers"},
                          Case{R"({"shapeColliderOffset": {"x": 1}})", "\"shapeColliderOffset\" is not two numbers"},
                          Case{R"({"sprite0": 3})", "\"sprite0\" is not a sprite GUID"},
                          Case{R"({"color": 16777215})", "\"color\" is not a colour"},
                          Case{R"({"patternColor": "#FFFFFF"})", "\"patternColor\" is not a colour"},
                          Case{R"({"stickerNode": {"guid": "x"}})", "\"stickerNode\" is not a list"},
                          Case{R"({"stickerNode": [{"guid": 4}]})", "a sticker's template is not found"},
                          Case{R"(7)", "is not an object"}}) {
        engine::LogCapture log;
        hat->SetCustomizableData("ObjectCreator/Hat/made", engine::ParseJson(c.file).value());
        EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        EXPECT_EQ(hat->renderers[3]->transform()->localPosition(), engine::Vector3(0.0f, 0.3f, 0.0f)) << c.file;
        EXPECT_EQ(engine::Vector2(box->size), engine::Vector2(1.0f, 0.6f)) << c.file;
        // One GUID entry for each of the four renderers; a rejected file must not resize the list.
        EXPECT_EQ(hat->spriteGuids.size(), 4u) << c.file;
    }
}

// An empty result tells the caller that there is no custom path. With a folder, the path is that
// folder followed by a generated name.
TEST_F(LooksTest, WithoutACreatorFolderACharacterKeepsItsReadyMadeKey) {
    engine::LogCapture log;
    EXPECT_EQ(NewCustomCharacterPath("", "Lulu"), "");
    EXPECT_TRUE(log.Contains("No character creator folder is set; Lulu keeps its ready-made look"));
    const std::string path = NewCustomCharacterPath("CustomnewBornCharacters/", "Lulu");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(path.rfind("CustomnewBornCharacters/", 0), 0u);
    // The name differs from run to run, so only its length is checked: 36 characters, as in a UUID
    // of 32 hex digits and 4 hyphens.
    EXPECT_EQ(path.size(), std::string("CustomnewBornCharacters/").size() + 36);
}

// Saves a person once, then loads and saves twice more, so that a loss on either side of the round
// trip shows.
TEST_F(LooksTest, ADressedPersonsRecordBringsTheSameLookAndClothesBackOnEveryVisit) {
    engine::Json record;
    {
        Person p = MakeDressable("Leo", {0.0f, -3.0f, 5.0f});
        HeadWear* hat = Make<HeadWear>("Hat", {4.0f, -3.0f, 5.0f});
        Step(2);
        ASSERT_TRUE(Drop(hat, p.body));
        Step(30);
        // The unknown key "mine" goes along to show that it survives a whole person's record, not
        // just a look read by itself.
        const engine::Json skin = {{"hairHandler", {{"color", "D9773AFF"}, {"mine", 1}}},
                                   {"bodyColorHandler", {{"color", "8D5A3BFF"}}}};
        p.body->skinData.FromJSON(&skin);
        // Taken while the person still exists and wears the hat; the person is destroyed right
        // after.
        record = p.body->ToJSON(nullptr);
        engine::Destroy(p.body->gameObject());
        Step(2);
    }
    EXPECT_EQ(record["wearables"]["headWear"]["guid"], guids.at("Hat"));
    EXPECT_EQ(record["wearables"]["bodyWear"]["guid"], guids.at("Shirt"));
    // Two visits: each time the record is applied to a fresh person before it joins the room.
    for (int visit = 0; visit < 2; ++visit) {
        // Made without default clothes, unlike the first person, so the shirt and hat in the next
        // record can have come only from the saved one.
        Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f}, CharacterType::Adult, false);
        p.body->wearablesData.headWearHandler.headWear = Anchor("HatAnchor", p.head->transform(), {0, 0.6f, 0}, 7);
        p.body->FromJSON(&record);
        p.body->SetISystem(room);
        Step(30);
        IOSimple* worn = p.body->wearablesData.headWearHandler.current.Get();
        ASSERT_NE(worn, nullptr) << visit;
        EXPECT_EQ(worn->Parent(), p.body) << visit;
        EXPECT_EQ(worn->transform()->parent(), p.body->wearablesData.headWearHandler.headWear->transform());
        const engine::Json next = p.body->ToJSON(nullptr);
        EXPECT_EQ(engine::DumpJson(next["wearables"]), engine::DumpJson(record["wearables"])) << visit;
        EXPECT_EQ(engine::DumpJson(next["skin"]), engine::DumpJson(record["skin"])) << visit;
        // The second visit reads what the first one wrote, so a small change on each save would
        // add up and be caught.
        record = next;
        engine::Destroy(p.body->gameObject());
        Step(2);
    }
}

} // namespace
} // namespace wobo::test
