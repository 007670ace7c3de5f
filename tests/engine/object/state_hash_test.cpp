/*
 * Checks that the state hash depends on the state of the world and on nothing else. The fixture
 * writes a small scene, loads it and runs one frame; tests then compare hashes between engine
 * runs, or before and after one change. Equal states must hash alike despite different instance
 * ids, each listed change must alter the hash, and floats count by value, not by bit pattern. The
 * last test covers the hash's text form.
 */
#include "engine/object/StateHash.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace engine::test {
namespace {

// A camera, a world-space canvas that refers to it, and a box with a child.
constexpr const char* kRoom = R"({"name": "Room", "objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50], "components": [
    {"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"id": 2, "name": "Sign", "components": [
    {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {"ref": 1}}}]},
  {"id": 3, "name": "Box", "position": [1.5, -2, 0], "children": [{"id": 4, "name": "Lid", "position": [0, 0.5, 0]}]}
]})";

// Each test starts with the Room scene loaded. RestartEngine followed by Load gives the same
// starting point again within a test.
class StateHashTest : public HeadlessEngine {
protected:
    void SetUp() override {
        // Written before the engine starts, so the bundle is already there when the base SetUp
        // runs.
        WriteBundle("core", {{"Room.scene.json", kRoom}});
        HeadlessEngine::SetUp();
        Load();
    }

public:
    void Load() {
        // Loading is followed by one frame here, so hashes taken right after Load come from the
        // same stage in every run.
        ASSERT_NE(engine().scenes().LoadScene("Room"), nullptr);
        Step();
    }
    uint64_t Hash() { return StateHash::Of(engine().world()); }
    // Takes a root name or a path below a root, and gives null if no scene has it. Public because
    // the change functions reach it through a StateHashTest reference, which C++ does not allow
    // for a protected member even inside a derived test.
    GameObject* Find(const std::string& path) {
        for (Scene* scene : engine().world().scenes()) {
            // "Box/Lid" splits at 3 into the root "Box" and the rest "Lid", which may itself be a
            // longer path. Without a slash, substr takes the whole name.
            size_t slash = path.find('/');
            GameObject* root = scene->FindRoot(path.substr(0, slash));
            if (root && slash == std::string::npos)
                return root;
            if (root)
                if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
                    return t->gameObject();
        }
        return nullptr;
    }
};

TEST_F(StateHashTest, TheSameStateHashesAlikeInEveryRunWhateverElseWasMadeOnTheWay) {
    const uint64_t first = Hash();
    EXPECT_EQ(Hash(), first) << "hashing changes nothing";

    // Another run that made and dropped objects first: other instance ids, the same state.
    RestartEngine();
    // Uses up instance ids before the scene loads, so the same objects get different ones. The
    // Step frees these objects first; otherwise they could count as state themselves.
    for (int i = 0; i < 5; ++i)
        Destroy(GameObject::Create("Scratch"));
    Step();
    Load();
    EXPECT_EQ(Hash(), first);
    EXPECT_EQ(StateHash::Of(*Find("Box")), StateHash::Of(*Find("Box")));
}

