#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The console log. Messages go to the installed sink (stderr by default).
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns the previous sink; nullptr restores stderr.
    static LogSink* SetSink(LogSink* sink);
    // Below this level nothing is written (the headless demo keeps info quiet).
    static void SetMinimumLevel(LogLevel level);
};

// What a caught exception says, for a log line; also for exceptions that are no std::exception.
std::string ExceptionText(const std::exception_ptr& error);

// Records every message while it lives; tests look for the lines they expect.
class LogCapture : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    LogSink* previous_ = nullptr;
    bool echo_ = false;
};

} // namespace engine
