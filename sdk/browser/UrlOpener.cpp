/*
 * Checks web addresses and hands accepted ones to xdg-open, keeping a list of those accepted. Open
 * logs the address, tests it with IsWebAddress, records it, and only then looks at the setting
 * that decides whether a program is started. A launcher set through SetLauncher takes the place of
 * Spawn. The list, the launcher and the child process ids share one static state.
 */
#include "sdk/browser/UrlOpener.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "sdk/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sdk {

namespace {

struct State {
    std::vector<std::string> opened;
    UrlOpener::Launcher launcher;
    std::vector<pid_t> children;
};

State& TheState() {
    static State state;
    engine::Statics::Register(&state, [] {
        TheState().opened.clear();
        TheState().launcher = nullptr;
    });
    return state;
}

// Browsers started by xdg-open may outlive it; its own process is collected once it ends.
void ReapFinished(State& s) {
    // With WNOHANG, waitpid gives 0 while the child still runs, so that id stays. The child's id
    // or -1 both drop the entry, since neither leaves anything to wait for.
    s.children.erase(std::remove_if(s.children.begin(), s.children.end(),
                                    [](pid_t pid) {
                                        int status = 0;
                                        return waitpid(pid, &status, WNOHANG) != 0;
                                    }),
                     s.children.end());
}

bool Spawn(State& s, const std::string& program, const std::vector<std::string>& arguments) {
    ReapFinished(s);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of words, so words must not change or go out of scope
    // before posix_spawnp returns.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    s.children.push_back(pid);
    return true;
}

// Only text is lowered, so prefix has to be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
    if (url.empty() || url.size() > kMaxLength)
        return false;
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::Open(const std::string& url) {
    State& s = TheState();
    // Logged whole only when it is short; a long address is some other thing.
    const std::string shown = url.size() > 300 ? url.substr(0, 300) + "…" : url;
    engine::Log::Info("URL opener: " + shown);
    if (!IsWebAddress(url)) {
        engine::Log::Warning("URL opener: refused, not a web address: " + shown);
        return false;
    }
    // Recorded before the setting is read, so Opened also lists addresses that no browser was
    // asked to show.
    s.opened.push_back(url);
    if (!ServicesConfig::Get().Bool(kSettingKey, false)) {
        engine::Log::Info("URL opener: not shown (\"" + std::string(kSettingKey) + "\" is off)");
        return true;
    }
    const bool started = s.launcher ? s.launcher("xdg-open", {url}) : Spawn(s, "xdg-open", {url});
    if (!started)
        engine::Log::Warning("URL opener: xdg-open could not be started");
    return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
    return TheState().opened;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    TheState().launcher = std::move(launcher);
}

} // namespace sdk
