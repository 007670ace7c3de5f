// The scenario runner's script reader: any text gives commands or "FILE:LINE: reason" errors.

#include "app/ScenarioScript.h"
#include "fuzz/FuzzEngine.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wobo::fuzz::InstallQuietLog();
    const wobo::ScenarioScript script = wobo::ScenarioScript::Parse(wobo::fuzz::AsText(data, size), "fuzz.txt");
    size_t total = 0;
    for (const std::string& error : script.errors())
        total += error.size();
    for (const wobo::ScriptCommand& command : script.commands())
        total += command.text.size() + command.expected.size();
    return total == static_cast<size_t>(-1) ? 1 : 0;
}
