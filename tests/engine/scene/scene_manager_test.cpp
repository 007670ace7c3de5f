/*
 * Checks how scenes and templates kept in bundle files are loaded, announced, unloaded and
 * refused. The fixture writes the bundles and turns the manager's events into lines of text, so
 * that a test acts on the manager and then compares lists. A synchronous load gives its scene at
 * the call, while an asynchronous one gives an operation that finishes when Step() runs a frame,
 * so checks placed before and after a Step() cannot trade places. Components named in the scene
 * files show from the objects' side what was built, wired up or destroyed.
 */
#include "engine/scene/SceneManager.h"

#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::Journal;
using test::Marker;
using test::Probe;

constexpr const char* kChairGuid = "c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0";
constexpr const char* kBadGuid = "badbadbadbadbadbadbadbadbadbadba";

// Waits on scene operations the way game routines do.
class Waiter : public Component {
public:
    // Stays -1 until a routine gets past its wait, then holds the frame in which that happened.
    int resumedAt = -1;
    // The operation is taken by value so that the suspended routine keeps its own share of it; a
    // reference could dangle once the caller's pointer is gone.
    Routine AwaitDirectly(std::shared_ptr<AsyncOperation> op) {
        co_await *op;
        resumedAt = Time::frameCount();
    }
    // Goes through Wait(), which also has to accept the null pointer of a refused load.
    // AwaitDirectly dereferences its argument, so it must be given a real operation.
    Routine AwaitWithHelper(std::shared_ptr<AsyncOperation> op) {
        co_await Wait(op);
        resumedAt = Time::frameCount();
    }
};

// Wakes only to throw, as a component with a bad dependency might.
struct Thrower : Component {
    // The text matters: a test below looks for it inside the logged error.
    void Awake() override { throw std::runtime_error("no sprite for the sofa"); }
};

