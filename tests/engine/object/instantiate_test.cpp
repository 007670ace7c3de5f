/*
 * Checks that instantiating an object copies its whole tree and points references within the tree
 * at the copies. Build sets up an Enemy, Gun, Muzzle tree and a separate Player, with Holder
 * components that refer to each other inside the tree and across its edge. Holder writes to
 * gAwakeLog as it wakes and is enabled, so a test can check both the finished copy and what it
 * looked like at the moment it woke. The log is shared by all tests here, so it is emptied before
 * each test and again after Build, which keeps set-up callbacks out of the expected lines.
 */
#include "engine/base/Log.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "tests/engine/object/WorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lives outside the fixture because Holder's callbacks have no pointer to the running test.
// Entries keep call order, so one comparison checks both order and count.
std::vector<std::string> gAwakeLog;

// Covers the shapes of reference a copy has to remap: an object, a transform, another component
// and a list of objects.
struct Holder : Component {
    int value = 0;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> list;
    Ref<GameObject> unregistered; // not a registered field: copied as is

    // What the copy sees when it wakes: its references must already point into the copy.
    void Awake() override {
        std::string seen = gameObject()->name() + " sees";
        // Comparing roots tells a remapped target from a stale one. If a copied Enemy still
        // pointed at the original Gun, the two roots would differ and the line would say "(other
        // tree)".
        seen += " target=" +
                (target ? target->name() +
                              (target->transform()->root() == transform()->root() ? "(same tree)" : "(other tree)")
                        : std::string("none"));
        // A null peer adds nothing, so a Holder without references logs just its name and
        // "target=none".
        if (peer)
            seen += " peer.value=" + std::to_string(peer->value);
        gAwakeLog.push_back(seen);
    }
    void OnEnable() override { gAwakeLog.push_back(gameObject()->name() + " enabled"); }
};

// Has no entry in the type registry, which is the case the last test here relies on.
struct Unregistered : Component {};

class InstantiateTest : public WorldTest {
protected:
    // GoogleTest builds a new fixture for each test, so the same registration runs again on the
    // one registry instance. A reference field added to Holder must be listed here too, or copies
    // will keep pointing at the original's target.
    InstantiateTest() {
        gAwakeLog.clear();
        TypeRegistry::Instance()
            .Register<Holder>("InstantiateTest.Holder")
            .Field("value", &Holder::value)
            .Field("target", &Holder::target)
            .Field("anchor", &Holder::anchor)
            .Field("peer", &Holder::peer)
            .Field("list", &Holder::list);
    }

    // Enemy → Gun → Muzzle, with references inside the tree and to Player outside it.
    void Build(Scene* scene = nullptr) {
        player = GameObject::Create("Player");
        playerHolder = player->AddComponent<Holder>();
        // Without an argument Enemy goes into the active scene as an ordinary object. With one it
        // goes into the given scene and the last argument is true, which the template test then
        // sees as dormant().
        enemy = world.NewObject("Enemy", scene ? scene : world.activeScene(), scene != nullptr);
        gun = GameObject::CreateChild("Gun", enemy->transform());
        muzzle = GameObject::CreateChild("Muzzle", gun->transform());
        gun->transform()->SetLocalPosition({1, 2, 0});
        gun->transform()->SetLocalScale({-1, 1, 1});
        muzzle->SetActive(false);
        enemy->SetTag("Enemy");

        enemyHolder = enemy->AddComponent<Holder>();
        gunHolder = gun->AddComponent<Holder>();
        enemyHolder->value = 7;
        enemyHolder->target = gun;
        enemyHolder->anchor = muzzle->transform();
        enemyHolder->peer = gunHolder;
        // One entry for each case: a child, an object outside the tree, the root itself and null.
        // In a copy the first and third must change, the second must stay and the last must remain
        // null.
        enemyHolder->list = {gun, player, enemy, nullptr};
        enemyHolder->unregistered = gun;
        gunHolder->value = 3;
        gunHolder->target = enemy;
        // Leads out of the tree, so the copied Gun still reads Player's holder, whose value is 0.
        gunHolder->peer = playerHolder;
        gAwakeLog.clear();
    }

    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
    GameObject* gun = nullptr;
    GameObject* muzzle = nullptr;
    Holder* playerHolder = nullptr;
    Holder* enemyHolder = nullptr;
    Holder* gunHolder = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeAndRemapsInternalReferences) {
    Build();
    GameObject* copy = Instantiate(*enemy);

    ASSERT_NE(copy, enemy);
    // Only the root's name gets the suffix; the children are found below under their plain names.
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->scene(), world.activeScene());
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    Transform* copyGunT = copy->transform()->Find("Gun");
    ASSERT_NE(copyGunT, nullptr);
    ASSERT_NE(copyGunT, gun->transform());
    Transform* copyMuzzleT = copyGunT->Find("Muzzle");
    ASSERT_NE(copyMuzzleT, nullptr);
    EXPECT_FALSE(copyMuzzleT->gameObject()->activeSelf());
    EXPECT_EQ(copyGunT->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(copyGunT->localScale(), (Vector3{-1, 1, 1}));
    GameObject* copyGun = copyGunT->gameObject();

    auto* h = copy->GetComponent<Holder>();
    auto* gh = copyGun->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(gh, nullptr);
    EXPECT_NE(h, enemyHolder);
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(h->target.Get(), copyGun);
    EXPECT_EQ(h->anchor.Get(), copyMuzzleT);
    EXPECT_EQ(h->peer.Get(), gh);
    ASSERT_EQ(h->list.size(), 4u);
    EXPECT_EQ(h->list[0].Get(), copyGun);
    EXPECT_EQ(h->list[1].Get(), player) << "outside the tree: kept";
    EXPECT_EQ(h->list[2].Get(), copy);
    EXPECT_FALSE(h->list[3]);
    // Shows the price of leaving a field unregistered: the copy refers to the original's Gun, not
    // its own.
    EXPECT_EQ(h->unregistered.Get(), gun) << "only registered fields are remapped";
    EXPECT_EQ(gh->value, 3);
    EXPECT_EQ(gh->target.Get(), copy);
    EXPECT_EQ(gh->peer.Get(), playerHolder);

    // The original is untouched.
    EXPECT_EQ(enemyHolder->target.Get(), gun);
    // Remapping must write to the copy's fields alone; a write through the source would show up
    // here.
    EXPECT_EQ(enemyHolder->list[2].Get(), enemy);
    EXPECT_EQ(gunHolder->target.Get(), enemy);
}

