/*
 * Derives the device language from the process environment: Get picks the locale variable that
 * counts, and FromLocale reduces it to a language code and looks up the English name.
 */
#include "game/services/localization/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace wobo {

std::string SystemLanguage::Get() {
    // The same precedence as the C library gives messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return FromLocale(value);
    return FromLocale("");
}

std::string SystemLanguage::FromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
        {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},
        {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"hi", "Hindi"},
    };
    std::string code;
    // Takes the leading letters only, in lower case, so region and encoding drop away:
    // "pt_BR.UTF-8" becomes "pt" and "C.UTF-8" becomes "c". The whole run of letters must match,
    // so "fil" is not mistaken for "fi".
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix")
        return "English";
    auto it = names.find(code);
    // A code outside the list gives "Unknown" and not English, which leaves the choice of a
    // fallback to the caller.
    return it == names.end() ? kUnknown : it->second;
}

} // namespace wobo
