/*
 * Drives an AnimationEventsDelegate in a small object tree and checks which components an event
 * name reaches. The name "Open" ends up as a call to the operation "AE_Open", found through the
 * type registry, so the fixture registers the component types before it builds the tree. Receivers
 * append their object's name to one shared list, so that each expectation checks both who was
 * called and in what order.
 */
#include "game/core/util/AnimationEventsDelegate.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "game/core/util/UtilTypes.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace wobo {
namespace {

// Lives at file scope because the components have no link to the fixture. It outlasts a single
// test, so SetUp has to empty it.
std::vector<std::string> calls;

struct Receiver : engine::Component {
    void AE_Open() { calls.push_back(gameObject()->name()); }
};
struct Failing : engine::Component {
    void AE_Open() { throw std::runtime_error("no lid"); }
};
// Has other operations but not the one asked for.
struct Bystander : engine::Component {
    void AE_Close() { calls.push_back("closed " + gameObject()->name()); }
};

// Root (Bystander) > Middle (delegate, Receiver) > Leaf (Receiver, Failing) and Hidden (inactive, Receiver)
class AnimationEventsTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        calls.clear();
        RegisterUtilTypes();
        auto& registry = engine::TypeRegistry::Instance();
        registry.Register<Receiver>("Receiver").Operation("AE_Open", &Receiver::AE_Open);
        registry.Register<Failing>("Failing").Operation("AE_Open", &Failing::AE_Open);
        registry.Register<Bystander>("Bystander").Operation("AE_Close", &Bystander::AE_Close);

        root = engine::GameObject::Create("Root");
        root->AddComponent<Bystander>();
        // Root handles AE_Open as well, so a downward send that climbed by mistake would put
        // "Root" in the list.
        root->AddComponent<Receiver>();
        middle = engine::GameObject::CreateChild("Middle", root->transform());
        relay = middle->AddComponent<AnimationEventsDelegate>();
        middle->AddComponent<Receiver>();
        leaf = engine::GameObject::CreateChild("Leaf", middle->transform());
        // Failing goes on before Receiver, so the throw comes first and "Leaf" in the list proves
        // that the send went on after it.
        leaf->AddComponent<Failing>();
        leaf->AddComponent<Receiver>();
        engine::GameObject* hidden = engine::GameObject::CreateChild("Hidden", middle->transform());
        hidden->AddComponent<Receiver>();
        // With Hidden inactive, its Receiver must not add "Hidden" to a downward send.
        hidden->SetActive(false);
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* middle = nullptr;
    engine::GameObject* leaf = nullptr;
    AnimationEventsDelegate* relay = nullptr;
};

TEST_F(AnimationEventsTest, SendEventReachesThisObjectAndActiveOnesBelow) {
    relay->SendEvent("Open");
    EXPECT_EQ(calls, (std::vector<std::string>{"Middle", "Leaf"}));
    // A receiver that throws is logged; the one after it on the same object still runs.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AE_Open on Failing of \"Leaf\" failed: no lid"));
    // Components without the operation are passed over quietly.
    EXPECT_FALSE(log.Contains("No operation"));
}

TEST_F(AnimationEventsTest, SendEventUpwardsReachesThisObjectAndItsAncestors) {
    relay->SendEventUpwards("Open");
    EXPECT_EQ(calls, (std::vector<std::string>{"Middle", "Root"}));
    // The list still holds the two names from "Open", so only its last entry is checked.
    relay->SendEventUpwards("Close");
    EXPECT_EQ(calls.back(), "closed Root");
}

// Animation events reach the relay by name through the type registry.
TEST_F(AnimationEventsTest, TheRelayIsCalledByName) {
    EXPECT_TRUE(engine::TypeRegistry::Instance().Call(*relay, "SendEvent", engine::Json("Open")));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(engine::TypeRegistry::Instance().Call(*relay, "SendEventUpwards", engine::Json("Open")));
    // The downward call added Middle and Leaf, and the upward one Middle and Root, which makes
    // four.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AnimationEventsTest, AnEventNobodyHandlesDoesNothing) {
    relay->SendEvent("Nothing");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace wobo
