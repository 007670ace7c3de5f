/*
 * Tests the path from JSON text to live objects and back. Parse checks the overall shape,
 * LoadSceneInto builds awake objects in a scene, and LoadTemplate builds a dormant tree that
 * Instantiate can copy. The tests follow references through each of these, compare the Journal to
 * prove when objects woke, and match log messages to show that a bad part costs only itself. The
 * last test dumps a loaded scene and feeds part of the dump back in as a template.
 */
#include "engine/scene/SceneFile.h"

#include "engine/data/JsonHelpers.h"
#include "engine/object/Layers.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::Journal;
using test::Marker;
using test::Probe;

// The scene text below spells this GUID out again, so the two must change together.
constexpr const char* kPrefabGuid = "0123456789abcdef0123456789abcdef";

// Manager refers forward to Later (a root defined after it) and into its own subtree.
const char* kFirstScene = R"({"name": "First", "objects": [
  {"id": 1, "name": "Manager", "tag": "GameController", "components": [
     {"type": "Transform"},
     {"type": "Probe", "fields": {"speed": 3.5, "label": "boss", "target": {"ref": 4}, "partner": {"ref": 2},
        "waypoints": [{"ref": 3}, {"ref": 1}, null], "steps": [1, 2, 3],
        "prefab": "0123456789abcdef0123456789abcdef"}}],
   "children": [
     {"id": 2, "name": "Canvas", "layer": "UI", "position": [1, 2, 0], "scale": [2, 2],
      "components": [{"type": "Probe", "fields": {"target": {"ref": 1}}}],
      "children": [
        {"id": 3, "name": "Button", "position": [0.5, 0], "rotationZ": 90, "active": false,
         "components": [{"type": "Probe", "enabled": false}]}]}]},
  {"id": 4, "name": "Later", "position": [10, 0, 5], "components": [{"type": "Marker", "fields": {"value": 7}}]}
]})";

class SceneFileTest : public test::SceneFixture {
protected:
    // Returns the scene even when parsing or loading fails, because EXPECT only records the
    // failure. Callers should assert on the root count before indexing into the roots.
    Scene* LoadFirst() {
        Scene* scene = world.CreateScene("First");
        std::optional<Json> doc = SceneFile::Parse(kFirstScene, "First.scene.json", SceneFile::Kind::Scene);
        EXPECT_TRUE(doc.has_value());
        if (doc) {
            EXPECT_TRUE(SceneFile::LoadSceneInto(*doc, "First.scene.json", *scene, world));
        }
        return scene;
    }
    GameObject* LoadTemplateText(const std::string& text, const std::string& path) {
        std::optional<Json> doc = SceneFile::Parse(text, path, SceneFile::Kind::Template);
        // A refused parse and a refused load both come back as null, so a single null check in the
        // test covers them.
        return doc ? SceneFile::LoadTemplate(*doc, path, world) : nullptr;
    }
};

