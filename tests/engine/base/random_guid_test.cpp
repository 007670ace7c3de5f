/*
 * Tests the seeded random generator and the GUIDs built on it. Generators get fixed seeds, so the
 * statistical checks give the same result on every run, and their tolerances only need to suit the
 * sequence drawn. Ranges are checked at their edges: integers exclude the upper bound, floats may
 * reach it, and an empty integer range gives its lower bound. The GUID tests check the generated
 * text position by position, then feed the two format checks near misses.
 */
#include "engine/base/Guid.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference, so each call carries on where the last one stopped.
std::vector<uint32_t> Draw(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.NextUInt());
    return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    for (uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        SCOPED_TRACE(seed);
        Random a(seed);
        Random b(seed);
        std::vector<uint32_t> first = Draw(a, 100);
        EXPECT_EQ(first, Draw(b, 100));
        // By now a has moved on 100 draws; seeding must discard that state completely.
        a.Seed(seed);
        EXPECT_EQ(Draw(a, 100), first) << "reseeding restarts the sequence";
        // A degenerate state would repeat or stick at zero.
        EXPECT_GT(std::set<uint32_t>(first.begin(), first.end()).size(), 95u);
    }
    Random c(1);
    Random d(2);
    EXPECT_NE(Draw(c, 10), Draw(d, 10));
}

TEST(RandomTest, IntRangeStaysInHalfOpenRange) {
    struct Case {
        int min, max;
    };
    // The span from INT_MIN to INT_MAX does not fit in an int, so a width computed as max - min in
    // int would overflow.
    const Case cases[] = {{0, 1}, {0, 6}, {-5, 5}, {3, 4}, {-10, -7}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random r(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
}

TEST(RandomTest, IntRangeReachesEveryValue) {
    Random r(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(r.Range(-3, 3));
    // 3 must be missing from the set, since the upper bound is exclusive. With 1000 draws over six
    // values, a gap would mean that a value cannot be reached.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyIntRangeReturnsMin) {
    Random r(3);
    // Equal and reversed bounds both count as empty; {7, 3} must give 7, not a value between them.
    const int cases[][2] = {{5, 5}, {7, 3}, {0, -1}, {INT_MAX, INT_MIN}};
    for (auto [lo, hi] : cases)
        EXPECT_EQ(r.Range(lo, hi), lo) << lo << ", " << hi;
    EXPECT_EQ(r.Below(0), 0);
}

TEST(RandomTest, ValueAndFloatRangeStayInClosedRange) {
    Random r(11);
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float f = r.Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
    }
    // The mean of 20000 uniform draws has a standard error of about 0.002, so 0.02 leaves wide
    // room for chance but still catches a skew.
    EXPECT_NEAR(sum / n, 0.5, 0.02);
}

TEST(RandomTest, InsideUnitCircleStaysInsideAndFillsIt) {
    Random r(21);
    int inner = 0;
    int quadrants[4] = {};
    for (int i = 0; i < 10000; ++i) {
        Vector2 p = r.InsideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-6f) << p.x << ", " << p.y;
        // Compares squared lengths, so 0.25 stands for radius 0.5. Picking the radius evenly would
        // crowd the centre and put about half of the points here.
        inner += p.sqrMagnitude() < 0.25f ? 1 : 0;
        // A negative x adds 1 and a negative y adds 2, so (-, +) lands in slot 1 and (-, -) in
        // slot 3. An even spread puts about 2500 in each.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    // Uniform over the area: a quarter of the points lie within radius 0.5.
    EXPECT_NEAR(inner / 10000.0, 0.25, 0.03);
    for (int q : quadrants)
        EXPECT_GT(q, 2000);
}

TEST(GuidTest, NewGuidIsLowerCaseVersion4) {
    Random r(1234);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string g = Guid::NewGuid(r);
        ASSERT_EQ(g.size(), 36u) << g;
        for (size_t k = 0; k < g.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(g[k], '-') << g;
            else
                EXPECT_TRUE((g[k] >= '0' && g[k] <= '9') || (g[k] >= 'a' && g[k] <= 'f')) << g;
        }
        // Position 14 opens the third group and holds the version; position 19 opens the fourth,
        // where the variant bits 10 leave only 8, 9, a or b.
        EXPECT_EQ(g[14], '4') << g;
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        EXPECT_TRUE(Guid::IsGuid(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);

    // Equal seeds must give equal GUIDs, which holds only if every digit comes from the generator
    // passed in.
    Random a(77);
    Random b(77);
    EXPECT_EQ(Guid::NewGuid(a), Guid::NewGuid(b));
    EXPECT_TRUE(Guid::IsGuid(Guid::NewGuid()));
}

TEST(GuidTest, IsGuidAcceptsOnlyTheDashedForm) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Only the shape counts, so the row of zeros passes without a version digit. Several rejected
    // rows keep the right length and fail on one misplaced or foreign character.
    const Case cases[] = {
        {"123e4567-e89b-42d3-a456-426614174000", true},
        {"123E4567-E89B-42D3-A456-426614174000", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"123e4567e89b42d3a456426614174000", false},
        {"123e4567-e89b-42d3-a456-42661417400", false},
        {"123e4567-e89b-42d3-a456-4266141740000", false},
        {"123e4567-e89b-42d3-a456-42661417400g", false},
        {"123e456-7e89b-42d3-a456-426614174000", false},
        {"123e4567-e89b-42d3-a456_426614174000", false},
        {"{23e4567-e89b-42d3-a456-42661417400}", false},
        {"123e4567-e89b-42d3-a456 426614174000", false},
        {"------------------------------------", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guid::IsGuid(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GuidTest, IsHex32AcceptsOnlyThirtyTwoHexDigits) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The 0x row is 32 characters long, so it must fail on its x and not on its length.
    const Case cases[] = {
        {"0123456789abcdef0123456789abcdef", true},
        {"0123456789ABCDEF0123456789ABCDEF", true},
        {"0123456789abcdef0123456789abcde", false},
        {"0123456789abcdef0123456789abcdef0", false},
        {"0123456789abcdef0123456789abcdeg", false},
        {"0123456789abcdef 123456789abcdef", false},
        {"123e4567-e89b-42d3-a456-426614174000", false},
        {"0x23456789abcdef0123456789abcdef", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guid::IsHex32(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
} // namespace engine
