/*
 * Tests toggles, toggle groups and sliders on a canvas whose units are screen pixels. Most input
 * goes in as pointer events, each of which runs a frame, while some tests set values directly to
 * look at the control's own rules. Listeners record each reported change, so the tests check the
 * final state as well as which changes were told and in what order.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTest.h"

namespace engine::test {
namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, TogglesInAGroupAreExclusive) {
    struct Case {
        const char* what;
        bool allowSwitchOff;
        std::vector<int> taps;
        std::vector<bool> states;
    };
    // With switching off allowed, the taps 0, 1, 1 turn on the first, move the mark to the second
    // and then turn that off, leaving none on.
    const Case cases[] = {
        {"the first is turned on as the group starts", false, {}, {true, false, false}},
        {"tapping another moves the mark", false, {2}, {false, false, true}},
        {"the one on cannot be tapped off", false, {0}, {true, false, false}},
        {"switching off allowed", true, {0, 1, 1}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* canvas = MakeCanvas();
        ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
        group->allowSwitchOff = c.allowSwitchOff;
        std::vector<Toggle*> toggles;
        std::vector<std::string> changes;
        for (int i = 0; i < 3; ++i) {
            // The boxes are centred at x -100, 0 and 100 and are 60 wide, so a tap at one centre
            // cannot hit its neighbour.
            UiImage* box = MakeImage("t" + std::to_string(i), canvas, {-100.0f + 100.0f * i, 0}, {60, 60});
            UiImage* mark = MakeImage("mark", box->transform(), {0, 0}, {20, 20});
            Toggle* t = box->gameObject()->AddComponent<Toggle>();
            t->graphic = mark;
            t->SetGroup(group);
            t->onValueChanged.AddListener(
                [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        Step(); // the group starts
        for (int tap : c.taps)
            Tap(ScreenAt({-100.0f + 100.0f * tap, 0}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(toggles[i]->isOn(), c.states[i]) << "toggle " << i;
            EXPECT_EQ(toggles[i]->graphic->enabled(), c.states[i]) << "mark " << i;
        }
        EXPECT_LE(group->ActiveToggles().size(), 1u);
        // Removes this case's canvas, so that the next case does not tap on old toggles. It also
        // goes before the list that its listeners write to.
        engine().world().DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(ControlsTest, TurningOneOnTellsTheOneTurnedOff) {
    RectTransform* canvas = MakeCanvas();
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        Toggle* t = MakeImage("t", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    toggles[1]->SetIsOnWithoutNotify(false); // the last one on stays on
    // Turning on the second tells the first that it is off before the second reports itself on.
    // The refused switch-off adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(ControlsTest, ASliderTakesItsValueFromWhereItIsPressedAndDragged) {
    RectTransform* canvas = MakeCanvas();
    UiImage* track = MakeImage("Slider", canvas, {0, 0}, {200, 20}); // x 100..300 on screen
    RectTransform* area = MakeFill("Fill Area", track->transform());
    RectTransform* fill = MakeFill("Fill", area);
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });

    Down({120, 150}); // a tenth of the way along
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Move({163, 150}); // no threshold for a slider: 3.15 rounds to 3
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // Only x counts on this slider: (240 - 100) / 200 of the range 0 to 10 is 7, whatever the
    // change in y.
    Move({240, 160});
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    Move({400, 150}); // past the end
    Up({400, 150});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // Four entries for five events: the release at the same place changes nothing and so is not
    // reported.
    EXPECT_EQ(values, (std::vector<float>{1, 3, 7, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

    slider->SetValue(2.4f); // rounds, as whole numbers
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);
    // A press at 280 would otherwise give 9.
    slider->interactable = false;
    Down({280, 150});
    Up({280, 150});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}

} // namespace
} // namespace engine::test
