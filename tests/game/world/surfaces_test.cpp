/*
 * Builds standing surfaces, shelves and table tops by hand and checks which objects they take and
 * where those come to rest. A surface gets its collider first, then its own component, and takes
 * part once it has joined the room; the shelf and table tests set sizes and lines before that
 * join. An object is then offered directly to the surface, and the returned bool says whether it
 * was taken. Being taken only starts a drop or slide in many cases, so the tests run frames before
 * they compare final edges and depths with values worked out from the collider boxes.
 */
#include "tests/game/world/WorldTest.h"

#include "game/world/containers/IOWrapper.h"
#include "game/world/surfaces/IECounterStandingSurface.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IEShelf.h"
#include "game/world/surfaces/IETableTop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

class SurfacesTest : public WorldTest {
protected:
    // The room has to be made before it can be loaded, and one frame runs so that the tests start
    // from a room that has already been updated once.
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
    }

    // The collider goes on before T, so it is already there when the surface component is added.
    // The surface is not yet joined to the room, which leaves the caller free to set its fields
    // first.
    template <class T> T* MakeSurface(const std::string& name, engine::Vector3 position, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        T* surface = go->AddComponent<T>();
        return surface;
    }
    // Returns its argument so that making and joining fit in one expression. Use it that way only
    // where no field has to be set before the surface joins.
    template <class T> T* Join(T* entity) {
        entity->SetISystem(room);
        return entity;
    }

    // The kind is written after MakeObject has finished, so it replaces whatever id the object had
    // by then. Surfaces look at this id when they refuse chairs, toy cars or people.
    CountingObject* MakeKind(const std::string& name, engine::Vector3 position, int kind,
                             engine::Vector2 size = {1, 1}) {
        CountingObject* object = MakeObject(name, position, size);
        object->id = kind;
        return object;
    }
};

