/*
 * Checks where log messages go: to the installed sink if there is one, otherwise to stderr with a
 * level prefix. The sink and the minimum level are global, so the fixture clears the sink first
 * and puts both back at the end. LogCapture installs itself as the sink for its lifetime and then
 * restores the one before it, so captures have to end in reverse order.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct RecordingSink : LogSink {
    std::vector<std::string> lines;
    // The view does not own its text, so the message is copied into a string.
    void Write(LogLevel, std::string_view message) override { lines.emplace_back(message); }
};

// Leaves the global log as the tests found it: no sink, info and up.
class LogTest : public ::testing::Test {
protected:
    // SetSink hands back the sink it replaces, which TearDown needs to restore it.
    void SetUp() override { previous_ = Log::SetSink(nullptr); }
    void TearDown() override {
        Log::SetSink(previous_);
        Log::SetMinimumLevel(LogLevel::Info);
    }

private:
    LogSink* previous_ = nullptr;
};

TEST_F(LogTest, CaptureRecordsLevelsAndMessages) {
    LogCapture capture;
    Log::Info("loaded scene Intro");
    Log::Warning("missing sprite hero_idle");
    Log::Error("save file corrupt");
    // Write with an explicit level counts the same as the named helper, so the warnings come to 2.
    Log::Write(LogLevel::Warning, "second warning");

    ASSERT_EQ(capture.entries().size(), 4u);
    EXPECT_EQ(capture.entries()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.entries()[0].message, "loaded scene Intro");
    EXPECT_EQ(capture.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);

    EXPECT_TRUE(capture.Contains("hero_idle"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "hero_idle"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "hero_idle"));
    EXPECT_FALSE(capture.Contains("villain"));

    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_FALSE(capture.Contains("hero_idle"));
}

TEST_F(LogTest, CaptureRecordsEvenBelowMinimumLevel) {
    // The minimum level filters stderr output, not what a sink receives.
    Log::SetMinimumLevel(LogLevel::Error);
    LogCapture capture;
    Log::Info("quiet info");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "quiet info"));
}

TEST_F(LogTest, NestedCapturesRestorePreviousSink) {
    // Declared before the captures so that it outlives them; the last line uninstalls it before it
    // goes out of scope.
    RecordingSink base;
    EXPECT_EQ(Log::SetSink(&base), nullptr);
    {
        LogCapture outer;
        Log::Info("a");
        {
            LogCapture inner;
            // The inner capture takes the message and does not pass it on to the outer one.
            Log::Info("b");
            EXPECT_TRUE(inner.Contains("b"));
            EXPECT_FALSE(inner.Contains("a"));
        }
        Log::Info("c");
        EXPECT_TRUE(outer.Contains("a"));
        EXPECT_FALSE(outer.Contains("b"));
        EXPECT_TRUE(outer.Contains("c"));
    }
    Log::Info("d");
    // Messages a to c went to the captures, so d is the first to reach this sink.
    EXPECT_EQ(base.lines, std::vector<std::string>{"d"});
    EXPECT_EQ(Log::SetSink(nullptr), &base);
}

TEST_F(LogTest, StderrGetsPrefixAndHonoursMinimumLevel) {
    ::testing::internal::CaptureStderr();
    Log::Info("first");
    // The threshold is inclusive: warnings still pass, info does not.
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("second");
    Log::Error("third");
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[info] first\n[warning] second\n[error] third\n");
}

TEST_F(LogTest, EchoingCaptureAlsoWritesStderr) {
    ::testing::internal::CaptureStderr();
    {
        // Without the echo argument a capture keeps the message off stderr.
        LogCapture quiet;
        Log::Warning("not echoed");
    }
    {
        LogCapture echo(true);
        Log::Warning("echoed");
        EXPECT_TRUE(echo.Contains("echoed"));
    }
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[warning] echoed\n");
}

} // namespace
} // namespace engine
