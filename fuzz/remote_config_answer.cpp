// The remote-configuration client reading the host's answer: fetched, activated, then every key read
// as each type the game asks for.

#include "fuzz/AnswerServer.h"
#include "fuzz/FuzzEngine.h"
#include "sdk/ServicesConfig.h"
#include "sdk/remoteconfig/RemoteConfig.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders;
    static wobo::fuzz::AnswerServer host;
    host.SetBody(wobo::fuzz::AsText(data, size));
    folders.Restart(engine::NetworkReachability::ViaLocalArea);
    sdk::ServicesConfig::Get().Set("host", host.Url());

    sdk::RemoteConfig& client = sdk::RemoteConfig::DefaultInstance();
    client.SetDefaultsAsync({{"flag", false}, {"name", "Default"}, {"count", 3}}, nullptr);
    // Empty until the callback runs, so the loop below can tell no answer yet from a status of any
    // kind, a failed fetch included.
    std::optional<sdk::TaskStatus> fetched;
    client.FetchAsync(0.0, [&](sdk::TaskStatus status) { fetched = status; });
    for (int i = 0; i < 5 && !fetched; ++i)
        folders.Step();
    bool activated = false;
    // Asked for whatever the fetch came to, even when five steps brought no status. The callback's
    // own status and flag are ignored, and the keys are read in either case.
    client.ActivateAsync([&](sdk::TaskStatus, bool) { activated = true; });
    for (int i = 0; i < 3 && !activated; ++i)
        folders.Step();
    // Each key is read as all four types whatever it holds, so a text value also goes through the
    // number and boolean readings.
    for (const std::string& key : client.Keys()) {
        const sdk::ConfigValue value = client.GetValue(key);
        (void)value.StringValue();
        (void)value.BooleanValue();
        (void)value.LongValue();
        (void)value.DoubleValue();
    }
    folders.Stop();
    return 0;
}