TEST_F(SceneFileTest, SceneLoadsHierarchyFieldsAndReferencesBeforeAnythingWakes) {
    LogCapture log;
    Scene* scene = LoadFirst();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

    // Roots keep the file's order, which the indexing below relies on.
    ASSERT_EQ(scene->rootCount(), 2);
    GameObject* manager = scene->rootObjects()[0];
    GameObject* later = scene->rootObjects()[1];
    EXPECT_EQ(manager->name(), "Manager");
    EXPECT_EQ(later->name(), "Later");
    Transform* canvasT = manager->transform()->Find("Canvas");
    Transform* buttonT = manager->transform()->Find("Canvas/Button");
    ASSERT_TRUE(canvasT && buttonT);
    GameObject* canvas = canvasT->gameObject();
    GameObject* button = buttonT->gameObject();

    EXPECT_EQ(manager->tag(), "GameController");
    EXPECT_EQ(canvas->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(canvasT->localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(later->transform()->position(), (Vector3{10, 0, 5}));
    EXPECT_EQ(buttonT->localPosition(), (Vector3{0.5f, 0, 0}));
    // The world position runs through the parent: Canvas sits at (1, 2) with scale 2, so Button's
    // local (0.5, 0) lands at x = 1 + 2 * 0.5 = 2 and y = 2 + 2 * 0 = 2.
    Vector3 buttonWorld = buttonT->position();
    EXPECT_NEAR(buttonWorld.x, 2.0f, 1e-5f);
    EXPECT_NEAR(buttonWorld.y, 2.0f, 1e-5f);
    EXPECT_NEAR(buttonT->localRotation().eulerZ(), 90.0f, 1e-3f);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(button->GetComponent<Probe>()->enabled());

    auto* probe = manager->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(manager->components().size(), 2u); // the listed Transform adds nothing
    EXPECT_FLOAT_EQ(probe->speed, 3.5f);
    EXPECT_EQ(probe->label, "boss");
    EXPECT_EQ(probe->target.Get(), later);
    // The file refers to object id 2, yet the field holds a Probe, so the reference resolves to
    // the component of that type on the object.
    EXPECT_EQ(probe->partner.Get(), canvas->GetComponent<Probe>());
    ASSERT_EQ(probe->waypoints.size(), 3u);
    EXPECT_EQ(probe->waypoints[0].Get(), buttonT);
    EXPECT_EQ(probe->waypoints[1].Get(), manager->transform());
    // The null entry keeps its place as an empty reference, so the list has three elements while
    // Awake counts two.
    EXPECT_FALSE(probe->waypoints[2]);
    EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->prefab.guid, kPrefabGuid);
    EXPECT_EQ(later->GetComponent<Marker>()->value, 7);
    // This reference points upward from child to ancestor, while Manager's target points forward
    // to a root defined later. Both can resolve only once the objects they name exist.
    EXPECT_EQ(canvas->GetComponent<Probe>()->target.Get(), manager);

    // Every reference was in place at Awake; the inactive Button slept.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Awake Manager target=Later partner=Canvas waypoints=2",
                             "OnEnable Manager",
                             "Awake Canvas target=Manager partner=- waypoints=0",
                             "OnEnable Canvas",
                             "Awake Later marker",
                         }));

    // Nothing stays dormant: the inactive Button wakes when shown, disabled Probe and all.
    EXPECT_FALSE(button->dormant());
    button->SetActive(true);
    // Awake is the last line because a disabled Probe gets no OnEnable; had it been enabled,
    // "OnEnable Button" would follow.
    EXPECT_EQ(Journal().back(), "Awake Button target=- partner=- waypoints=0");

    // Calls go through the names given at registration, with the argument passed as JSON: 3 from
    // JumpBy and 1 from Jump make 4.
    EXPECT_TRUE(TypeRegistry::Instance().Call(*probe, "JumpBy", Json(3)));
    EXPECT_TRUE(TypeRegistry::Instance().Call(*probe, "Jump"));
    EXPECT_EQ(probe->jumps, 4);
}