TEST_F(InstantiateTest, CopyWakesAfterTheWholeTreeIsBuiltAndWired) {
    Build();
    Instantiate(*enemy);
    // Enemy's line already names the copied Gun and reads its value 3, although Gun wakes later,
    // so wiring is complete before the first Awake. Each object then finishes Awake and OnEnable
    // before the next one begins. Muzzle has no Holder and logs nothing.
    EXPECT_THAT(gAwakeLog, ElementsAre("Enemy(Clone) sees target=Gun(same tree) peer.value=3", "Enemy(Clone) enabled",
                                       "Gun sees target=Enemy(Clone)(same tree) peer.value=0", "Gun enabled"));
}

TEST_F(InstantiateTest, DormantTemplateNeverWakesButItsCopiesDo) {
    Build(world.templateScene());
    EXPECT_THAT(gAwakeLog, IsEmpty()) << "building the template ran no callbacks";
    EXPECT_TRUE(enemy->dormant());

    GameObject* a = Instantiate(*enemy);
    GameObject* b = Instantiate(*enemy);
    // Two copies, each with a Holder on Enemy and on Gun, and two lines per Holder: 2 * 2 * 2 = 8.
    EXPECT_EQ(gAwakeLog.size(), 8u);
    EXPECT_EQ(a->scene(), world.activeScene());
    EXPECT_FALSE(a->dormant());
    // Each copy is wired to its own Gun, not to one shared between them.
    EXPECT_NE(a->GetComponent<Holder>()->target.Get(), b->GetComponent<Holder>()->target.Get());

    // Running frames must not wake the template either.
    Step(2);
    EXPECT_TRUE(enemy->dormant());
    EXPECT_FALSE(enemyHolder->isActiveAndEnabled());
    EXPECT_TRUE(a->GetComponent<Holder>()->isActiveAndEnabled());
}

TEST_F(InstantiateTest, InactiveChildOfTheCopyWakesWhenActivated) {
    Build();
    muzzle->AddComponent<Holder>();
    gAwakeLog.clear();
    GameObject* copy = Instantiate(*enemy);
    GameObject* copyMuzzle = copy->transform()->Find("Gun/Muzzle")->gameObject();
    EXPECT_EQ(gAwakeLog.size(), 4u) << "the inactive muzzle stays asleep";
    copyMuzzle->SetActive(true);
    // The four lines from Enemy and Gun are followed by Muzzle's Awake and OnEnable, so its Awake
    // line is at index 4.
    ASSERT_EQ(gAwakeLog.size(), 6u);
    EXPECT_EQ(gAwakeLog[4], "Muzzle sees target=none");
}

TEST_F(InstantiateTest, UnderAParentAtAPositionAndRotation) {
    Build();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({5, 5, 0});
    parent->transform()->SetRotation(Quaternion::EulerZ(90));
    parent->transform()->SetLocalScale({2, 2, 1});

    // Position and rotation are world values here, so the parent's offset, 90 degree turn and
    // scale of 2 must be cancelled out in the copy's local values.
    GameObject* placed = Instantiate(*enemy, Vector3{1, 2, 3}, Quaternion::EulerZ(45), parent->transform());
    EXPECT_EQ(placed->transform()->parent(), parent->transform());
    EXPECT_EQ(placed->scene(), parent->scene());
    EXPECT_NEAR(placed->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->position().z, 3.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->eulerAngles().z, 45.0f, 1e-3f);

    enemy->transform()->SetLocalPosition({3, 0, 0});
    // With just a parent given, the local values are copied unchanged, so the copy's world
    // position does depend on the parent.
    GameObject* local = Instantiate(*enemy, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), (Vector3{3, 0, 0})) << "keeps the original's local values";
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(world.activeScene()->FindRoot("Enemy(Clone)"), nullptr) << "not left as a root";
}

TEST_F(InstantiateTest, UnregisteredComponentIsLoggedAndSkipped) {
    LogCapture capture;
    GameObject* original = GameObject::Create("Thing");
    original->AddComponent<Unregistered>();
    original->AddComponent<Holder>()->value = 5;
    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    ASSERT_NE(copy->GetComponent<Holder>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Holder>()->value, 5);
    // One component is skipped, so one error is logged; the Holder beside it is still copied with
    // its value.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace engine