class SceneManagerTest : public test::SceneFixture {
protected:
    SceneManagerTest() {
        // Manager refers to id 2, an object that comes later in the same file, so loading First
        // also tests forward references. Broken stops in the middle of an object and is no valid
        // JSON. Throwing puts a good Lamp before the Sofa that throws, so the failure comes after
        // the file's first object.
        MakeBundle(
            "core", true,
            {{"First.scene.json", R"({"name": "First", "objects": [
                        {"id": 1, "name": "Manager",
                         "components": [{"type": "Probe", "fields": {"target": {"ref": 2}}}],
                         "children": [{"name": "Canvas"}]},
                        {"id": 2, "name": "Later", "components": [{"type": "Marker", "fields": {"value": 7}}]}]})"},
             {"scenes/Room.scene.json",
              R"({"objects": [{"name": "Sofa", "components": [{"type": "Marker", "fields": {"value": 3}}]}]})"},
             {"Home.scene.json",
              R"({"objects": [{"name": "HomeScreen", "components": [{"type": "Marker", "fields": {"value": 2}}]}]})"},
             {"Broken.scene.json", R"({"objects": [{"name": "Half")"},
             {"Throwing.scene.json", R"({"objects": [{"name": "Lamp", "components": [{"type": "Marker"}]},
                                                    {"name": "Sofa", "components": [{"type": "Thrower"}]}]})"}});
        // Scene files name component types by string, so the type has to be registered before
        // Throwing is loaded.
        TypeRegistry::Instance().Register<Thrower>("Thrower");
        // Bad.template.json is valid JSON but lacks the "root" object, so it gets past the parser
        // and fails on its content.
        MakeBundle("props", false,
                   {{"Chair.template.json", R"({"root": {"name": "Chair", "components": [{"type": "Probe"}]}})"},
                    {"Bad.template.json", R"({"objects": []})"}},
                   {{"Chair.template.json", kChairGuid}, {"Bad.template.json", kBadGuid}});
        // Each event becomes a line such as "First single" or "Room additive", in the order in
        // which the manager raises them.
        scenes.sceneLoaded.Add([this](Scene* s, LoadSceneMode mode) {
            loaded.push_back(s->name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        scenes.sceneUnloaded.Add([this](Scene* s) { unloaded.push_back(s->name()); });
        // A missing scene on either side is written as "-".
        scenes.activeSceneChanged.Add([this](Scene* from, Scene* to) {
            activeChanges.push_back((from ? from->name() : "-") + " > " + (to ? to->name() : "-"));
        });
    }

    // The object lives in the persistent scene, so a load in Single mode would not take it away
    // while its routine waits.
    Waiter* MakeWaiter() { return world.NewObject("Waiter", world.persistentScene())->AddComponent<Waiter>(); }

    std::vector<std::string> SceneList() const {
        std::vector<std::string> names;
        for (int i = 0; i < scenes.sceneCount(); ++i)
            names.push_back(scenes.GetSceneAt(i)->name());
        return names;
    }

    // Filled by the constructor's listeners. Tests that care only about later events clear them
    // first.
    std::vector<std::string> loaded, unloaded, activeChanges;
};

TEST_F(SceneManagerTest, ScenesAreNamedAfterTheirFiles) {
    // The order is that of the file paths and not of the bare names: Room comes last because its
    // path begins with a lower-case "scenes/", which sorts after the capitals.
    EXPECT_EQ(scenes.SceneNames(), (std::vector<std::string>{"Broken", "First", "Home", "Throwing", "Room"}));
    EXPECT_TRUE(scenes.HasScene("Room"));
    EXPECT_FALSE(scenes.HasScene("scenes/Room"));
    EXPECT_FALSE(scenes.HasScene("Chair"));
    EXPECT_EQ(SceneManager::Current(), &scenes);
}

TEST_F(SceneManagerTest, AnAliasLoadsItsSceneUnderTheScenesOwnName) {
    LogCapture log;
    // Each alias is a case of its own: Apartment is a plain one, Home has the name of a real
    // scene, Loop and Loop2 lead to each other, Gone leads to no scene, Number is not a string and
    // the last has an empty name.
    test::WriteRawFile(BundleFolder("aliases") + "/manifest.json",
                       R"({"name": "aliases", "scenes": true, "assets": {},
                     "sceneAliases": {"Apartment": "Room", "Home": "Room", "Loop": "Loop2", "Loop2": "Loop",
                                      "Gone": "Nowhere", "Number": 3, "": "Room"}})");
    ASSERT_TRUE(bundles.LoadBundle("aliases"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Number\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"\""));

    EXPECT_TRUE(scenes.HasScene("Apartment"));
    // Aliases stand only for names no scene has, lead to real scenes only, and are not listed.
    for (const char* name : {"Loop", "Loop2", "Gone", "Number"})
        EXPECT_FALSE(scenes.HasScene(name)) << name;
    // The five files of the core bundle; the aliases add nothing.
    EXPECT_EQ(scenes.SceneNames().size(), 5u);

    Scene* room = scenes.LoadScene("Apartment");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name(), "Room");
    EXPECT_TRUE(room->FindRoot("Sofa"));
    // Both an alias and a scene are called Home. The HomeScreen root shows that the scene wins, as
    // the alias would have brought Room's Sofa.
    Scene* home = scenes.LoadScene("Home");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->FindRoot("HomeScreen"));

    auto op = scenes.LoadSceneAsync("Apartment", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    Step();
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Room");
    // Aliases in a circle are refused at the call with a null operation, like an unknown name.
    EXPECT_EQ(scenes.LoadSceneAsync("Loop"), nullptr);
}

