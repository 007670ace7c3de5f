#pragma once

#include "engine/base/Json.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Component;
}

namespace wobo {

// A frame-stepped read of one save file, made by StorageManager::Read and used once:
//
//   auto op = StorageManager::Read("SystemTabs.json", "{}");
//   co_await op->Read();
//   Use(*op->data);
//
// A file that is there completes in the routine's first step, so waiting on it costs no frame.
class ReadOperation : public std::enable_shared_from_this<ReadOperation> {
public:
    using Action = std::function<void(const std::optional<std::string>&)>;

    // Relative to the storage root.
    std::string file;
    // The default until the read finds something, then the text read.
    std::optional<std::string> data;
    // The text read, as the reader parsed it to check it; nothing while data is the default. A caller
    // that wants the document takes it from here instead of parsing data again.
    std::optional<engine::Json> document;
    bool isComplete = false;

    engine::Routine Read();
    // Runs once the read has finished, with data.
    std::shared_ptr<ReadOperation> OnComplete(Action action);
    // Runs Read() as a routine of host, which keeps this operation alive until it ends.
    std::shared_ptr<ReadOperation> Start(engine::Component& host);

private:
    friend class StorageManager;
    ReadOperation(std::string file, std::optional<std::string> defaultData);

    static engine::Routine RunKeepingAlive(std::shared_ptr<ReadOperation> operation);
    // Packaged copies reachable only by address; this platform has no such packaging yet.
    engine::Routine ReadFromAddress(std::string address);
    void Complete();

    Action _action;
};

} // namespace wobo