TEST_F(SurfacesTest, APlainSurfaceTakesWhatIsAboveItsBottomOntoItsTopAndRefusesPeopleUnlessTold) {
    // The box is centred at y -3 and 1 high, so it reaches from -3.5 to -2.5. Its width of 4
    // leaves room for the cup at x 1.
    IEGroundSurface* counter = Join(MakeSurface<IEGroundSurface>("Counter", {0, -3, 2}, {4, 1}));
    counter->localY = 0.1f;
    counter->localZ = -0.5f;
    // Its box spans -4.5 to -3.5, wholly under the counter, so this refusal is about height and
    // not about kind.
    CountingObject* below = MakeObject("Below", {0, -4, 0});
    EXPECT_FALSE(counter->OnHandleInteractee(below));
    CountingObject* person = MakeKind("Person", {0, -1, 0}, ID::CHARACTER);
    EXPECT_FALSE(counter->OnHandleInteractee(person));
    // The same person at the same spot is now accepted, which shows that the flag alone made the
    // difference.
    counter->handleCharacter = true;
    EXPECT_TRUE(counter->OnHandleInteractee(person));
    Step(60);

    CountingObject* cup = MakeObject("Cup", {1, -1, 0});
    ASSERT_TRUE(counter->OnHandleInteractee(cup));
    EXPECT_EQ(cup->transform()->parent(), counter->transform());
    Step(60);
    // The counter's top is -2.5, so with localY 0.1 the cup's bottom rests at -2.4. The x it was
    // let go at is kept.
    EXPECT_NEAR(cup->Bottom(), counter->Top() + 0.1f, 1e-4f);
    EXPECT_NEAR(cup->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(cup->LocalPosition().z, -0.5f, 1e-5f) << "the last one taken sits at localZ";
    // Depth depends on the order of taking: the person was taken before the cup, so the cup's
    // arrival moves it from localZ to one kStagger behind.
    EXPECT_NEAR(person->LocalPosition().z, -0.5f + IEGroundSurface::kStagger, 1e-6f) << "earlier ones a step back";
}

TEST_F(SurfacesTest, TheStaggerStaysBoundedHoweverOftenASurfaceTakes) {
    IEGroundSurface* counter = Join(MakeSurface<IEGroundSurface>("Counter", {0, -3, 2}, {6, 1}));
    std::vector<CountingObject*> cups;
    for (int i = 0; i < 3; ++i)
        cups.push_back(MakeObject("Cup" + std::to_string(i), {-2.0f + 2.0f * i, -2.4f, 0}));
    for (int round = 0; round < 200; ++round)
        for (CountingObject* cup : cups) {
            // Detaching first makes each of the 600 calls a fresh take instead of a repeat on
            // something already held.
            cup->SetParent(nullptr, nullptr);
            ASSERT_TRUE(counter->OnHandleInteractee(cup));
        }
    Step(60);
    for (CountingObject* cup : cups) {
        ASSERT_TRUE(std::isfinite(cup->Position().z));
        // With three cups held, no depth may exceed three staggers. If each take added a step
        // without counting afresh, the offsets would grow towards 600 staggers and push cups
        // through other things in the room.
        EXPECT_LE(std::fabs(cup->LocalPosition().z), 3 * IEGroundSurface::kStagger);
    }
}

TEST_F(SurfacesTest, TheMainGroundGivesFloorDepthAndPullsBackWhatWasLetGoOutsideTheRoom) {
    // The room is 40 wide (limits -20 and 20); the camera's bottom is at -5.
    CountingObject* inside = MakeObject("Inside", {0, -3, 0});
    CountingObject* mounted = MakeObject("Mounted", {2, -3, 0});
    mounted->isFloorMount = true;
    ground->OnHandleInteractee(inside);
    ground->OnHandleInteractee(mounted);
    // No frame has run since the two calls, so the ground must set the position at once. An object
    // inside the room keeps x and y exactly and changes only its depth.
    EXPECT_EQ(inside->Position().x, 0.0f);
    EXPECT_EQ(inside->Position().y, -3.0f);
    // Depth follows the bottom edge, not the centre: an object 1 high at y -3 has its bottom at
    // -3.5. A floor-mounted one goes 10 further back from the same line.
    EXPECT_FLOAT_EQ(inside->Position().z, ground->GetZOrder(-3.5f));
    EXPECT_FLOAT_EQ(mounted->Position().z, ground->GetZOrder(-3.5f) + 10.0f);
    EXPECT_FALSE(inside->IsMoving());

    // At 2 wide its left edge is at -21.2. It has to slide in until that edge meets the limit at
    // -20, which puts its centre at -19, with its height unchanged.
    CountingObject* left = MakeObject("Left", {-20.2f, -3, 0}, {2, 1});
    ground->OnHandleInteractee(left);
    Step(30);
    EXPECT_NEAR(left->Left(), -20.0f, 1e-4f);
    EXPECT_NEAR(left->Position().y, -3.0f, 1e-4f);
    EXPECT_EQ(left->releases, 0) << "pulled in from the side, it is not released again";

    // It lies wholly under the camera's bottom edge, so it is lifted until its own bottom is at -5
    // and its centre at -4.5. Its tilt is cleared within the call, before the lift has run.
    CountingObject* fallen = MakeObject("Fallen", {3, -8, 0});
    fallen->SetLocalRotation(engine::Quaternion::Euler({0, 0, 40}));
    ground->OnHandleInteractee(fallen);
    EXPECT_EQ(fallen->LocalRotation(), engine::Quaternion::identity());
    Step(30);
    EXPECT_NEAR(fallen->Bottom(), -5.0f, 1e-4f);
    EXPECT_EQ(fallen->releases, 1) << "its drop is resolved again from inside";
}

TEST_F(SurfacesTest, AShelfRefusesChairsAndToyCarsLandsWhatIsAboveItsBoardAndDepthsWhatIsInFront) {
    // A shelf 4 wide and 3 high, its board 1 above its centre, 2 deep.
    IEShelf* shelf = MakeSurface<IEShelf>("Shelf", {0, -2, 5}, {4, 3});
    shelf->width = 4;
    shelf->height = 3;
    shelf->depth = 2;
    shelf->baseLine = 1;
    Join(shelf);
    // These stand at the same height as the object accepted below, with their bottoms at -0.7 over
    // the board, so only their kind can be the reason for the refusal.
    for (int kind : {ID::CHAIR, ID::TOYCAR})
        EXPECT_FALSE(shelf->OnHandleInteractee(MakeKind("Kind" + std::to_string(kind), {0, -0.2f, 0}, kind))) << kind;
    EXPECT_FALSE(shelf->OnHandleInteractee(MakeObject("Beside", {2.5f, -1, 0}))) << "its centre is off the shelf";

    CountingObject* high = MakeObject("High", {1, -0.2f, 0});
    ASSERT_TRUE(shelf->OnHandleInteractee(high));
    Step(60);
    EXPECT_NEAR(high->Bottom(), -1.0f, 1e-4f) << "on the board";
    EXPECT_FLOAT_EQ(high->Position().z, 5.0f);

    // Its bottom is at -3, under the board, so it counts as standing in front. It must end
    // strictly between the shelf's front at z 3 and its back at z 5.
    CountingObject* front = MakeObject("Front", {-1, -2.5f, 0});
    ASSERT_TRUE(shelf->OnHandleInteractee(front));
    Step(30);
    EXPECT_NEAR(front->Position().y, -2.5f, 1e-4f) << "it keeps its height";
    EXPECT_GT(front->Position().z, 3.0f);
    EXPECT_LT(front->Position().z, 5.0f);
    // Farthest first among the listed children.
    EXPECT_EQ(high->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(front->transform()->GetSiblingIndex(), 1);

    // Detaching a child must also take it out of the shelf's own list, or the shelf would go on
    // ordering and saving something it no longer holds.
    front->SetParent(nullptr, nullptr);
    EXPECT_EQ(shelf->childrenList.Items(), (std::vector<IObject*>{high}));
}

TEST_F(SurfacesTest, AShelfsObstructColliderStopsWhatItDoesNotTakeButNotFurnitureGroups) {
    IEShelf* shelf = MakeSurface<IEShelf>("Shelf", {0, -2, 5}, {4, 3});
    shelf->width = 4;
    shelf->height = 3;
    engine::GameObject* front = engine::GameObject::CreateChild("Front", shelf->transform());
    front->transform()->SetPosition({0, -2.5f, 4});
    engine::BoxCollider2D* obstruct = front->AddComponent<engine::BoxCollider2D>();
    obstruct->size = {4, 1};
    // The collider is assigned before the join. Its box is centred at y -2.5 and 1 high, so its
    // bottom line is -3.
    shelf->obstructCollider = obstruct;
    Join(shelf);

    CountingObject* cup = MakeObject("Cup", {0, 0, 0});
    ASSERT_TRUE(shelf->OnObstructInteractee(cup));
    Step(60);
    // The cup falls to the bottom line of the obstruct collider and stands 0.1 in front of it, at
    // 4 - 0.1 = 3.9, so it is drawn before the shelf and not inside it.
    EXPECT_NEAR(cup->Bottom(), -3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cup->Position().z, 3.9f);

    engine::GameObject* sofaObject = engine::GameObject::CreateChild("Sofa", root->transform());
    sofaObject->transform()->SetPosition({0, 0, 0});
    sofaObject->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    IOWrapper* sofa = sofaObject->AddComponent<IOWrapper>();
    sofa->SetISystem(room);
    EXPECT_FALSE(shelf->OnObstructInteractee(sofa));
    EXPECT_FALSE(shelf->OnHandleInteractee(sofa)) << "a furniture group that does not ask for tables";
    // Only this flag changes between the refusal and the acceptance, so a furniture group has to
    // opt in before a shelf takes it.
    sofa->handleByTable = true;
    EXPECT_TRUE(shelf->OnHandleInteractee(sofa));
}

TEST_F(SurfacesTest, AShelfThatKeepsThingsInsidePullsAnOverhangBackAndRefusesAFarOne) {
    IEShelf* shelf = MakeSurface<IEShelf>("Shelf", {0, -2, 5}, {4, 3});
    shelf->width = 4;
    shelf->height = 3;
    shelf->baseLine = 1;
    shelf->keepInsideColliderArea = true;
    Join(shelf);
    // Edges at -2 and 2; a 1-wide object may hang over by up to 0.6.
    CountingObject* over = MakeObject("Over", {1.9f, -0.2f, 0});
    ASSERT_TRUE(shelf->OnHandleInteractee(over));
    Step(60);
    EXPECT_NEAR(over->Right(), 2.0f, 1e-4f);
    // Its centre at 1.95 is still over the shelf, so the refusal comes from the overhang and not
    // from the rule about the centre.
    CountingObject* far = MakeObject("Far", {1.95f, -0.2f, 0}, {2.0f, 1.0f});
    EXPECT_FALSE(shelf->OnHandleInteractee(far)) << "its right edge is 0.95 beyond";
}

TEST_F(SurfacesTest, AFloorMountedObjectHangsItsTopOnALineAtTheFloorDepthOfItsBottom) {
    CountingObject* lamp = MakeObject("Lamp", {0, -1, 0}, {1, 2});
    lamp->isFloorMount = true;
    // The lamp is 2 high, so a top at -1.5 puts its bottom at -3.5. The depth is taken from that
    // final bottom, not from where the lamp started.
    lamp->DropTopToInteractorBottom(-1.5f);
    Step(30);
    EXPECT_NEAR(lamp->Top(), -1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(lamp->Position().z, ground->GetZOrder(-3.5f) + 10.0f);
}

TEST_F(SurfacesTest, ABandWithoutHeightKeepsDepthsFinite) {
    IEShelf* flat = MakeSurface<IEShelf>("Flat", {0, -2, 5}, {4, 1});
    // A zero height leaves no band to spread depths over, and a division by it would give an
    // infinite or undefined depth. The log message shows that the collider's own box is kept
    // instead.
    flat->height = 0;
    flat->baseLine = -5;
    Join(flat);
    EXPECT_TRUE(log.Contains("keeps its authored box"));
    // The box runs from -2.5 to -1.5, so these bottoms lie far below it, on its lower edge and
    // above it.
    for (float bottom : {-10.0f, -2.5f, 0.0f})
        EXPECT_TRUE(std::isfinite(flat->GetZOrder(bottom))) << bottom;
    IETableTop* top = MakeSurface<IETableTop>("Top", {0, -2, 5}, {4, 0});
    top->height = 0;
    Join(top);
    EXPECT_TRUE(std::isfinite(top->GetZOrder(-1.0f)));
}

TEST_F(SurfacesTest, ATableTopRefusesChairsToyCarsAndPeopleAndRaisesWhatIsBelowIt) {
    IETableTop* top = MakeSurface<IETableTop>("Top", {0, -2, 5}, {4, 2});
    top->width = 4;
    top->height = 2;
    top->depth = 1;
    Join(top);
    for (int kind : {ID::CHAIR, ID::TOYCAR, ID::CHARACTER})
        EXPECT_FALSE(top->OnHandleInteractee(MakeKind("Kind" + std::to_string(kind), {0, -2, 0}, kind))) << kind;
    // The table spans -3 to -1 and this object's bottom is at -3.9. Unlike a plain surface, which
    // refuses what is below it, the table lifts it by 0.9 to its own bottom edge and gives it the
    // depth of that line.
    CountingObject* low = MakeObject("Low", {1, -3.4f, 0});
    ASSERT_TRUE(top->OnHandleInteractee(low));
    Step(30);
    EXPECT_NEAR(low->Bottom(), top->Bottom(), 1e-4f);
    EXPECT_FLOAT_EQ(low->Position().z, top->GetZOrder(top->Bottom()));
    EXPECT_EQ(low->transform()->parent(), top->transform());
}

TEST_F(SurfacesTest, ACounterPlaceForOneTakesASecondPersonOnlyAfterTheFirstLeaves) {
    IECounterStandingSurface* place = Join(MakeSurface<IECounterStandingSurface>("Place", {0, -3, 2}, {2, 1}));
    place->handleSingleCharacterOnly = true;
    place->scaleFactor = 0.8f;
    int attached = 0;
    place->OnCharacterAttached.Add([&attached](IObject*) { ++attached; });
    CountingObject* first = MakeKind("First", {0, -1, 0}, ID::CHARACTER);
    CountingObject* second = MakeKind("Second", {0, -1, 0}, ID::CHARACTER);
    ASSERT_TRUE(place->OnHandleInteractee(first)) << "whatever handleCharacter says";
    // The scale is applied within the call, before a frame has run, and leaves z at 1.
    EXPECT_EQ(first->LocalScale(), (engine::Vector3{0.8f, 0.8f, 1}));
    EXPECT_FALSE(place->OnHandleInteractee(second));
    Step(60);
    EXPECT_EQ(attached, 1);
    EXPECT_NEAR(first->LocalPosition().x, place->xPos, 1e-5f);
    // Leaving frees the place at once, so the second person is accepted without a frame in
    // between. The first one's scale is checked only after some frames have gone by.
    first->SetParent(nullptr, nullptr);
    EXPECT_TRUE(place->OnHandleInteractee(second));
    Step(20);
    EXPECT_EQ(first->LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(SurfacesTest, ASurfaceWithoutChildrenSavesAnEmptyList) {
    IEGroundSurface* counter = Join(MakeSurface<IEGroundSurface>("Counter", {0, -3, 2}, {4, 1}));
    const engine::Json node = counter->ToJSON(nullptr);
    // An empty surface still writes its children key, as an empty array, so a reader finds a list
    // there in either case.
    EXPECT_EQ(node, (engine::Json{{"name", "Counter"}, {"children", engine::Json::array()}}));
    counter->FromJSON(nullptr);
    // A children value of the wrong type is reported and passed over. A null node, as in the call
    // above, is accepted as well.
    engine::Json bad = {{"children", "none"}};
    counter->FromJSON(&bad);
    EXPECT_TRUE(log.Contains("is not a list"));

    // A saved child whose template is missing this time stays in what the surface writes.
    const engine::Json lost = {{"guid", "0000000000000000000000000000dead"}, {"localPos", {0, 0.5, 0}}};
    // The entry without a guid cannot be matched to a template and is dropped, while the one with
    // a guid comes back out unchanged. Saving again therefore loses nothing that could be restored
    // later.
    engine::Json held = {{"children", engine::Json::array({lost, {{"name", "no guid"}}})}};
    counter->FromJSON(&held);
    EXPECT_EQ(counter->ToJSON(nullptr)["children"], engine::Json::array({lost}));
}

} // namespace
} // namespace wobo::test
