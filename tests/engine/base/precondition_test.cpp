/*
 * Exercises Expect through Doubled for a kept and a broken precondition, where kFatalPreconditions
 * decides whether a break must end the process or log one error and let the caller return -1.
 */
#include "engine/base/Precondition.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A caller that refuses to work without its input, the way engine code uses the check.
int Doubled(const int* value) {
    if (!Expect(value != nullptr, "a value to double"))
        return -1;
    return *value * 2;
}

TEST(PreconditionTest, KeptPreconditionIsSilent) {
    LogCapture capture;
    int five = 5;
    EXPECT_EQ(Doubled(&five), 10);
    EXPECT_TRUE(capture.entries().empty());
}

TEST(PreconditionTest, BrokenPreconditionNamesItsPlaceInTheCode) {
    if constexpr (kFatalPreconditions) {
        // The threadsafe style runs the test binary afresh for the dying child instead of only
        // forking, so threads already running in the parent cannot upset it.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(Doubled(nullptr), "Precondition failed: a value to double \\(tests/engine/base/"
                                       "precondition_test.cpp:[0-9]+, .*Doubled");
    } else {
        LogCapture capture;
        EXPECT_EQ(Doubled(nullptr), -1);
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(
            capture.Contains("Precondition failed: a value to double (tests/engine/base/precondition_test.cpp:"));
    }
}

} // namespace
} // namespace engine
