/*
 * Tests how pointer events are routed between UI objects and the scene behind them: what blocks a
 * pointer, who keeps a press, when a press becomes a click or a drag, and what lies on top. Each
 * Down, Move or Up queues one event and runs a frame, so its effects can be checked on the next
 * line. Click counters show what reached a button, and the fixture's scene probe shows what passed
 * the UI by. Other tests take the same routing through clicks by path and bindings read from a
 * scene file.
 */
#include "engine/object/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTest.h"

namespace engine::test {
namespace {

using EventSystemTest = UiTest;

TEST_F(EventSystemTest, AButtonTakesThePointerAndTheSceneGetsItElsewhere) {
    RectTransform* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", canvas, {0, 0}, {100, 50}, &clicks);
    // The scene probe stands for the room's input area under the whole screen.
    Down(ScreenAt({0, 0}));
    EXPECT_TRUE(events->IsPointerOverUI(0));
    Up(ScreenAt({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scene.seen.empty());

    // The button reaches only 50 units to each side of the centre, so 150 is over the bare scene.
    Down(ScreenAt({150, 0}));
    EXPECT_FALSE(events->IsPointerOverUI(0));
    Move(ScreenAt({140, 0}));
    Up(ScreenAt({140, 0}));
    EXPECT_EQ(scene.seen, (std::vector<std::string>{"down 0", "move 0", "up 0"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatTakesAPointerIsAnActiveRaycastTarget) {
    struct Case {
        const char* what;
        void (*setup)(UiImage* blocker);
        bool blocks;
    };
    // Each setup changes the same 200 x 200 panel over the screen centre, and the tap that follows
    // goes to that centre.
    const Case cases[] = {
        {"a visible panel", [](UiImage*) {}, true},
        {"an invisible panel still blocks", [](UiImage* b) { b->color.a = 0.0f; }, true},
        {"not a raycast target", [](UiImage* b) { b->raycastTarget = false; }, false},
        {"an inactive object", [](UiImage* b) { b->gameObject()->SetActive(false); }, false},
        {"a disabled graphic", [](UiImage* b) { b->SetEnabled(false); }, false},
        {"a disabled canvas",
         [](UiImage* b) { b->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetEnabled(false); }, false},
        {"a point outside the rect mask above it",
         [](UiImage* b) {
             // The canvas object is looked up before the panel is moved under the mask, since the
             // panel's parent changes then.
             GameObject* parent = b->transform()->parent()->gameObject();
             // The mask covers x -175 to -125 from the centre, so the tap at 0 falls outside it
             // although the panel is there.
             RectTransform* mask = MakeRect("mask", parent->transform(), {-150, 0}, {50, 50});
             mask->gameObject()->AddComponent<RectMask2D>();
             b->transform()->SetParent(mask, true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* canvas = MakeCanvas();
        UiImage* blocker = MakeImage("blocker", canvas, {0, 0}, {200, 200});
        c.setup(blocker);
        scene.seen.clear();
        Tap(ScreenAt({0, 0}));
        // The probe hears the tap exactly when the panel did not take it.
        EXPECT_EQ(scene.seen.empty(), c.blocks);
        // Without this, panels from earlier cases would stay and block the later taps.
        engine().world().DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(EventSystemTest, APointerStaysWithTheSideItWentDownOn) {
    RectTransform* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", canvas, {0, 0}, {100, 50}, &clicks);

    // Down on the UI, then over the scene: the scene hears nothing of it.
    Down(ScreenAt({0, 0}));
    Move(ScreenAt({150, 100}));
    Up(ScreenAt({150, 100}));
    EXPECT_TRUE(scene.seen.empty());

    // Down on the scene, then over the button: the button is not clicked.
    Down(ScreenAt({150, 100}));
    Move(ScreenAt({0, 0}));
    EXPECT_FALSE(events->IsPointerOverUI(0) && scene.seen.empty());
    Up(ScreenAt({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scene.seen, (std::vector<std::string>{"down 0", "move 0", "up 0"}));

    // Two fingers at once, one on each side.
    Down(ScreenAt({0, 0}), 0);
    // The second finger goes down on the scene while the first still holds the button; each must
    // keep its own side.
    Down(ScreenAt({150, 100}), 1);
    Up(ScreenAt({150, 100}), 1);
    Up(ScreenAt({0, 0}), 0);
    EXPECT_EQ(clicks, 1);
    // The first finger was lifted last, yet the last entry is the second one's, so the button's
    // release did not leak to the scene.
    EXPECT_EQ(scene.seen.back(), "up 1");
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheObjectThatTookThePress) {
    struct Case {
        const char* what;
        std::vector<Vector2> moves; // after the down on A
        Vector2 release;
        int clicksA;
        int clicksB;
    };
    const Vector2 a{-100, 0};
    const Vector2 b{100, 0};
    const Vector2 empty{0, 120};
    // Button A spans 40 units to each side of its centre. The last case releases at (30, 30) from
    // there, over the Icon, which covers 20 to 40 on both axes.
    const Case cases[] = {
        {"released where pressed", {}, a, 1, 0},
        {"released over nothing", {}, empty, 0, 0},
        {"released over another button", {}, b, 0, 0},
        {"slid off and back", {empty, a + Vector2(5, 5)}, a, 1, 0},
        {"released over its own child", {}, a + Vector2(30, 30), 1, 0},
    };
    RectTransform* canvas = MakeCanvas();
    int clicksA = 0;
    int clicksB = 0;
    Button* buttonA = MakeButton("A", canvas, a, {80, 80}, &clicksA);
    MakeButton("B", canvas, b, {80, 80}, &clicksB);
    // An image without a button of its own: a release over it still counts for the button it sits
    // in.
    MakeImage("Icon", buttonA->transform(), {30, 30}, {20, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buttons serve all cases, so the counts start again from zero.
        clicksA = clicksB = 0;
        Down(ScreenAt(a));
        for (Vector2 m : c.moves)
            Move(ScreenAt(m));
        Up(ScreenAt(c.release));
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
    }
}

// Sets up a view 100 high over content 400 high, which leaves 300 units to scroll. The content
// hangs from the view's top edge, so its anchored y is 0 at the start and grows to 300 at the end.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* canvas = MakeCanvas();
        view = MakeRect("View", canvas, {0, 0}, {200, 100});
        view->gameObject()->AddComponent<UiImage>();
        view->gameObject()->AddComponent<RectMask2D>();
        content = RectTransform::CreateChild("Content", view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 400});
        // A button covering the viewport, inside what scrolls.
        item = MakeButton("Item", content, {0, -50}, {200, 100}, &clicks);
        // Anchored to the top centre of the content, so -50 puts the button's middle 50 below the
        // top edge and it fills the first 100 units.
        item->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // Without inertia the content stands still once the pointer does, so the expected
        // positions do not depend on frame times.
        scroll->inertia = false;
        scroll->movementType = ScrollMovement::Clamped;
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, PastTheDragThresholdTheContentMovesAndTheButtonIsNotClicked) {
    Vector2 start = ScreenAt({0, 0});
    Down(start);
    // Six units are still below the drag threshold, so nothing moves yet.
    Move(start + Vector2(0, 6));
    EXPECT_FALSE(events->pointer(0)->dragging);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    Move(start + Vector2(0, 20)); // the drag starts here
    EXPECT_TRUE(events->pointer(0)->dragging);
    Move(start + Vector2(0, 60));
    // Movement counts from where the drag began and not from the press: 60 - 20 = 40.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40.0f);
    // The normalized position is 1 at the top and 0 at the end, so 40 of 300 units give about
    // 0.867.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 40.0f / 300.0f, 1e-4f);
    Up(start + Vector2(0, 60));
    EXPECT_EQ(clicks, 0);

    // Clamped: dragging past the end stops at the end.
    Down(start);
    Move(start + Vector2(0, 20));
    // The content starts from 40 and is dragged by 400 more, which would make 440; the clamp holds
    // it at 300.
    Move(start + Vector2(0, 420));
    Up(start + Vector2(0, 420));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollTest, SmallMovesStillClickAndADisabledScrollRectLetsTheButtonKeepThePress) {
    Vector2 start = ScreenAt({0, 0});
    Down(start);
    Move(start + Vector2(3, 6));
    Up(start + Vector2(3, 6));
    EXPECT_EQ(clicks, 1);

    scroll->SetEnabled(false);
    Down(start);
    Move(start + Vector2(0, 30));
    // The release is 30 units up, still within the button's 50. With no scroll rect to claim the
    // drag, the press ends as a click.
    Up(start + Vector2(0, 30));
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(clicks, 2);

    scroll->SetEnabled(true);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 300 units that can be scrolled.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.0f);
}

// A component with bindable operations, for click bindings in files.
class ClickReceiver : public Component {
public:
    // Not owned, and null until the test sets it; OnBack records nothing before that.
    std::vector<std::string>* journal = nullptr;
    int total = 0;
    void OnBack() {
        if (journal)
            journal->push_back("OnBack");
    }
    void Add(int n) { total += n; }
};

TEST_F(EventSystemTest, FileBindingsRunBeforeCodeListenersWhichCanBeRemovedAndReplaced) {
    // Has to come before the file is loaded, because the file names both the component type and
    // its operations by string.
    TypeRegistry::Instance()
        .Register<ClickReceiver>("ClickReceiver")
        .Operation("OnBack", &ClickReceiver::OnBack)
        .Operation("Add", &ClickReceiver::Add);
    // The button has four bindings: two that work, one with an unknown operation and one without a
    // target. Their target is id 2, the Logic object that follows the button in the file.
    const char* text = R"({"name": "Menu", "objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
        {"type": "Image"}, {"type": "Button", "fields": {"onClickTargets": [
          {"target": {"ref": 2}, "operation": "OnBack"},
          {"target": {"ref": 2}, "operation": "Add", "argument": 5},
          {"target": {"ref": 2}, "operation": "NoSuchOperation"},
          {"operation": "OnBack"}]}}]},
      {"id": 2, "name": "Logic", "components": [{"type": "ClickReceiver"}]}]}]})";
    std::optional<Json> doc = SceneFile::Parse(text, "Menu.scene.json", SceneFile::Kind::Scene);
    ASSERT_TRUE(doc.has_value());
    ASSERT_TRUE(SceneFile::LoadSceneInto(*doc, "Menu.scene.json", *engine().world().activeScene(), engine().world()));
    GameObject* ui = engine().world().activeScene()->FindRoot("UI");
    ASSERT_NE(ui, nullptr);
    auto* receiver = ui->transform()->Find("Logic")->gameObject()->GetComponent<ClickReceiver>();
    auto* button = ui->transform()->Find("Back")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(receiver && button);
    std::vector<std::string> journal;
    receiver->journal = &journal;
    // Added before the first frame, yet it is heard after the file's binding in the check below.
    button->onClick.AddListener([&journal] { journal.push_back("first listener"); });
    Step();
    // Bad bindings are reported as the scene starts.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no component of \"Logic\" has the operation \"NoSuchOperation\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the target of click binding \"OnBack\" is missing"));

    Tap(ScreenAt({0, 0}));
    // The two bad bindings add nothing and do not keep the good ones from running.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnBack", "first listener"}));
    EXPECT_EQ(receiver->total, 5);

    journal.clear();
    // Removes only the listeners added in code; OnBack from the file is still heard afterwards.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&journal] { journal.push_back("second listener"); });
    // Runs the click directly, without a pointer event.
    button->Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnBack", "second listener"}));

    journal.clear();
    button->interactable = false;
    Tap(ScreenAt({0, 0}));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(scene.seen.empty()); // a disabled button still takes the pointer
}

TEST_F(EventSystemTest, ClickByPathPressesThroughTheSameRouting) {
    RectTransform* canvas = MakeCanvas("UI");
    RectTransform* menu = MakeFill("Menu", canvas);
    int plays = 0;
    int closes = 0;
    int covered = 0;
    MakeButton("Play", menu, {-100, 0}, {80, 40}, &plays);
    // No counter is passed, as a click on this button must be refused; the same goes for Hidden.
    MakeButton("Locked", menu, {0, 80}, {80, 40}, nullptr)->interactable = false;
    MakeButton("Hidden", menu, {0, -80}, {80, 40}, nullptr)->gameObject()->SetActive(false);
    MakeImage("Label", menu, {100, 80}, {80, 40});
    MakeButton("Covered", menu, {100, 0}, {80, 40}, &covered);
    // At 100 x 60 it covers the whole of the 80 x 40 button beneath.
    MakeImage("Cover", menu, {100, 0}, {100, 60}); // a later sibling, on top
    RectTransform* overlay = MakeCanvas("Overlay", 5);
    // Moves this canvas out of the active scene, so its path is found only if the lookup goes
    // beyond that scene.
    DontDestroyOnLoad(overlay->gameObject());
    MakeButton("Close", overlay, {150, 120}, {40, 40}, &closes);

    struct Case {
        const char* path;
        bool ok;
        const char* reason;
    };
    const Case cases[] = {
        {"UI/Menu/Play", true, ""},
        {"Overlay/Close", true, ""},
        {"UI/Menu/Nope", false, "no active object at \"UI/Menu/Nope\""},
        {"UI/Menu/Hidden", false, "no active object"},
        {"UI/Menu/Label", false, "has no Button"},
        {"UI/Menu/Locked", false, "not interactable"},
        {"UI/Menu/Covered", false, "is covered by \"UI/Menu/Cover\""},
        {"", false, "no active object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_EQ(events->Click(c.path, &reason), c.ok);
        // An empty fragment is found in any string, so the cases that succeed ask nothing of the
        // reason.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(covered, 0);
    // The clicks went to the UI alone and left no trace in the scene.
    EXPECT_TRUE(scene.seen.empty());
}

TEST_F(EventSystemTest, TriggerEntriesAddedInCodeHearEachCallbackInOrder) {
    RectTransform* canvas = MakeCanvas();
    UiImage* pad = MakeImage("Pad", canvas, {0, 0}, {200, 200});
    EventTrigger* trigger = pad->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"},
    };
    for (const auto& [type, name] : kinds)
        trigger->AddEntry(type).AddListener([&heard, n = name](const PointerEventData& d) {
            // A star marks callbacks that came while the pointer counted as dragging.
            heard.push_back(std::string(n) + (d.dragging ? "*" : ""));
        });
    Down(ScreenAt({0, 0}));
    // Passing the threshold gives both the begin and the first drag in one move; the next move
    // gives the second drag.
    Move(ScreenAt({0, 30}));
    Move(ScreenAt({0, 40}));
    // The release is still over the pad, so the click comes even after a drag, between up and end.
    // The exit follows with no move off the pad, and without a star, as the drag is over by then.
    Up(ScreenAt({0, 40}));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"enter", "down", "begin*", "drag*", "drag*", "up*", "click*", "end*", "exit"}));
}

TEST_F(EventSystemTest, CanvasOrderThenSiblingOrderDecideWhatIsOnTop) {
    RectTransform* low = MakeCanvas("Low", 0);
    RectTransform* high = MakeCanvas("High", 1);
    int onLow = 0;
    int onHigh = 0;
    MakeButton("b", low, {0, 0}, {50, 50}, &onLow);
    MakeButton("b", high, {0, 0}, {50, 50}, &onHigh);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(onHigh, 1);
    // Puts the canvas below the other one, whose order is 0. The next tap already follows the new
    // order.
    high->gameObject()->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(onLow, 1);

    int first = 0;
    int second = 0;
    RectTransform* top = MakeCanvas("Top", 10);
    Button* a = MakeButton("first", top, {0, 0}, {50, 50}, &first);
    MakeButton("second", top, {0, 0}, {50, 50}, &second);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(second, 1);
    // Being the later sibling is what put the second button on top, so moving the first one to the
    // end reverses the result.
    a->transform()->SetAsLastSibling();
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(first, 1);
}

TEST_F(EventSystemTest, AWorldCanvasTakesPointersThroughItsCameraBelowOverlays) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->transform()->SetPosition({0, 0, -10});
    // Half the height is 3 units, so 300 pixels show 6 units.
    camGo->AddComponent<Camera>()->orthographicSize = 3.0f; // 50 pixels a unit
    GameObject* sign = GameObject::Create("Sign");
    Canvas* worldCanvas = sign->AddComponent<Canvas>();
    worldCanvas->renderMode = CanvasRenderMode::WorldSpace;
    worldCanvas->rectTransform()->SetSizeDelta({2, 2});
    // The centre is 2 units right of the middle, at 200 + 2 * 50 = 300, and a size of 2 units
    // makes 100 pixels.
    worldCanvas->rectTransform()->SetPosition({2, 0, 0}); // screen x 250..350, y 100..200
    int onSign = 0;
    MakeButton("Tap", worldCanvas->rectTransform(), {0, 0}, {2, 2}, &onSign);
    Tap({300, 150});
    EXPECT_EQ(onSign, 1);
    Tap({200, 150});
    // The two entries are the down and the up of the second tap; the first one went to the sign
    // and left none.
    EXPECT_EQ(scene.seen.size(), 2u);

    int onOverlay = 0;
    // Even with the order -100 the overlay lies above the world canvas. Its button is centred at x
    // 300, the same point where the sign was tapped.
    MakeButton("Over", MakeCanvas("Overlay", -100), {100, 0}, {40, 40}, &onOverlay);
    Tap({300, 150});
    EXPECT_EQ(onOverlay, 1);
    EXPECT_EQ(onSign, 1);
}

} // namespace
} // namespace engine::test
