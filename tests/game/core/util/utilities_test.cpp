/*
 * Checks the small helpers for text, lists, textures, vectors and maps against values worked out
 * by hand. Most tests use no fixture; the search for child components runs on a headless engine
 * because it builds real game objects. Where a warning is expected, a LogCapture is created just
 * before the bad calls.
 */
#include "game/core/util/Utilities.h"

#include "engine/render/Texture.h"
#include "game/core/util/DictionaryExtension.h"
#include "game/core/util/Vector3Extension.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace wobo {
namespace {

TEST(UtilitiesTest, IncreasingDotsCycleAndRestartFromAnythingElse) {
    std::string dots;
    std::vector<std::string> seen;
    // Each result is the next call's argument, so five calls from an empty string walk the whole
    // cycle and one step beyond.
    for (int i = 0; i < 5; ++i)
        seen.push_back(dots = Utilities::GetIncreasingDots(dots));
    EXPECT_EQ(seen, (std::vector<std::string>{".", "..", "...", "", "."}));
    EXPECT_EQ(Utilities::GetIncreasingDots("...."), ".");
    EXPECT_EQ(Utilities::GetIncreasingDots("Loading"), ".");
}

TEST(UtilitiesTest, ShuffleIsASeededPermutationInPlace) {
    std::vector<int> base(20);
    std::iota(base.begin(), base.end(), 0);
    std::vector<int> a = base;
    std::vector<int> b = base;
    std::vector<int> c = base;
    EXPECT_EQ(&Utilities::ShuffleArray(a, 7), &a);
    Utilities::ShuffleArray(b, 7);
    Utilities::ShuffleArray(c, 8);
    EXPECT_EQ(a, b);
    // The seed fixes the order, so the comparisons with base and with seed 8 come out the same on
    // each run; sorting then shows that no value was lost or doubled.
    EXPECT_NE(a, base);
    EXPECT_NE(a, c);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, base);

    std::vector<int> one{5};
    std::vector<int> none;
    EXPECT_EQ(Utilities::ShuffleArray(one, 1), std::vector<int>{5});
    EXPECT_TRUE(Utilities::ShuffleArray(none, 1).empty());
}

TEST(UtilitiesTest, RandomElementCoversTheListAndToleratesAnEmptyOne) {
    const std::vector<char> letters{'a', 'b', 'c'};
    std::string seen;
    // No seed is passed here. With even odds, 200 draws miss a given letter with a chance of
    // (2/3)^200, so all three turn up in practice.
    for (int i = 0; i < 200; ++i)
        if (char c = Utilities::GetRandomElement(letters); seen.find(c) == std::string::npos)
            seen += c;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, "abc");

    engine::LogCapture log;
    EXPECT_EQ(Utilities::GetRandomElement(std::vector<std::string>{}), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty list"));
}

TEST(UtilitiesTest, ScaleTextureSamplesBilinearly) {
    // Left column black, right column white: scaled up, the middle blends.
    engine::Image image(2, 1);
    image.SetPixel(0, 0, {0, 0, 0, 1});
    image.SetPixel(1, 0, {1, 1, 1, 1});
    auto source = engine::Texture::Create(image);
    auto scaled = Utilities::ScaleTexture(source.get(), 4, 2);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width(), 4);
    EXPECT_EQ(scaled->height(), 2);
    // Sample points 0, 0.25, 0.5, 0.75 of the width fall at texel x -0.5, 0, 0.5, 1.
    const float expected[] = {0.0f, 0.0f, 0.5f, 1.0f};
    // Column 0 lands left of the first texel centre and is held at the black edge. The tolerance
    // is one 8-bit step, as 0.5 has no exact byte value.
    for (int x = 0; x < 4; ++x)
        EXPECT_NEAR(scaled->GetPixel(x, 1).r, expected[x], 1.0f / 255) << x;

    engine::LogCapture log;
    EXPECT_EQ(Utilities::ScaleTexture(nullptr, 4, 4), nullptr);
    EXPECT_EQ(Utilities::ScaleTexture(source.get(), 0, 4), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(UtilitiesTest, VectorAndDictionaryHelpers) {
    // Seen from the pivot (1, 1) the point lies at (1, 0); a quarter turn anticlockwise makes that
    // (0, 1), hence (1, 2). The 7 in z does not survive.
    engine::Vector3 turned = Vector3Extension::Rotate2D({2.0f, 1.0f, 7.0f}, {1.0f, 1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    EXPECT_EQ(turned.z, 0.0f);
    // An empty optional or an omitted argument keeps the old component: x stays 1 and z stays 3.
    EXPECT_EQ(Vector3Extension::SetXYZ({1, 2, 3}, std::nullopt, 5.0f), (engine::Vector3{1, 5, 3}));

    std::map<std::string, int> counts{{"a", 1}};
    // An existing key is overwritten, not summed: 1 becomes 2, not 3.
    DictionaryExtension::AddSafe(counts, std::string("a"), 2);
    DictionaryExtension::AddSafe(counts, std::string("b"), 3);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
    EXPECT_EQ(DictionaryExtension::GetSafe(counts, std::string("c"), -1), -1);
    EXPECT_EQ(counts.size(), 2u);
}

struct Entity : engine::Component {};

class ImmediateEntitiesTest : public engine::test::HeadlessEngine {};

TEST_F(ImmediateEntitiesTest, OnlyActiveEnabledComponentsOfDirectChildren) {
    engine::Transform* root = engine::GameObject::Create("Root")->transform();
    auto child = [root](const char* name) { return engine::GameObject::CreateChild(name, root); };
    Entity* kept = child("Kept")->AddComponent<Entity>();
    child("Disabled")->AddComponent<Entity>()->SetEnabled(false);
    engine::GameObject* inactive = child("Inactive");
    inactive->AddComponent<Entity>();
    inactive->SetActive(false);
    child("Plain");
    // A grandchild below a child that does match, to show that the search stops one level down.
    engine::GameObject* deep = engine::GameObject::CreateChild("Deep", kept->transform());
    deep->AddComponent<Entity>();
    Entity* last = child("Last")->AddComponent<Entity>();

    EXPECT_EQ(Utilities::GetImmediateIEntities<Entity>(*root), (std::vector<Entity*>{kept, last}));
}

} // namespace
} // namespace wobo
