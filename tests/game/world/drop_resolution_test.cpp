/*
 * Releases one object, the cup, over scripted probes and checks who is asked to accept it, in
 * which order, and what the release leaves in the log and in the cup's position. The probes and
 * the overridden combination and merger systems append their questions to one shared list, so a
 * single comparison proves both the order and the point where asking stopped. Each test places its
 * probes, steps the engine, releases the cup and then reads the list. The room's own entities take
 * part in the drop too, but are kept out of the list.
 */
#include "tests/game/world/WorldTest.h"

#include "game/world/combo/IComboSystem.h"
#include "game/world/merger/MergerSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo::test {
namespace {

// Shared by the probes and both systems so that their questions land in one sequence. It outlives
// a single test, so it has to be emptied before each one and between the releases of a test.
std::vector<std::string> calls;

// Answers the drop protocol as told and writes down each question it is asked.
struct Probe : IEntity {
    // Every probe reports the same kind, so adding that kind to the cup's filter admits all the
    // probes present at once.
    int kind = ID::COUNTER_SURFACE;
    bool takes = false;
    bool obstructs = false;
    // The id is what the release filter is matched against, so it is set from the kind during
    // Init.
    void Init() override { id = kind; }
    bool OnHandleInteractee(IObject*) override {
        calls.push_back(gameObject()->name() + ".take");
        return takes;
    }
    bool OnObstructInteractee(IObject*) override {
        calls.push_back(gameObject()->name() + ".obstruct");
        return obstructs;
    }
};

// Says yes to the probe named in the field below. Candidates that are not probes get a plain no
// and leave no entry, because the expected lists name probes alone.
struct Combos : IComboSystem {
    std::string with;
    bool HandleCombination(IObject*, IEntity* interactor) override {
        if (!dynamic_cast<Probe*>(interactor))
            return false;
        calls.push_back(interactor->gameObject()->name() + ".combine");
        return interactor->gameObject()->name() == with;
    }
};

struct Merger : MergerSystem {
    std::string with;
    // The returned entity is the answer: the interactor itself counts as a merge and null as a
    // refusal. No real merge result is created, which keeps the probe alive for the checks that
    // follow.
    IEntity* OnMergerSystem(IObject*, IEntity* interactor) override {
        if (!dynamic_cast<Probe*>(interactor))
            return nullptr;
        calls.push_back(interactor->gameObject()->name() + ".merge");
        return interactor->gameObject()->name() == with ? interactor : nullptr;
    }
};

// An object whose hover entity the test sets.
struct Hoverer : CountingObject {
    // Writes the field directly, so a test can name a hover entity that the cup is nowhere near.
    void Hover(IEntity* entity) { hoverInteractor = entity; }
};

class DropResolutionTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
        MakeRoom();
        // Both systems join the root and are initialised with the room before LoadRoom runs, so
        // they are in place by the time the first object is released.
        combos = root->AddComponent<Combos>();
        merger = root->AddComponent<Merger>();
        combos->Init(room);
        merger->Init(room);
        LoadRoom();
        Step();
        engine::GameObject* go = engine::GameObject::CreateChild("Cup", root->transform());
        go->transform()->SetPosition({0, -2, 0});
        // One unit square around (0, -2): the cup covers x from -0.5 to 0.5 and y from -2.5 to
        // -1.5. The probe positions in the tests are chosen against this box.
        go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        cup = go->AddComponent<Hoverer>();
        cup->SetISystem(room);
    }

    Probe* MakeProbe(const std::string& name, engine::Vector3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, parent ? parent : root->transform());
        go->transform()->SetPosition(position);
        // Two units wide, so a probe whose centre is 0.9 to the side still reaches back to x =
        // -0.1 and overlaps the cup.
        go->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        Probe* probe = go->AddComponent<Probe>();
        probe->SetISystem(room);
        return probe;
    }

    std::vector<std::string> CandidateNames() {
        std::vector<std::string> names;
        // Keeps the order in which the cup would ask its candidates and drops the room's own
        // entities, which the tests do not predict.
        for (IEntity* e : cup->GetCastedInteractors())
            if (dynamic_cast<Probe*>(e))
                names.push_back(e->gameObject()->name());
        return names;
    }

    Combos* combos = nullptr;
    Merger* merger = nullptr;
    Hoverer* cup = nullptr;
};

