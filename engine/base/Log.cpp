/*
 * Sends each message to the one installed sink or, with none installed, to stderr. A LogCapture
 * installs itself when built and puts the previous sink back when destroyed, so nested captures
 * must end in reverse order of creation.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogSink* gSink = nullptr;
LogLevel gMinimum = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    default:
        return "[error] ";
    }
}

void WriteStderr(LogLevel level, std::string_view message) {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // The minimum level applies to stderr alone; a sink also receives the messages below it.
    if (gSink) {
        gSink->Write(level, message);
        return;
    }
    if (level >= gMinimum)
        WriteStderr(level, message);
}

// The sink is borrowed, never deleted here, so it must stay alive while installed.
LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = gSink;
    gSink = sink;
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    gMinimum = level;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = Log::SetSink(this);
}

LogCapture::~LogCapture() {
    Log::SetSink(previous_);
}

void LogCapture::Write(LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
    // The echo goes straight to stderr, past both the minimum level and the previous sink.
    if (echo_)
        WriteStderr(level, message);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        n += e.level == level ? 1 : 0;
    return n;
}

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the stored exception; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

} // namespace engine