TEST_F(SceneManagerTest, FirstSceneLoadsAtOnceAndReplacesTheStartingScene) {
    // No mode is given, and the "First single" below shows that this means Single.
    Scene* first = scenes.LoadScene("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "First");
    EXPECT_EQ(scenes.GetActiveScene(), first);
    EXPECT_EQ(SceneList(), (std::vector<std::string>{"First"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First single"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled"}));
    EXPECT_EQ(activeChanges, (std::vector<std::string>{"Untitled > First"}));
    EXPECT_EQ(first->FindRoot("Manager")->GetComponent<Probe>()->target.Get(), first->FindRoot("Later"));
    // The first journal line already shows the target, so references are resolved before Awake
    // runs, even one to an object further down the file.
    EXPECT_EQ(Journal().front(), "Awake Manager target=Later partner=- waypoints=0");
}

TEST_F(SceneManagerTest, AdditiveSceneUnloadsAndPersistentObjectsOutliveASingleLoad) {
    Scene* first = scenes.LoadScene("First");
    ASSERT_NE(first, nullptr);
    GameObject* manager = first->FindRoot("Manager");
    // These references turn false once their object is really gone, so they can be tested after
    // the scenes change, when a plain pointer could dangle.
    Ref<GameObject> managerRef(manager);
    Ref<GameObject> laterRef(first->FindRoot("Later"));
    // Must come before Home is loaded. The child Canvas moves to the persistent scene along with
    // its parent.
    world.DontDestroyOnLoad(manager);
    EXPECT_EQ(manager->scene(), world.persistentScene());
    EXPECT_EQ(manager->transform()->Find("Canvas")->gameObject()->scene(), world.persistentScene());

    auto load = scenes.LoadSceneAsync("Room", LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    Step();
    ASSERT_TRUE(load->isDone());
    Scene* room = scenes.GetSceneByName("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(load->scene(), room);
    EXPECT_EQ(scenes.GetActiveScene(), first);
    EXPECT_EQ(SceneList(), (std::vector<std::string>{"First", "Room"}));
    // Both scenes have a Marker on a root object. The 7 of First is found before the 3 of Room.
    EXPECT_EQ(scenes.FindFirstRootComponent<Marker>()->value, 7);

    Ref<GameObject> sofa(room->FindRoot("Sofa"));
    std::shared_ptr<AsyncOperation> unload;
    // The unload is asked for inside a frame to show its stages. At once the Sofa counts as
    // destroyed but can still be reached, and Room is no longer found by name. When the frame ends
    // the reference is empty, yet the operation is done only after the next Step().
    Step([&] {
        unload = scenes.UnloadSceneAsync("Room");
        ASSERT_NE(unload, nullptr);
        EXPECT_FALSE(unload->isDone());
        EXPECT_TRUE(sofa && sofa->IsDestroyed());
        EXPECT_EQ(scenes.GetSceneByName("Room"), nullptr);
    });
    EXPECT_FALSE(sofa);
    EXPECT_FALSE(unload->isDone());
    // A finished load operation does not hold on to its scene: once Room is unloaded it gives
    // null.
    EXPECT_EQ(load->scene(), nullptr);
    Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneList(), (std::vector<std::string>{"First"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "Room"}));

    // The active scene and the events change within the call, but the old objects are checked only
    // after a Step(), which lets their destruction finish.
    Scene* home = scenes.LoadScene("Home", LoadSceneMode::Single);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(scenes.GetActiveScene(), home);
    EXPECT_EQ(activeChanges.back(), "First > Home");
    EXPECT_EQ(unloaded.back(), "First");
    Step();
    EXPECT_EQ(SceneList(), (std::vector<std::string>{"Home"}));
    EXPECT_FALSE(laterRef);
    ASSERT_TRUE(managerRef);
    EXPECT_FALSE(managerRef->IsDestroyed());
    EXPECT_TRUE(managerRef->transform()->Find("Canvas"));
    // Home has no Probe, so the one found belongs to the persistent Manager: the search covers
    // that scene too.
    EXPECT_EQ(scenes.FindFirstRootComponent<Probe>(), managerRef->GetComponent<Probe>());
    EXPECT_EQ(scenes.FindFirstRootComponent<Marker>()->value, 2);
    for (const std::string& line : Journal())
        EXPECT_NE(line, "OnDestroy Manager");
}

TEST_F(SceneManagerTest, AsyncLoadCompletesInALaterPollAndWakesWaitingRoutines) {
    Waiter* direct = MakeWaiter();
    Waiter* helper = MakeWaiter();
    auto op = scenes.LoadSceneAsync("Room", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Nothing has happened yet: the scene cannot be found and no event was raised before the first
    // Step().
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(scenes.GetSceneByName("Room"), nullptr);
    EXPECT_TRUE(loaded.empty());
    int completions = 0;
    op->completed.Add([&] { ++completions; });
    direct->StartRoutine(direct->AwaitDirectly(op));
    helper->StartRoutine(helper->AwaitWithHelper(op));

    // A load asked for while another completes waits for the next Poll.
    std::shared_ptr<AsyncOperation> chained;
    // The request is made from inside Room's own sceneLoaded event. The check on chained keeps it
    // to a single request.
    scenes.sceneLoaded.Add([&](Scene* s, LoadSceneMode) {
        if (s->name() == "Room" && !chained)
            chained = scenes.LoadSceneAsync("Home", LoadSceneMode::Additive);
    });

    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Room additive"}));
    // Both ways of waiting resume in frame 1, the same frame in which the load completes.
    EXPECT_EQ(direct->resumedAt, 1);
    EXPECT_EQ(helper->resumedAt, 1);
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(chained->isDone());
    Step();
    EXPECT_TRUE(chained->isDone());
    // A second frame does not raise completed again for the same operation.
    EXPECT_EQ(completions, 1);

    // Waiting on what is already done, or on a refused load, costs no frame.
    Waiter* late = MakeWaiter();
    // No Step() follows, so the routine must run past its wait within StartRoutine itself.
    late->StartRoutine(late->AwaitDirectly(op));
    EXPECT_EQ(late->resumedAt, Time::frameCount());
    Waiter* refused = MakeWaiter();
    LogCapture log;
    refused->StartRoutine(refused->AwaitWithHelper(scenes.LoadSceneAsync("Nowhere")));
    EXPECT_EQ(refused->resumedAt, Time::frameCount());
}

TEST_F(SceneManagerTest, UnknownAndBrokenScenesAreRefusedAndTheLoadedOnesStay) {
    Scene* first = scenes.LoadScene("First");
    ASSERT_NE(first, nullptr);
    // First's own events are dropped, so that the lists at the end show only what the refused
    // loads caused.
    loaded.clear();
    unloaded.clear();

    struct Case {
        const char* what;
        std::function<bool()> refused;
        const char* fragment;
    };
    // Each entry returns true when the manager refused the request, and names a piece of the error
    // that must be logged for it.
    const Case cases[] = {
        {"sync unknown", [&] { return scenes.LoadScene("Nope") == nullptr; }, "\"Nope\""},
        {"async unknown", [&] { return scenes.LoadSceneAsync("Nope") == nullptr; }, "\"Nope\""},
        {"unload unknown", [&] { return scenes.UnloadSceneAsync("Nope") == nullptr; }, "\"Nope\""},
        {"unload persistent", [&] { return scenes.UnloadSceneAsync(world.persistentScene()) == nullptr; },
         "DontDestroyOnLoad"},
        {"unload null", [&] { return scenes.UnloadSceneAsync(static_cast<Scene*>(nullptr)) == nullptr; }, "unload"},
        {"sync broken", [&] { return scenes.LoadScene("Broken") == nullptr; }, "Broken.scene.json: not a JSON file"},
        {"activate template scene", [&] { return !scenes.SetActiveScene(world.templateScene()); }, "Templates"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that an error from an earlier one cannot satisfy a
        // later check.
        LogCapture log;
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment)) << c.what;
    }

    // A broken file loaded asynchronously completes empty-handed.
    LogCapture log;
    // The name is known, so an operation is given. That the file is broken shows only when it is
    // read during the next frame.
    auto op = scenes.LoadSceneAsync("Broken");
    ASSERT_NE(op, nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.scene.json"));

    // The broken loads asked for Single mode, which would have replaced First. It stays, so a file
    // has to parse before anything is unloaded.
    EXPECT_EQ(SceneList(), (std::vector<std::string>{"First"}));
    EXPECT_EQ(scenes.GetActiveScene(), first);
    EXPECT_TRUE(first->FindRoot("Manager"));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(unloaded.empty());
}

TEST_F(SceneManagerTest, ASceneWhoseObjectThrowsWhileItIsBuiltIsLoggedAndUnloaded) {
    Scene* first = scenes.LoadScene("First");
    ASSERT_NE(first, nullptr);
    loaded.clear();
    // Both modes are tried in turn, on the same manager.
    for (const LoadSceneMode mode : {LoadSceneMode::Additive, LoadSceneMode::Single}) {
        SCOPED_TRACE(mode == LoadSceneMode::Single ? "single" : "additive");
        LogCapture log;
        auto op = scenes.LoadSceneAsync("Throwing", mode);
        ASSERT_NE(op, nullptr);
        Step();
        EXPECT_TRUE(op->isDone()) << "a routine waiting on it goes on";
        EXPECT_EQ(op->scene(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load the scene \"Throwing\": an object threw while it was "
                                                  "built (no sprite for the sofa)"));
        // One more frame lets the half-built scene go before it is looked up by name.
        Step();
        EXPECT_EQ(scenes.GetSceneByName("Throwing"), nullptr);
        EXPECT_TRUE(loaded.empty()) << "never announced as loaded";
    }
    EXPECT_EQ(scenes.LoadScene("Home") != nullptr, true) << "the next load is taken";
}

TEST_F(SceneManagerTest, TemplatesAreReadOncePerGuid) {
    GameObject* chair = scenes.LoadTemplate(kChairGuid);
    ASSERT_NE(chair, nullptr);
    EXPECT_TRUE(chair->dormant());
    EXPECT_EQ(chair->scene(), world.templateScene());
    // Only the starting scene is counted; the template scene is not, though it now holds the
    // chair.
    EXPECT_EQ(scenes.sceneCount(), 1);

    // Later reads come from the cache, whatever the file says now, in either case of GUID.
    test::WriteRawFile(BundleFolder("props") + "/Chair.template.json", "garbage");
    EXPECT_EQ(scenes.LoadTemplate(kChairGuid), chair);
    EXPECT_EQ(scenes.LoadTemplate("C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0"), chair);

    struct Case {
        std::string guid;
        std::string fragment;
    };
    // In turn: a GUID that no file has, an empty one, and one whose file has the wrong content.
    const Case cases[] = {
        {"11111111111111111111111111111111", "11111111111111111111111111111111"},
        {"", "template"},
        {kBadGuid, "Bad.template.json: a template file needs a \"root\" object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(scenes.LoadTemplate(c.guid), nullptr) << c.guid;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment)) << c.guid;
    }

    // Once the cached tree is gone, the file is read again.
    world.Destroy(chair);
    // Finishes the destruction without running a whole frame, so the cached chair is gone before
    // the next call.
    world.EndOfFramePhase();
    LogCapture log;
    // The file still holds the garbage written above, so the failure proves that it was read
    // again.
    EXPECT_EQ(scenes.LoadTemplate(kChairGuid), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Chair.template.json: not a JSON file"));
}

// Scenes are read afresh on each load, unless asked to be kept once parsed; a scene that failed to
// parse is not kept, and a load in either way builds the same objects.
TEST_F(SceneManagerTest, ScenesAreReadAfreshUnlessKeptParsed) {
    const std::string room = BundleFolder("core") + "/scenes/Room.scene.json";
    // Gives the Sofa's value, or -1 if the load was refused or the Sofa is missing. Each call
    // loads Room anew.
    const auto sofaValue = [&] {
        Scene* scene = scenes.LoadScene("Room");
        GameObject* sofa = scene ? scene->FindRoot("Sofa") : nullptr;
        return sofa ? sofa->GetComponent<Marker>()->value : -1;
    };
    ASSERT_EQ(sofaValue(), 3);
    test::WriteRawFile(
        room, R"({"objects": [{"name": "Sofa", "components": [{"type": "Marker", "fields": {"value": 4}}]}]})");
    EXPECT_EQ(sofaValue(), 4) << "read afresh";

    scenes.KeepParsedScenes();
    test::WriteRawFile(room, R"({"objects": [{"name": "Half")");
    EXPECT_EQ(sofaValue(), -1) << "a broken file is not kept";
    test::WriteRawFile(
        room, R"({"objects": [{"name": "Sofa", "components": [{"type": "Marker", "fields": {"value": 5}}]}]})");
    // The earlier 3 and 4 were read before keeping was turned on and the broken text was not kept,
    // so this load reads the file and keeps the 5.
    EXPECT_EQ(sofaValue(), 5);
    test::WriteRawFile(room, "garbage");
    // Three loads from the same kept data, to show that building a scene does not use it up or
    // change it.
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_EQ(sofaValue(), 5) << "built from what was kept";
        Step();
    }
}

TEST_F(SceneManagerTest, CurrentIsTheNewestManagerUntilItGoes) {
    {
        // Shares the world, bundles and file system with the fixture's manager. When it leaves its
        // block, Current() must go back to the older one and not be left pointing at it.
        SceneManager inner(world, bundles, fs);
        EXPECT_EQ(SceneManager::Current(), &inner);
    }
    EXPECT_EQ(SceneManager::Current(), &scenes);
}

} // namespace
} // namespace engine
