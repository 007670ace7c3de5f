/*
 * Checks, completes and opens the promotion's store links. A caller appends a referrer with
 * WithReferrer and passes the result to OpenStoreLink, which refuses anything IsWebLink rejects,
 * asks the parental gate and opens the address only on a yes. The gate's answer comes through a
 * callback: from the test answerer if one is set, otherwise from the plug-in's dialog.
 */
#include "game/services/promotion/PromotionLinks.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/browser/UrlOpener.h"

#include <cctype>

namespace wobo::PromotionLinks {

namespace {

// The prefix must be given in lower case, since only the text is lowered. The cast matters:
// std::tolower is undefined for the negative values a plain char can hold.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// What may stand in an address unencoded: the unreserved and reserved characters, and '%' of an
// encoding already made.
bool AddressSafe(unsigned char c) {
    if (std::isalnum(c))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case '%':
        return true;
    default:
        return false;
    }
}

GateAnswerer& Answerer() {
    static GateAnswerer answerer;
    return answerer;
}

} // namespace

void SetGateAnswererForTesting(GateAnswerer answerer) {
    engine::Statics::Register(&Answerer(), [] { Answerer() = nullptr; });
    Answerer() = std::move(answerer);
}

bool IsWebLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return false;
    // No control characters or blanks: the address is handed on whole to whoever opens it.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

std::string EncodeForAddress(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // A byte that may not stand becomes '%' and two hex digits, high half first: a blank,
        // 0x20, gives "%20". An existing "%3D" passes unchanged because '%' counts as allowed, so
        // encoding twice does no harm.
        if (AddressSafe(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string WithReferrer(std::string_view url, std::string_view referrer) {
    // Only the referrer is encoded. A blank inside the url itself stays and makes IsWebLink refuse
    // the whole address.
    return std::string(url) + EncodeForAddress(referrer);
}

void AskParentalGate(std::function<void(bool)> handler) {
    if (Answerer()) {
        Answerer()(std::move(handler));
        return;
    }
    // With no plug-in or no UI the answer is no, given before this call returns, so callers must
    // cope with a handler that runs at once.
    PluginManager* plugin = PluginManager::Instance();
    if (!plugin || !plugin->UI) {
        engine::Log::Warning("Cross-promotion: no parental gate to ask; the link stays closed");
        if (handler)
            handler(false);
        return;
    }
    plugin->UI->ShowParentalDialog(std::move(handler), false);
}

bool OpenStoreLink(const std::string& url) {
    if (!IsWebLink(url)) {
        engine::Log::Warning("Cross-promotion: \"" + url + "\" is not an http(s) address; it is not opened");
        return false;
    }
    // The lambda holds its own copy of the url, as the answer may come after the caller's string
    // is gone. The true returned below means that the gate was asked, not that the link was
    // opened.
    AskParentalGate([url](bool passed) {
        if (passed)
            sdk::UrlOpener::Open(url);
        else
            engine::Log::Info("Cross-promotion: the parental gate kept \"" + url + "\" closed");
    });
    return true;
}

} // namespace wobo::PromotionLinks