TEST_F(SceneFileTest, BadPartsAreLoggedWithFileAndObjectPathAndTheRestLoads) {
    // No file is written here. The path serves only as the prefix expected in each message.
    const std::string path = temp / "Chair.template.json";
    // The faults in this text are deliberate, including the misspelled "postion" key. Each one
    // pairs with an entry in the expected list below, so adding or correcting one means changing
    // both.
    const std::string text = R"({"root": {"id": 1, "name": "Chair", "components": [
        {"type": "Foo"},
        {"type": "Probe", "fields": {"speed": "fast", "colour": 3, "label": "kept", "target": {"ref": 99},
                                     "slots": [{"ref": 2}, "bad"], "steps": [4]}}],
      "children": [
        {"id": 2, "name": "Seat", "components": [{"type": "Marker", "fields": {"value": 5}}],
         "children": [
           {"name": "Cushion", "postion": [1, 2],
            "components": [{"type": "Probe", "enabled": "yes",
                            "fields": {"target": {"ref": 1}, "partner": {"ref": 1}}}]},
           {"id": 2, "name": "Leg", "position": "low", "rotation": [0, 0, 0, 0], "scale": [1], "layer": true,
            "active": 1, "tag": 7}]}]}})";
    LogCapture log;
    GameObject* chair = LoadTemplateText(text, path);
    ASSERT_NE(chair, nullptr);

    struct Expected {
        LogLevel level;
        std::string fragment;
    };
    // Messages begin with the file, then the object's path from the root, such as
    // "Chair/Seat/Leg", so nested objects can be told apart.
    const std::string file = path + ": ";
    const Expected expected[] = {
        {LogLevel::Error, file + "Chair: unknown component type \"Foo\""},
        {LogLevel::Warning, file + "Chair: component \"Probe\": field \"speed\": bad value \"fast\""},
        {LogLevel::Warning, file + "Chair: component \"Probe\": unknown field \"colour\""},
        {LogLevel::Warning, file + "Chair: component \"Probe\" field \"target\": no object with id 99"},
        {LogLevel::Warning, file + "Chair: component \"Probe\": field \"slots\": bad value"},
        {LogLevel::Warning, file + "Chair/Seat/Cushion: unknown key \"postion\""},
        {LogLevel::Warning, file + "Chair/Seat/Cushion: component \"Probe\": \"enabled\""},
        {LogLevel::Warning, file + "Chair/Seat/Leg: id 2 is already used by Chair/Seat"},
        {LogLevel::Warning, file + "Chair/Seat/Leg: \"position\""},
        {LogLevel::Warning, file + "Chair/Seat/Leg: \"rotation\""},
        {LogLevel::Warning, file + "Chair/Seat/Leg: \"scale\""},
        {LogLevel::Warning, file + "Chair/Seat/Leg: \"layer\""},
        {LogLevel::Warning, file + "Chair/Seat/Leg: \"active\""},
        {LogLevel::Warning, file + "Chair/Seat/Leg: \"tag\""},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(log.Contains(e.level, e.fragment)) << e.fragment;
    // The totals must match as well: fourteen faults give fourteen messages, so a duplicate or an
    // extra complaint fails even when every fragment is found.
    EXPECT_EQ(static_cast<size_t>(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error)), std::size(expected));

    auto* probe = chair->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 1.0f);
    EXPECT_EQ(probe->label, "kept");
    // Fields listed after the refused ones are still read, so one bad value does not end the
    // component.
    EXPECT_EQ(probe->steps, (std::vector<int>{4}));
    EXPECT_FALSE(probe->target);
    // A failed read keeps the default exactly, even though its first element asked for id 2.
    EXPECT_EQ(probe->slots, std::vector<Ref<GameObject>>(3));

    Transform* seat = chair->transform()->Find("Seat");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->gameObject()->GetComponent<Marker>()->value, 5);
    // Found by name because Cushion has no id in the file; an id is needed only by objects that
    // others refer to.
    auto* cushion = seat->Find("Cushion")->gameObject()->GetComponent<Probe>();
    ASSERT_NE(cushion, nullptr);
    // "yes" is not a boolean, so the component stays enabled as it was by default.
    EXPECT_TRUE(cushion->enabled());
    // The same id 1 fills two kinds of field: target receives the Chair object and partner
    // receives Chair's Probe.
    EXPECT_EQ(cushion->target.Get(), chair);
    EXPECT_EQ(cushion->partner.Get(), probe);
    // Leg is still built although its id is taken and six of its values are unusable; each
    // property falls back to its default.
    GameObject* leg = seat->Find("Leg")->gameObject();
    EXPECT_EQ(leg->transform()->localPosition(), Vector3::zero());
    // A quaternion of four zeros describes no rotation, so it is refused like a value of the wrong
    // kind.
    EXPECT_EQ(leg->transform()->localRotation(), Quaternion::identity());
    EXPECT_EQ(leg->transform()->localScale(), Vector3::one());
    // The JSON true is not taken as layer 1, nor the number 1 below as a boolean.
    EXPECT_EQ(leg->layer(), 0);
    EXPECT_TRUE(leg->activeSelf());
    EXPECT_EQ(leg->tag(), "Untagged");

    // A template is built and kept asleep.
    EXPECT_TRUE(chair->dormant());
    // Living in the template scene without waking is why the Journal stays empty, although Chair
    // and Cushion both carry a Probe.
    EXPECT_EQ(chair->scene(), world.templateScene());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneFileTest, UnusableFilesYieldNothing) {
    struct Case {
        const char* text;
        SceneFile::Kind kind;
        const char* fragment;
    };
    // The cases fall into two groups: text that is not JSON at all, and valid JSON without the
    // container its kind requires. The object and the bare list show that "objects" must be an
    // array inside a top-level object.
    const Case cases[] = {
        {"{\"objects\": [", SceneFile::Kind::Scene, "not a JSON file"},
        {"", SceneFile::Kind::Scene, "not a JSON file"},
        {R"({"name": "First"})", SceneFile::Kind::Scene, "a scene file needs an \"objects\" array"},
        {R"({"objects": {"name": "A"}})", SceneFile::Kind::Scene, "a scene file needs an \"objects\" array"},
        {R"([{"name": "A"}])", SceneFile::Kind::Scene, "a scene file needs an \"objects\" array"},
        {"not json", SceneFile::Kind::Template, "not a JSON file"},
        {R"({"root": 3})", SceneFile::Kind::Template, "a template file needs a \"root\" object"},
        {R"({"objects": []})", SceneFile::Kind::Template, "a template file needs a \"root\" object"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_FALSE(SceneFile::Parse(c.text, "bad.json", c.kind).has_value()) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("bad.json: ") + c.fragment)) << c.text;

        // Handed over as a document, it builds nothing either.
        std::optional<Json> doc = ParseJson(c.text);
        // Text that is not JSON yields no document to hand over, so only the well-formed cases go
        // on to the loaders.
        if (!doc)
            continue;
        Scene* scene = world.CreateScene("Bad");
        if (c.kind == SceneFile::Kind::Scene) {
            EXPECT_FALSE(SceneFile::LoadSceneInto(*doc, "bad.json", *scene, world));
        } else {
            EXPECT_EQ(SceneFile::LoadTemplate(*doc, "bad.json", world), nullptr);
        }
        // Both scenes are checked whatever the kind, so a refused load may not leave a half-built
        // root in either.
        EXPECT_EQ(scene->rootCount(), 0);
        EXPECT_EQ(world.templateScene()->rootCount(), 0);
    }
    // Entries that are no objects are skipped, their neighbours load.
    LogCapture log;
    Scene* scene = world.CreateScene("Mixed");
    EXPECT_TRUE(SceneFile::LoadSceneInto(Json::parse(R"({"objects": [3, {"name": "A", "children": [null, {}]}]})"),
                                         "mixed.json", *scene, world));
    // The number 3 is skipped and A is the only root. Of A's children null is skipped, while the
    // empty object still becomes a child because it needs no name.
    ASSERT_EQ(scene->rootCount(), 1);
    EXPECT_EQ(scene->rootObjects()[0]->transform()->childCount(), 1);
    // One warning for the 3 and one for the null.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(SceneFileTest, InstantiatedTemplatePointsInsideAtTheCopiesAndOutsideAsBefore) {
    GameObject* chair = LoadTemplateText(R"({"root": {"id": 1, "name": "Chair",
        "components": [{"type": "Probe", "fields": {"target": {"ref": 2}, "waypoints": [{"ref": 2}, {"ref": 1}]}}],
        "children": [{"id": 2, "name": "Seat",
                      "components": [{"type": "Probe", "fields": {"partner": {"ref": 1}}}]}]}})",
                                         "Chair.template.json");
    ASSERT_NE(chair, nullptr);
    // Stands for an object that does not belong to the template, to show which references a copy
    // leaves alone.
    GameObject* outside = world.NewObject("Outside", nullptr);
    auto* outsideProbe = outside->AddComponent<Probe>();
    auto* templateProbe = chair->GetComponent<Probe>();
    // Set by hand because a reference in a file can name only ids from that same file.
    templateProbe->partner = outsideProbe;
    // Drops whatever creating Outside has journaled, so the comparison at the end sees only the
    // copy waking.
    Journal().clear();

    GameObject* copy = world.Instantiate(*chair);
    ASSERT_NE(copy, nullptr);
    GameObject* copySeat = copy->transform()->Find("Seat")->gameObject();
    auto* copyProbe = copy->GetComponent<Probe>();
    // Only the copied root gains the suffix; the Journal below still shows the child as plain
    // "Seat".
    EXPECT_EQ(copy->name(), "Chair(Clone)");
    // The copy moves out of the template scene into the active one, where it can wake.
    EXPECT_EQ(copy->scene(), world.activeScene());
    EXPECT_EQ(copyProbe->target.Get(), copySeat);
    ASSERT_EQ(copyProbe->waypoints.size(), 2u);
    // References to transforms are remapped just like those to objects and components: both
    // entries now lead into the copy.
    EXPECT_EQ(copyProbe->waypoints[0].Get(), copySeat->transform());
    EXPECT_EQ(copyProbe->waypoints[1].Get(), copy->transform());
    EXPECT_EQ(copySeat->GetComponent<Probe>()->partner.Get(), copyProbe);
    // Outside was not copied, so this reference is carried over unchanged.
    EXPECT_EQ(copyProbe->partner.Get(), outsideProbe);

    // The template itself still points at its own objects and stays asleep.
    EXPECT_EQ(templateProbe->target.Get(), chair->transform()->Find("Seat")->gameObject());
    EXPECT_TRUE(chair->dormant());
    // Four lines in all: the copied parent wakes and is enabled before its child. Nothing comes
    // from the template, and each Awake already sees its remapped references.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Awake Chair(Clone) target=Seat partner=Outside waypoints=2", "OnEnable Chair(Clone)",
                             "Awake Seat target=- partner=Chair(Clone) waypoints=0", "OnEnable Seat"}));
}

