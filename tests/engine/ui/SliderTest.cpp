/*
 * Checks a slider from two sides: touches that become a value, a handle position and change
 * events, and content data whose binding passes the value to a named method. The pointer tests
 * feed the fixture's event system and record each raised value in order. The content tests compile
 * a JSON template, and a binding that cannot work has to fail there, before anything is
 * instantiated.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Template.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
using engine::GameObject;
using engine::Slider;
using engine::TouchPhase;

// Receives a slider's value through a content binding.
class SliderListener : public engine::Component {
    REFLECT_TYPE(SliderListener)
    std::vector<int> got;
    // Takes an int while the slider holds a float, so the binding has to convert the value.
    void Volume(int v) { got.push_back(v); }
    void Ping() {}
};
}  // namespace

// Content refers to methods by these registered names. Ping has no parameter, which makes it a
// target that exists but cannot take a value.
REFLECT(SliderListener, engine::Component) { t.Method("Volume", &SliderListener::Volume).Method("Ping", &SliderListener::Ping); }

namespace {

// A slider whose track runs from x = 100 to x = 300, with a handle inside the track.
class SliderTest : public UIFixture {
protected:
    SliderTest() {
        GameObject* go = MakeImage("Slider", canvas, {100, 100}, {200, 20});
        slider = go->AddComponent<Slider>();
        GameObject* area = MakeRect("HandleArea", go, {0, 0}, {0, 0});
        // Stretches the area over the full 200-pixel track, so the handle's travel matches the
        // range that the pointer covers.
        area->GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
        handle = MakeImage("Handle", area, {0, 0}, {20, 20})->GetComponent<engine::RectTransform>();
        // With the pivot at half its width, the handle's centre marks the value, not its left
        // edge.
        handle->pivot = {0.5f, 0};
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    // y = 110 is the middle of the track, which spans 100 to 120. The release repeats the last
    // position, so it brings no new value.
    void Drag(float fromX, float toX) {
        events.ProcessPointer(0, {fromX, 110}, TouchPhase::Began);
        events.ProcessPointer(0, {toX, 110}, TouchPhase::Moved);
        events.ProcessPointer(0, {toX, 110}, TouchPhase::Ended);
    }
    GameObject* canvas = MakeCanvas();
    Slider* slider = nullptr;
    engine::RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, DraggingSetsTheValueAndMovesTheHandle) {
    slider->minValue = 10;
    slider->maxValue = 20;
    Drag(150, 250);  // press at a quarter, drag to three quarters
    // The press already sets a value, so one drag raises two events: (150 - 100) / 200 = 0.25
    // gives 10 + 0.25 * 10 = 12.5, and x = 250 gives 17.5.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 17.5f);
    EXPECT_FLOAT_EQ(slider->value, 17.5f);
    EXPECT_FLOAT_EQ(handle->rect().x + handle->rect().w / 2, 250);

    Drag(250, 900);  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value, 20);
    values.clear();
    Drag(300, 900);  // already at the end: no change, no event
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, WholeNumbersRoundAndRaiseOnlyRealChanges) {
    slider->minValue = 0;
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    events.ProcessPointer(0, {160, 110}, TouchPhase::Began);  // 1.2 -> 1
    events.ProcessPointer(0, {176, 110}, TouchPhase::Moved);  // 1.52 -> 2
    events.ProcessPointer(0, {180, 110}, TouchPhase::Moved);  // 1.6 -> 2 again: no event
    events.ProcessPointer(0, {180, 110}, TouchPhase::Ended);
    EXPECT_EQ(values, (std::vector<float>{1, 2}));
    slider->interactable = false;
    // An active slider would go to 0 and then 4 here, so a value still at 2 shows that both press
    // and move were ignored.
    Drag(100, 300);
    EXPECT_FLOAT_EQ(slider->value, 2);
}

// Builds a root with the listener and a child with the slider, whose value 14 lies above its
// maximum of 10 on purpose. The binding goes into component 1, the slider, since component 0 is
// the rect; its target "." means the root, not the slider's own object.
engine::json SettingsTemplate(const char* binding) {
    auto doc = engine::json::parse(R"({"name": "Settings", "components": [{"type": "SliderListener"}],
      "children": [{"name": "Volume", "layer": 5, "components": [
        {"type": "RectTransform", "sizeDelta": [200, 20]},
        {"type": "Slider", "maxValue": 10, "value": 14, "wholeNumbers": true}]}]})");
    doc["children"][0]["components"][1]["onValueChanged"] = engine::json::array({engine::json::parse(binding)});
    return doc;
}

TEST_F(SliderTest, ContentBindsTheValueToANamedMethod) {
    auto tree = engine::CompiledTree::CompileObject(
        SettingsTemplate(R"({"target": ".", "type": "SliderListener", "method": "Volume"})"), "settings.json");
    GameObject* root = tree.Instantiate(nullptr, nullptr, false).at(0);
    auto* made = root->transform().Find("Volume")->gameObject().GetComponent<Slider>();
    auto* listener = root->GetComponent<SliderListener>();
    EXPECT_FLOAT_EQ(made->value, 10);  // clamped on creation, silently
    EXPECT_TRUE(listener->got.empty());
    made->SetValue(7.4f);
    EXPECT_EQ(listener->got, (std::vector<int>{7}));
}

TEST_F(SliderTest, ContentBindingThatCannotTakeTheValueIsAnError) {
    // Three ways to fail: a method without a parameter, a fixed argument where the slider's value
    // should go, and a name that is not registered.
    const char* bad[] = {
        R"({"target": ".", "type": "SliderListener", "method": "Ping"})",
        R"({"target": ".", "type": "SliderListener", "method": "Volume", "arg": 3})",
        R"({"target": ".", "type": "SliderListener", "method": "Missing"})",
    };
    for (const char* binding : bad) {
        SCOPED_TRACE(binding);
        EXPECT_THROW(engine::CompiledTree::CompileObject(SettingsTemplate(binding), "settings.json"),
                     engine::ContentError);
    }
}

}  // namespace