TEST_F(DropResolutionTest, EachCandidateIsAskedToCombineThenTakeThenObstructThenMergeAndTheFirstYesDecides) {
    struct Case {
        const char* name;
        bool inFilter, takes, combines, obstructs, merges;
        std::vector<std::string> asked;
        const char* logLine; // "" when nothing is reported
        bool onGround;
    };
    // Each row stops at its first yes. In the second row the probe would take the cup, but its
    // kind is not in the filter, so the take question is skipped while combine, obstruct and merge
    // are still asked.
    const std::vector<Case> cases = {
        {"accepted", true, true, false, false, false, {"Box.combine", "Box.take"}, "Cup handled By Box", false},
        {"kind not in the filter is never asked to take",
         false,
         true,
         false,
         false,
         false,
         {"Box.combine", "Box.obstruct", "Box.merge"},
         "",
         true},
        // A recipe partner that would also take (a stack) makes the dish.
        {"combined silently", true, true, true, false, false, {"Box.combine"}, "", false},
        {"obstructed",
         false,
         false,
         false,
         true,
         false,
         {"Box.combine", "Box.obstruct"},
         "Cup obstructed By Box",
         false},
        {"merged",
         false,
         false,
         false,
         false,
         true,
         {"Box.combine", "Box.obstruct", "Box.merge"},
         "Cup handled By Box",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        log.Clear();
        Probe* box = MakeProbe("Box", {0, -2, 1});
        box->takes = c.takes;
        box->obstructs = c.obstructs;
        combos->with = c.combines ? "Box" : "";
        merger->with = c.merges ? "Box" : "";
        // The same cup serves all rows, so its filter and position are put back first; otherwise a
        // kind added for one row, or the floor depth from a landing, would carry over to the next.
        cup->onReleaseFilter = IFilter();
        if (c.inFilter)
            cup->onReleaseFilter.AddInteractors({box->kind});
        cup->SetPosition({0, -2, 0});
        Step();
        cup->OnReleased();
        EXPECT_EQ(calls, c.asked);
        const bool reported = std::string(c.logLine).size() > 0;
        if (reported) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
        // Checked in both directions, so a row without an expected log line fails if the release
        // reports something anyway.
        EXPECT_EQ(log.Contains("handled By") || log.Contains("obstructed By"), reported);
        // True for the accepted and the merged row, since both are logged as handled. An
        // obstructed drop is reported but must not count as an interaction.
        const bool taken = std::string(c.logLine).find("handled") != std::string::npos;
        EXPECT_EQ(log.Contains("CR_Interaction (Interaction=Cup interacted with Box)"), taken);
        EXPECT_EQ(cup->Position().z != 0.0f, c.onGround) << "only the main ground gives a floor depth here";
        EXPECT_EQ(cup->HoverInteractor(), nullptr);
        // The next row makes another probe with the same name at the same place, so this one has
        // to be gone by then.
        engine::Destroy(box->gameObject());
        Step();
    }
}

TEST_F(DropResolutionTest, TheHoveredEntityIsOfferedTheObjectBeforeAnythingItOverlaps) {
    Probe* under = MakeProbe("Under", {0, -2, 1});
    under->takes = true;
    // Covers x from 4 to 6 and y from 1 to 3, well away from the cup, so it can be asked only
    // because it is the hover entity.
    Probe* hand = MakeProbe("Hand", {5, 2, 1});
    hand->takes = true;
    cup->onReleaseFilter.AddInteractors({under->kind});
    Step();
    cup->Hover(hand);
    cup->OnReleased();
    // The hover entity is asked to take straight away, without a combine question first, and its
    // yes keeps the overlapped probe from being asked.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hand.take"}));
    EXPECT_TRUE(log.Contains("Cup handled By Hand"));

    // A hover entity that declines hands the question to the candidates.
    calls.clear();
    hand->takes = false;
    // Set again so that the second release starts with a hover entity, whatever the first one did
    // to the field.
    cup->Hover(hand);
    cup->OnReleased();
    EXPECT_EQ(calls, (std::vector<std::string>{"Hand.take", "Under.combine", "Under.take"}));
}

TEST_F(DropResolutionTest, DepthsCloserThanSevenHundredthsAreOrderedByDistanceOthersByDepth) {
    struct Case {
        float farZ, nearZ;
        std::vector<std::string> order;
    };
    // "Far" lies 0.9 to the side of the cup, "Near" right under it.
    for (Case c : {Case{0.00f, 0.05f, {"Near", "Far"}}, Case{0.00f, 0.07f, {"Far", "Near"}},
                   Case{0.30f, 0.25f, {"Near", "Far"}}}) {
        SCOPED_TRACE(testing::Message() << c.farZ << " / " << c.nearZ);
        Probe* far = MakeProbe("Far", {0.9f, -2, c.farZ});
        Probe* near = MakeProbe("Near", {0, -2, c.nearZ});
        Step();
        // With depths 0.00 and 0.05 the gap is below 0.07, so the nearer probe leads despite its
        // greater depth. At 0.00 and 0.07 the gap reaches the limit, depth decides and the smaller
        // one leads.
        EXPECT_EQ(CandidateNames(), c.order);
        engine::Destroy(far->gameObject());
        engine::Destroy(near->gameObject());
        Step();
    }
}

TEST_F(DropResolutionTest, AnObjectNeverLandsOnWhatItCarries) {
    Probe* carried = MakeProbe("Carried", {0, -2, 1}, cup->transform());
    carried->takes = true;
    cup->onReleaseFilter.AddInteractors({carried->kind});
    Step();
    // The carried probe overlaps the cup and its kind is in the filter, so being a child of the
    // cup is what excludes it.
    EXPECT_TRUE(CandidateNames().empty());
    cup->OnReleased();
    EXPECT_TRUE(calls.empty() || calls == std::vector<std::string>{});
    EXPECT_NE(cup->Position().z, 0.0f) << "it lands on the main ground";
}

TEST_F(DropResolutionTest, AStaticObjectsReleaseOnlyForgetsItCameFromThePalette) {
    MakeProbe("Box", {0, -2, 1})->takes = true;
    cup->isStatic = true;
    cup->IsGeneratedFromPalette = true;
    Step();
    cup->OnReleased();
    EXPECT_FALSE(cup->IsGeneratedFromPalette);
    // Combine is asked even of kinds outside the filter, so an empty list shows that the release
    // ended before reaching the candidates. The unchanged depth below shows that no landing took
    // place either.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(cup->Position().z, 0.0f);
}

} // namespace
} // namespace wobo::test
