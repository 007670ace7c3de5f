/*
 * Drives animators from controller JSON written in the tests and checks states, curve output,
 * event calls and warnings frame by frame. The fixture registers the component types, a test loads
 * a controller onto a new object, sets parameters and steps frames, and the animator then changes
 * transforms, fields and test components. Those components write to one shared list of lines
 * stamped with the frame number, so a comparison covers both order and timing. A default state
 * starts when the controller loads and has run n/60 s after frame n, while a state entered by a
 * transition is at 0 on the frame that enters it.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimTest.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The list lives outside the fixture because the components that write to it have no pointer to
// the running test. It outlives a test, so the fixture constructor has to clear it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> lines;
    return lines;
}

// Uses the same "what@frame" form as Note, but can be called from a component.
std::string Stamp(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

// Offers a field of each kind the curve tests need: a float and a bool that curves can drive, and
// a string that they must refuse. Its operations are the targets of clip events, one without an
// argument and one that takes the event's argument.
class Listener : public Component {
public:
    float glow = 0.0f;
    bool lit = false;
    std::string label = "x";
    void Ping() { Heard().push_back(Stamp("listener ping")); }
    void Footstep(const std::string& side) { Heard().push_back(Stamp("step " + side)); }
};

// Shares the operation name Ping with Listener, so a test can tell whether an event reaches
// several components or stops at the first.
class Echo : public Component {
public:
    void Ping() { Heard().push_back(Stamp("echo ping")); }
};

Json Parse(const char* text) {
    return Json::parse(text);
}

class AnimatorTest : public AnimTest {
protected:
    // Types have to be registered before a test runs, because curves and events find fields and
    // operations by the registered names, such as "AnimListener.glow", and not by the C++ names.
    AnimatorTest() {
        Heard().clear();
        RegisterEngineTypes();
        RegisterAnimTypes();
        TypeRegistry::Instance()
            .Register<Listener>("AnimListener")
            .Field("glow", &Listener::glow)
            .Field("lit", &Listener::lit)
            .Field("label", &Listener::label)
            .Operation("Ping", &Listener::Ping)
            .Operation("Footstep", &Listener::Footstep);
        TypeRegistry::Instance().Register<Echo>("AnimEcho").Operation("Ping", &Echo::Ping);
    }
    // Binders belong to the Animator class and not to one animator. A test may bind a lambda that
    // refers to its own locals, so they must be gone before the next test steps a frame.
    ~AnimatorTest() override { Animator::ClearPropertyBinders(); }

    // Loads the controller at once, so the default state is set before the first frame. A failed
    // load marks the test as failed but does not stop it. Pass out when the test also needs the
    // object.
    Animator* MakeAnimator(const char* controllerJson, GameObject** out = nullptr) {
        GameObject* go = GameObject::Create("Puppet");
        auto* animator = go->AddComponent<Animator>();
        EXPECT_TRUE(animator->LoadController(Parse(controllerJson)));
        if (out)
            *out = go;
        return animator;
    }
};

// Idle waits for the Jump trigger. Hop has no condition and leaves at exit time 1, one full clip
// length, which is 0.5 s or 30 frames. During the hop y climbs from 0 to 1, so y equals the
// normalized time.
const char* kHopController = R"({
  "parameters": [{"name": "Jump", "type": "trigger"}],
  "clips": {
    "Idle": {"duration": 1, "loop": true, "events": [{"time": 0.5, "function": "Ping"}]},
    "Hop": {"duration": 0.5,
            "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 1]]}],
            "events": [{"time": 0.25, "function": "Footstep", "argument": "left"}]}
  },
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Hop", "conditions": [{"parameter": "Jump"}]}]},
    {"name": "Hop", "clip": "Hop", "transitions": [{"to": "Idle", "exitTime": 1}]}
  ]}]
})";

TEST_F(AnimatorTest, TriggerSwitchesStateOnItsFrameAndEventsCallOperationsByName) {
    GameObject* go = nullptr;
    Animator* animator = MakeAnimator(kHopController, &go);
    go->AddComponent<Listener>();
    go->AddComponent<Echo>();

    // Ten frames keep Idle short of its event at 0.5 s, so no early ping gets into the expected
    // list.
    Frame(10);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    // Frame 11 takes the transition and shows Hop at time 0, which is why y is still 0 below.
    Frame();
    EXPECT_TRUE(animator->IsInState("Hop"));
    EXPECT_FALSE(animator->GetBool("Jump")); // used up
    EXPECT_EQ(go->transform()->localPosition().y, 0.0f);
    // Frame 26 is 0.25 s into the hop: half the clip, half the height, and the time of the
    // footstep event.
    Frame(15);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.5f);
    // Frame 40 is 29 frames into the hop, one short of its end.
    Frame(14);
    EXPECT_TRUE(animator->IsInState("Hop"));
    Frame(); // the exit time is reached on frame 41
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Idle restarted at 0 on frame 41, so its event at 0.5 s falls 30 frames later, on frame 71.
    Frame(30);
    // Idle's event at 0.5 s reaches every component with the operation.
    const std::vector<std::string> expected = {"step left@26", "listener ping@71", "echo ping@71"};
    EXPECT_EQ(Heard(), expected);
}

TEST_F(AnimatorTest, EventsWithoutAReceiverWarnOnceAndLoopingEventsRepeat) {
    LogCapture log;
    Animator* animator = MakeAnimator(kHopController);
    // Idle passes its event at 0.5, 1.5 and 2.5 s with nobody to receive it, yet a single warning
    // is expected.
    Frame(150);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Ping\""));

    // The receiver is added while the clip is running and after the warning. Events have to find
    // it from then on, so a failed lookup must not be remembered for good.
    animator->gameObject()->AddComponent<Listener>();
    Frame(120); // 2.5 s to 4.5 s of a 1 s loop: passes 3.5 and 4.5
    const std::vector<std::string> expected = {"listener ping@210", "listener ping@270"};
    EXPECT_EQ(Heard(), expected);
}

// Neither transition has an exit time, so the parameter alone decides when the state changes.
TEST_F(AnimatorTest, BoolParameterTransitionsBothWays) {
    Animator* animator = MakeAnimator(R"({
      "parameters": [{"name": "Open", "type": "bool"}],
      "layers": [{"states": [
        {"name": "Closed", "transitions": [{"to": "Opened", "conditions": [{"parameter": "Open", "equals": true}]}]},
        {"name": "Opened", "transitions": [{"to": "Closed", "conditions": [{"parameter": "Open", "equals": false}]}]}
      ]}]
    })");
    Frame(4);
    EXPECT_TRUE(animator->IsInState("Closed"));
    animator->SetBool("Open", true);
    Frame();
    EXPECT_TRUE(animator->IsInState("Opened"));
    Frame(20); // a bool is not used up, and no transition leaves while it holds
    EXPECT_TRUE(animator->IsInState("Opened"));
    EXPECT_TRUE(animator->GetBool("Open"));
    // Entered at 0 on its first frame, then 20 frames on (an empty state counts as 1 s).
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 20.0f / 60.0f, 1e-5f);
    animator->SetBool("Open", false);
    Frame();
    EXPECT_TRUE(animator->IsInState("Closed"));
}

// The limits are strict: 0.5 is not greater than 0.5, and a count of 1 is not greater than 1. A
// bool or trigger named without a comparison must be set. Parameters without a default start at 0
// or false, which is why some cases set nothing.
TEST_F(AnimatorTest, ConditionsCompareParametersByKind) {
    struct Case {
        const char* condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    const Case cases[] = {
        {R"({"parameter": "Speed", "greater": 0.5})", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
        {R"({"parameter": "Speed", "greater": 0.5})", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        {R"({"parameter": "Speed", "less": 0.5})", [](Animator& a) { a.SetFloat("Speed", -1.0f); }, true},
        {R"({"parameter": "Speed", "less": 0.5})", [](Animator&) {}, true}, // default 0
        {R"({"parameter": "Count", "equals": 2})", [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {R"({"parameter": "Count", "equals": 2})", [](Animator& a) { a.SetInteger("Count", 3); }, false},
        {R"({"parameter": "Count", "notEquals": 2})", [](Animator& a) { a.SetInteger("Count", 3); }, true},
        {R"({"parameter": "Count", "greater": 1})", [](Animator& a) { a.SetInteger("Count", 1); }, false},
        {R"({"parameter": "Flag"})", [](Animator& a) { a.SetBool("Flag", true); }, true},
        {R"({"parameter": "Flag", "equals": false})", [](Animator&) {}, true},
        {R"({"parameter": "Flag", "notEquals": false})", [](Animator&) {}, false},
        {R"({"parameter": "Go"})", [](Animator& a) { a.SetTrigger("Go"); }, true},
        {R"({"parameter": "Go"})",
         [](Animator& a) {
             // Resetting before a frame has run withdraws the trigger, so the transition never
             // sees it.
             a.SetTrigger("Go");
             a.ResetTrigger("Go");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // The condition is spliced into the single transition from A to B. B has no way out, so
        // being in B after one frame shows that the condition held.
        const std::string json = std::string(R"({
          "parameters": [{"name": "Speed", "type": "float"}, {"name": "Count", "type": "int"},
                         {"name": "Flag", "type": "bool"}, {"name": "Go", "type": "trigger"}],
          "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [)") +
                                 c.condition + R"(]}]}, {"name": "B"}]}]})";
        Animator* animator = MakeAnimator(json.c_str());
        c.set(*animator);
        Frame();
        EXPECT_EQ(animator->IsInState("B"), c.moves);
    }
}

// Paths start at the animator's own object, and a curve without a path drives that object itself.
// With linear keys over 1 s, the expected value after n frames is the n/60 part of the way between
// the keys.
TEST_F(AnimatorTest, CurvesReachChildrenFieldsActiveFlagsAndBinders) {
    GameObject* root = nullptr;
    GameObject* arm = GameObject::Create("Arm");
    GameObject* hand = GameObject::CreateChild("Hand", arm->transform());
    GameObject* light = GameObject::CreateChild("Light", hand->transform());
    auto* listener = hand->AddComponent<Listener>();
    std::vector<std::pair<std::string, float>> bound;
    // No such component is registered here, so the binder supplies the property: it gets the
    // target object and the curve value, and the test records both.
    Animator::SetPropertyBinder("SpriteRenderer.color.a",
                                [&](GameObject& go, float v) { bound.emplace_back(go.name(), v); });
    MakeAnimator(R"({
      "layers": [{"states": [{"name": "Wave", "clip": {"duration": 1, "curves": [
        {"path": "Arm/Hand", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Arm", "property": "localScale.x", "keys": [[0, 1], [1, 3]]},
        {"path": "Arm/Hand", "property": "AnimListener.glow", "keys": [[0, 0], [1, 2]]},
        {"path": "Arm/Hand", "property": "AnimListener.lit", "interpolation": "constant", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Arm/Hand/Light", "property": "active", "interpolation": "constant", "keys": [[0, 1], [0.75, 0]]},
        {"path": "Arm", "property": "SpriteRenderer.color.a", "keys": [[0, 1], [1, 0]]}
      ]}}]}]
    })",
                 &root);
    // Arm joins the hierarchy after the controller has loaded, so the curves work only if their
    // paths are looked up later than the load.
    arm->transform()->SetParent(root->transform(), false);

    // At 0.25 s the angle is a quarter of 90. The constant curves have not reached their second
    // keys, so lit is still false and the light active.
    Frame(15);
    EXPECT_NEAR(hand->transform()->localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_FALSE(listener->lit);
    EXPECT_TRUE(light->activeSelf());
    // Frame 30 is exactly 0.5 s, and a constant curve takes the new value at the key itself, so
    // lit is already true.
    Frame(15);
    EXPECT_NEAR(hand->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(arm->transform()->localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(listener->glow, 1.0f, 1e-5f);
    EXPECT_TRUE(listener->lit);
    Frame(30); // the clip does not loop: it holds its last pose
    Frame(10);
    EXPECT_NEAR(hand->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    // Just x has a curve; y and z must keep their old scale of 1.
    EXPECT_EQ(arm->transform()->localScale(), (Vector3{3, 1, 1}));
    EXPECT_EQ(listener->glow, 2.0f);
    EXPECT_FALSE(light->activeSelf());
    // One call per frame over 15 + 15 + 30 + 10 frames: the binder is still called while the
    // finished clip holds its last pose. Entry 29 belongs to frame 30, where the fade from 1 to 0
    // is at 0.5.
    ASSERT_EQ(bound.size(), 70u);
    EXPECT_EQ(bound.back().first, "Arm");
    EXPECT_EQ(bound.back().second, 0.0f);
    EXPECT_NEAR(bound[29].second, 0.5f, 1e-5f);
}

// The bad curves fail for different reasons: a missing object, a field of the wrong kind, an
// unknown field, a missing component and an unknown property. Each gets one warning over 60
// frames, and the valid curve still ends at 4.
TEST_F(AnimatorTest, UnbindableCurvesWarnOnceAndTheRestStillPlays) {
    LogCapture log;
    GameObject* go = nullptr;
    Animator* animator = MakeAnimator(R"({
      "layers": [{"states": [{"name": "S", "clip": {"duration": 1, "curves": [
        {"path": "Missing/Child", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"property": "AnimListener.label", "keys": [[0, 0], [1, 1]]},
        {"property": "AnimListener.nothing", "keys": [[0, 0], [1, 1]]},
        {"property": "Ghost.value", "keys": [[0, 0], [1, 1]]},
        {"property": "wobble", "keys": [[0, 0], [1, 1]]},
        {"property": "localPosition.x", "keys": [[0, 0], [1, 4]]}
      ]}}]}]
    })",
                                      &go);
    go->AddComponent<Listener>();
    Frame(60);
    EXPECT_TRUE(animator->IsInState("S"));
    EXPECT_EQ(go->transform()->localPosition().x, 4.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object at the path \"Missing/Child\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float or bool field \"label\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float or bool field \"nothing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no Ghost component"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown property \"wobble\""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

// Exit time is a share of the clip, so Spin leaves at 0.5 s on frame 30 although it loops. Rest is
// then at 0 on that frame and reaches its event 15 frames later. Events have to run before the
// transitions are tested, or Spin would return a frame late.
TEST_F(AnimatorTest, LoopingExitTimeAndEventsThatSetTriggersOnTheAnimator) {
    // The animator's own SetTrigger is a bindable operation, so a clip can drive its machine.
    Animator* animator = MakeAnimator(R"({
      "parameters": [{"name": "Next", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "Spin", "clip": {"duration": 1, "loop": true}, "transitions": [{"to": "Rest", "exitTime": 0.5}]},
        {"name": "Rest", "clip": {"duration": 0.5, "events": [{"time": 0.25, "function": "SetTrigger", "argument": "Next"}]},
         "transitions": [{"to": "Spin", "conditions": [{"parameter": "Next"}]}]}
      ]}]
    })");
    Frame(29);
    EXPECT_TRUE(animator->IsInState("Spin"));
    Frame();
    EXPECT_TRUE(animator->IsInState("Rest"));
    Frame(15); // the event fires on frame 45 and the trigger takes the transition the same frame
    EXPECT_TRUE(animator->IsInState("Spin"));
    EXPECT_FALSE(animator->GetBool("Next"));
}

// The curves are constant, so the position depends on the blend weights and not on where a clip is
// in its loop.
TEST_F(AnimatorTest, LayersBlendByWeightAndCrossFadesMix) {
    GameObject* go = nullptr;
    Animator* animator = MakeAnimator(R"({
      "clips": {"Left": {"duration": 1, "loop": true, "curves": [{"property": "localPosition.x", "keys": [[0, -2], [1, -2]]}]},
                "Right": {"duration": 1, "loop": true, "curves": [{"property": "localPosition.x", "keys": [[0, 4], [1, 4]]}]},
                "Up": {"duration": 1, "loop": true, "curves": [{"property": "localPosition.x", "keys": [[0, 10], [1, 10]]}]}},
      "layers": [{"name": "Base", "states": [{"name": "Left", "clip": "Left"}, {"name": "Right", "clip": "Right"}]},
                 {"name": "Over", "weight": 0, "states": [{"name": "Up", "clip": "Up"}]}]
    })",
                                      &go);
    Frame();
    EXPECT_EQ(go->transform()->localPosition().x, -2.0f);
    animator->CrossFade("Right", 0.5f);
    // The target counts as the current state as soon as the fade is requested, before a frame has
    // run.
    EXPECT_TRUE(animator->IsInState("Right"));
    EXPECT_TRUE(animator->IsInTransition());
    // Halfway through the fade the two poses count equally: -2 + 0.5 * 6 = 1.
    Frame(15);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-4f);
    Frame(15);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(go->transform()->localPosition().x, 4.0f);

    const int over = animator->GetLayerIndex("Over");
    ASSERT_EQ(over, 1);
    // The upper layer pulls the base result towards its own value: a quarter of the way from 4 to
    // 10 is 5.5.
    animator->SetLayerWeight(over, 0.25f);
    Frame();
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f + 0.25f * 6.0f, 1e-5f);
    animator->SetLayerWeight(0, 0.0f); // the base layer always counts fully
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsAndCopiesStartAfresh) {
    Animator* animator = MakeAnimator(kHopController);
    // Play takes effect without waiting for a frame, and its last argument is normalized: 0.5 of
    // this clip is 0.25 s.
    animator->Play("Hop", 0, 0.5f);
    EXPECT_TRUE(animator->IsInState("Hop"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.5f);
    // One frame is 1/60 s, or 1/30 of the 0.5 s clip, and y rises by the same share.
    Frame();
    EXPECT_NEAR(animator->gameObject()->transform()->localPosition().y, 0.5f + 1.0f / 30.0f, 1e-5f);

    LogCapture log;
    // An unknown state or layer warns and leaves the current state alone.
    animator->Play("Nowhere");
    animator->Play("Hop", 3);
    EXPECT_TRUE(animator->IsInState("Hop"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Nowhere\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer 3"));

    // The source is in Hop, but the copy begins in the default state: the playing state is not
    // copied, while the loaded controller is.
    GameObject* copy = world.Instantiate(*animator->gameObject());
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->IsInState("Idle"));
    EXPECT_EQ(copied->runtimeController(), animator->runtimeController()); // shared, read once
}

TEST_F(AnimatorTest, ParameterMistakesWarnOnceAndChangeNothing) {
    LogCapture log;
    Animator* animator = MakeAnimator(kHopController);
    animator->SetBool("Missing", true);
    animator->SetBool("Missing", true);
    // Jump exists but is a trigger, so setting it as a float warns and must not set it; the last
    // check would otherwise find Hop. Reading it as an integer gives 0 and adds no second warning
    // for that name.
    animator->SetFloat("Jump", 2.0f);
    EXPECT_EQ(animator->GetInteger("Jump"), 0);
    EXPECT_FALSE(animator->HasParameter("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2); // one per name
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Creates and sets up the animator by registered names alone, through its type, fields and
// operations, and then checks that the result plays normally.
TEST_F(AnimatorTest, RegisteredTypeKeepsItsControllerFieldAndOperations) {
    GameObject* go = GameObject::Create("FromFile");
    Component* c = go->AddComponent("Animator");
    ASSERT_NE(c, nullptr);
    const TypeInfo* info = TypeRegistry::Instance().Find("Animator");
    ASSERT_NE(info, nullptr);
    std::string error;
    ASSERT_TRUE(info->FindField("controller")->read(*c, Json("0123456789abcdef0123456789abcdef"), nullptr, error));
    // The speed is set before the controller loads and has to survive the load.
    ASSERT_TRUE(info->FindField("speed")->read(*c, Json(2.0), nullptr, error));
    auto* animator = static_cast<Animator*>(c);
    EXPECT_EQ(animator->controller.guid, "0123456789abcdef0123456789abcdef");
    animator->LoadController(Parse(kHopController));
    EXPECT_TRUE(TypeRegistry::Instance().Call(*c, "SetTrigger", Json("Jump")));
    Frame();
    EXPECT_TRUE(animator->IsInState("Hop"));
    // Hop starts at 0 on frame 1. At double speed 14 more frames give 28/60 s, just short of the
    // 0.5 s end, and the 15th reaches it.
    Frame(14); // at twice the speed the hop is over in half the frames
    EXPECT_TRUE(animator->IsInState("Hop"));
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Loading reports failure for any of these mistakes but keeps what it could use. An unknown
// default state falls back to the first state, for example, and a bad transition, parameter or
// clip still leaves A playing. Without a usable state the name is empty.
TEST_F(AnimatorTest, MalformedControllersAreLoggedAndLeaveUsableDefaults) {
    struct Case {
        const char* json;
        const char* logged;
        const char* state; // the state it starts in ("" for none)
    };
    const Case cases[] = {
        {"[]", "must be a JSON object", ""},
        {R"({"layers": 3})", "non-empty \"layers\" array", ""},
        {R"({"layers": [{"states": "Idle"}]})", "needs a \"states\" array", ""},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Nowhere", "exitTime": 1}]}]}]})",
         "unknown state \"Nowhere\"", "A"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]}]}]})",
         "unknown parameter \"P\"", "A"},
        {R"({"parameters": [{"name": "P", "type": "double"}], "layers": [{"states": [{"name": "A"}]}]})",
         "\"type\" of float, int, bool or trigger", "A"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": "two"}], "layers": [{"states": [{"name": "A"}]}]})",
         "does not fit its type", "A"},
        {R"({"parameters": [{"name": "B", "type": "bool"}], "layers": [{"states": [{"name": "A",
             "transitions": [{"to": "A", "conditions": [{"parameter": "B", "greater": 1}]}]}]}]})",
         "compares with \"equals\"", "A"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "would fire every frame", "A"},
        {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}, {"name": "B"}]}]})",
         "default state \"Z\" does not exist", "A"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Lost"}]}]})", "unknown clip \"Lost\"", "A"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "declared twice", "A"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "localPosition.x",
             "keys": [[0, 0], [1]]}]}}]}]})",
         "key 1 must be [time, value]", "A"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"duration": -1, "events": [{"time": 0.2}]}}]}]})",
         "needs a \"time\" and a \"function\"", "A"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"duration": -1}}]}]})", "\"duration\" must be", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps a message from an earlier case from satisfying this
        // one.
        LogCapture log;
        GameObject* go = GameObject::Create("Broken");
        auto* animator = go->AddComponent<Animator>();
        EXPECT_FALSE(animator->LoadController(Parse(c.json)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator controller on \"Broken\""));
        // Stepping shows that the animator can still run after a failed load. P is missing in many
        // cases and not a trigger in others, so setting it must not change the state either.
        Frame(3);
        animator->SetTrigger("P");
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
        // Removes the object at once, so it is not stepped along with the next case.
        world.DestroyImmediate(go);
    }
}

} // namespace
} // namespace engine