TEST_F(SceneFileTest, DumpShowsTheTreeAndLoadsBackAsATemplate) {
    Scene* scene = LoadFirst();
    GameObject* manager = scene->rootObjects()[0];
    GameObject* later = scene->rootObjects()[1];

    Json dump = SceneFile::DumpScenes(world);
    EXPECT_EQ(dump["activeScene"], world.activeScene()->name());
    // This pointer and the references taken below point into dump, so it has to stay alive and
    // unchanged while they are used.
    const Json* first = nullptr;
    std::vector<std::string> names;
    for (const Json& s : dump["scenes"]) {
        names.push_back(s["name"].get<std::string>());
        if (s["name"] == "First")
            first = &s;
    }
    // Two scenes exist before First is created, and the dump keeps them ahead of it.
    EXPECT_EQ(names, (std::vector<std::string>{"DontDestroyOnLoad", "Untitled", "First"}));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ((*first)["objects"].size(), 2u);
    const Json& m = (*first)["objects"][0];
    EXPECT_EQ(m["name"], "Manager");
    EXPECT_EQ(m["tag"], "GameController");
    // Manager has two components, but its transform is not listed here; the pose is written as
    // keys of the object itself.
    ASSERT_EQ(m["components"].size(), 1u);
    EXPECT_EQ(m["components"][0]["type"], "Probe");
    const Json& fields = m["components"][0]["fields"];
    EXPECT_EQ(fields["speed"], 3.5);
    EXPECT_EQ(fields["prefab"], kPrefabGuid);
    // The dump numbers objects by instance id, not by the ids of the file they came from, so the
    // expected value has to be asked of the live object.
    EXPECT_EQ(fields["target"]["ref"], later->GetInstanceID());
    // A reference to a component names the object that holds it.
    const Json& c = m["children"][0];
    EXPECT_EQ(c["layer"], "UI");
    EXPECT_EQ(fields["partner"]["ref"], c["id"]);
    const Json& b = c["children"][0];
    EXPECT_EQ(b["name"], "Button");
    EXPECT_EQ(b["active"], false);
    EXPECT_EQ(b["activeInHierarchy"], false);
    // Dumped in full with three numbers, although the file gave two.
    EXPECT_EQ(b["position"], Json::parse("[0.5, 0, 0]"));
    // World x is 1 + 2 * 0.5 = 2, through Canvas's offset and scale.
    EXPECT_NEAR(b["worldPosition"][0].get<double>(), 2.0, 1e-5);
    EXPECT_NEAR(b["rotationZ"].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(b["components"][0]["enabled"], false);
    EXPECT_EQ(c["activeInHierarchy"], true);

    // Loaded back, references inside the dumped tree land on the copies; the one to Later,
    // outside it, is reported and left empty.
    LogCapture log;
    // A dumped object has the shape of a template's root, so wrapping it under "root" is enough to
    // load it.
    GameObject* copy = SceneFile::LoadTemplate(Json{{"root", SceneFile::DumpObject(*manager)}}, "dump.json", world);
    ASSERT_NE(copy, nullptr);
    // Exactly one warning also proves that the dump's additional keys, such as "worldPosition" and
    // "activeInHierarchy", are accepted without complaint.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dump.json: Manager: component \"Probe\" field \"target\""));
    auto* probe = copy->GetComponent<Probe>();
    Transform* canvas = copy->transform()->Find("Canvas");
    Transform* button = copy->transform()->Find("Canvas/Button");
    ASSERT_TRUE(probe && canvas && button);
    EXPECT_FALSE(probe->target);
    // Matching against the copy's own Canvas shows that the dumped ids were resolved within the
    // new tree, not against the live scene objects that still carry them.
    EXPECT_EQ(probe->partner.Get(), canvas->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(probe->waypoints[0].Get(), button);
    EXPECT_EQ(probe->waypoints[1].Get(), copy->transform());
    EXPECT_EQ(probe->label, "boss");
    // Inactive state, layer, scale and rotation must survive the round trip, since a dump that
    // lost one would load back as a different object.
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(canvas->gameObject()->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(canvas->localScale(), (Vector3{2, 2, 1}));
    EXPECT_NEAR(button->localRotation().eulerZ(), 90.0f, 1e-3f);
}

} // namespace
} // namespace engine
