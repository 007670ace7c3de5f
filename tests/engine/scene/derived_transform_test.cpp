/*
 * Checks that a component entry whose type derives from Transform takes over the object's built-in
 * transform. The fixture registers such a type, then each test loads a template from inline text
 * and inspects the resulting objects. One test covers pose, children, references and cloning; the
 * other covers a repeated transform entry and a field value of the wrong kind.
 */
#include "engine/scene/SceneFile.h"

#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using test::Probe;

// A transform of its own kind with a field, as the UI's rect transform is.
class WeightedTransform : public Transform {
public:
    float weight = 1.0f;
};

class DerivedTransformTest : public test::SceneFixture {
protected:
    DerivedTransformTest() {
        // The base constructor has registered the engine and Probe types by now; this one must
        // follow before any Load, since files name components by registered type.
        TypeRegistry::Instance()
            .Register<WeightedTransform>("WeightedTransform")
            .Field("weight", &WeightedTransform::weight);
    }
    GameObject* Load(const std::string& text) {
        std::optional<Json> doc = SceneFile::Parse(text, "Panel.template.json", SceneFile::Kind::Template);
        return doc ? SceneFile::LoadTemplate(*doc, "Panel.template.json", world) : nullptr;
    }
};

TEST_F(DerivedTransformTest, AnEntryOfADerivedTransformTypeReplacesTheTransformKeepingPoseAndHierarchy) {
    LogCapture log;
    GameObject* panel = Load(R"({"root": {"id": 1, "name": "Panel", "position": [3, 4, 5], "rotationZ": 90,
        "scale": [2, 2],
        "components": [{"type": "Probe", "fields": {"waypoints": [{"ref": 1}]}},
                       {"type": "WeightedTransform", "fields": {"weight": 7.5}}],
        "children": [{"name": "Label"}]}})");
    ASSERT_NE(panel, nullptr);
    // Replacing the transform is ordinary loading, so it must log nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

    auto* t = dynamic_cast<WeightedTransform*>(panel->transform());
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->weight, 7.5f);
    EXPECT_EQ(t->TypeName(), "WeightedTransform");
    EXPECT_EQ(t->localPosition(), (Vector3{3, 4, 5}));
    EXPECT_NEAR(t->localRotation().eulerZ(), 90.0f, 1e-3f);
    // The file gives two scale numbers, and z stays at 1.
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 1}));
    ASSERT_EQ(t->childCount(), 1);
    // The child has to point back at the new transform, not at the one it replaced.
    EXPECT_EQ(t->GetChild(0)->parent(), t);
    // It takes the plain transform's place rather than joining the components.
    EXPECT_EQ(panel->components().size(), 2u);
    EXPECT_EQ(panel->components()[0].get(), t);
    // A reference to the object's transform, listed before the entry, names the new one.
    auto* probe = panel->GetComponent<Probe>();
    ASSERT_EQ(probe->waypoints.size(), 1u);
    EXPECT_EQ(probe->waypoints[0].Get(), t);

    GameObject* copy = Instantiate(*panel);
    auto* copied = dynamic_cast<WeightedTransform*>(copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->weight, 7.5f);
    // The copy's waypoint must follow to the copy's own transform; pointing at the template's
    // would mean the reference was not remapped.
    EXPECT_EQ(copy->GetComponent<Probe>()->waypoints[0].Get(), copied);
}

TEST_F(DerivedTransformTest, ASecondTransformEntryIsLoggedAndSkippedAndBadFieldsKeepDefaults) {
    LogCapture log;
    GameObject* panel = Load(R"({"root": {"name": "Panel", "components": [
        {"type": "WeightedTransform", "fields": {"weight": 2}},
        {"type": "Transform"},
        {"type": "WeightedTransform", "fields": {"weight": 9}}],
        "children": [{"name": "Bad", "components": [{"type": "WeightedTransform", "fields": {"weight": "x"}}]}]}})");
    ASSERT_NE(panel, nullptr);
    auto* t = dynamic_cast<WeightedTransform*>(panel->transform());
    ASSERT_NE(t, nullptr);
    // The first entry wins: the later weight of 9 is not applied over 2.
    EXPECT_FLOAT_EQ(t->weight, 2.0f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Panel.template.json: Panel: a second transform \"WeightedTransform\" skipped"));
    // Searching from the replacement also shows that the child hangs below it.
    auto* bad = dynamic_cast<WeightedTransform*>(t->Find("Bad"));
    ASSERT_NE(bad, nullptr);
    // Only the field is refused. The entry still replaces the transform, and weight keeps its
    // initial 1.
    EXPECT_FLOAT_EQ(bad->weight, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Panel/Bad: component \"WeightedTransform\": field \"weight\""));
}

} // namespace
} // namespace engine
