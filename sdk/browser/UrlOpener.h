#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Opens web pages for the game: store pages, the maker's policies. Every address asked for is
// logged; only http and https addresses are taken, and they reach the desktop's browser
// (`xdg-open`, started without a shell with the address as its one argument) only while the
// setting "urlOpener.openInBrowser" is true. It is false in the packaged settings, so tests and
// scripted runs open nothing.
class UrlOpener {
public:
    static constexpr const char* kSettingKey = "urlOpener.openInBrowser";
    // Longer addresses are no page a button of ours leads to.
    static constexpr std::size_t kMaxLength = 4096;

    // Starts a program with its arguments, no shell; true when it started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

    // True when the address was taken (whether or not the browser was asked to show it).
    static bool Open(const std::string& url);
    // An http or https address with a host, no spaces or control characters and of a sane length.
    static bool IsWebAddress(const std::string& url);
    // The addresses taken in this run, in order.
    static const std::vector<std::string>& Opened();

    // Tests: replaces the program starter (null puts the real one back); cleared with the engine.
    static void SetLauncher(Launcher launcher);
};

} // namespace sdk