TEST_F(StateHashTest, EveryPartOfTheStateCounts) {
    const uint64_t base = Hash();
    // One entry for each part of the state, with the label used in failure messages. A new kind of
    // hashed state should get its own entry.
    const std::pair<const char*, std::function<void(StateHashTest&)>> changes[] = {
        {"a name", [](StateHashTest& t) { t.Find("Box/Lid")->SetName("Top"); }},
        {"a tag", [](StateHashTest& t) { t.Find("Box")->SetTag("Player"); }},
        {"a layer", [](StateHashTest& t) { t.Find("Box")->SetLayer(3); }},
        {"an active flag", [](StateHashTest& t) { t.Find("Box/Lid")->SetActive(false); }},
        {"a position",
         [](StateHashTest& t) {
             // Only z differs from the scene, by 0.001, so the hash has to notice small moves.
             t.Find("Box")->transform()->SetLocalPosition({1.5f, -2.0f, 0.001f});
         }},
        {"a rotation",
         [](StateHashTest& t) {
             t.Find("Box")->transform()->SetLocalEulerAngles({0, 0, 1});
         }},
        {"a scale",
         [](StateHashTest& t) {
             t.Find("Box")->transform()->SetLocalScale({1, 2, 1});
         }},
        {"the hierarchy",
         [](StateHashTest& t) { t.Find("Box/Lid")->transform()->SetParent(t.Find("Sign")->transform()); }},
        {"a component field",
         [](StateHashTest& t) { t.Find("Main Camera")->GetComponent<Camera>()->orthographicSize = 5.5f; }},
        {"a component's enabled flag",
         [](StateHashTest& t) { t.Find("Main Camera")->GetComponent<Camera>()->SetEnabled(false); }},
        {"what a reference points at",
         [](StateHashTest& t) { t.Find("Sign")->GetComponent<Canvas>()->worldCamera = nullptr; }},
        {"a new component", [](StateHashTest& t) { t.Find("Box")->AddComponent<Camera>(); }},
        {"an object destroyed", [](StateHashTest& t) { Destroy(t.Find("Box/Lid")); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // A fresh run for each entry keeps changes from adding up, and the check against base
        // proves the start is the same before the change is made.
        RestartEngine();
        Load();
        ASSERT_EQ(Hash(), base);
        change(*this);
        // No frame runs after the change, so the destroyed object is merely marked at this point
        // and must already make a difference.
        EXPECT_NE(Hash(), base);
    }
}

TEST_F(StateHashTest, FloatsCountByValue) {
    Transform* box = Find("Box")->transform();
    box->SetLocalPosition({0.0f, 0.0f, 0.0f});
    const uint64_t zero = Hash();
    // -0 and 0 compare equal but differ in their sign bit, so hashing raw bytes would tell them
    // apart.
    box->SetLocalPosition({-0.0f, 0.0f, -0.0f});
    EXPECT_EQ(Hash(), zero) << "-0 is 0";
    box->SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    // NaN is unequal even to itself, so comparing values cannot settle this case; all NaNs have to
    // be brought to one form before hashing.
    const uint64_t nan = Hash();
    box->SetLocalPosition({-std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    EXPECT_EQ(Hash(), nan) << "every NaN is one NaN";
    EXPECT_NE(nan, zero);
    // The nearest neighbour of 0 must stay distinct, so treating -0 as 0 may not turn into
    // rounding small values away.
    box->SetLocalPosition({std::nextafter(0.0f, 1.0f), 0.0f, 0.0f});
    EXPECT_NE(Hash(), zero) << "the least float is not 0";
}

TEST(StateHashHexTest, SixteenDigitsThatReadBack) {
    // Writing always pads to sixteen lower-case digits, while reading also takes upper case and
    // shorter text.
    EXPECT_EQ(StateHash::ToHex(0), "0000000000000000");
    EXPECT_EQ(StateHash::ToHex(0x0123456789abcdefull), "0123456789abcdef");
    uint64_t read = 0;
    EXPECT_TRUE(StateHash::FromHex("0123456789ABCDEF", read));
    EXPECT_EQ(read, 0x0123456789abcdefull);
    EXPECT_TRUE(StateHash::FromHex("ff", read));
    EXPECT_EQ(read, 0xffu);
    // Prefixes, signs, spaces and other letters are refused, although common number parsers accept
    // some of them. The last entry has seventeen digits; its value would fit in 64 bits because of
    // the leading zero, so it is the length that rules it out.
    for (const char* bad : {"", "0x1", "-1", "+1", "12 ", "g", "0123456789abcdef0"})
        EXPECT_FALSE(StateHash::FromHex(bad, read)) << bad;
}

} // namespace
} // namespace engine::test
