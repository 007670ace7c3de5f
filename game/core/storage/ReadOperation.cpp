/*
 * Reads one save file as a routine and hands the result over in data, document and an optional
 * callback. Read tries the stored file or text resource first, then a packaged copy, and otherwise
 * leaves the default in place. Its branches all end in Complete, which runs the callback, so
 * OnComplete must be called before the read finishes.
 */
#include "game/core/storage/ReadOperation.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/object/Component.h"
#include "game/core/storage/StorageManager.h"

namespace wobo {

ReadOperation::ReadOperation(std::string file, std::optional<std::string> defaultData)
    : file(std::move(file)), data(std::move(defaultData)) {}

engine::Routine ReadOperation::Read() {
    std::optional<std::string> stored = StorageManager::StoredPath(file, "read");
    engine::FileSystem* files = StorageManager::Files();
    if (!stored || !files) {
        Complete();
        co_return;
    }
    if (std::optional<StorageManager::StoredJson> read = StorageManager::ReadJsonNow(file)) {
        data = std::move(read->text);
        document = std::move(read->document);
        Complete();
        co_return;
    }
    // A stored file that gave nothing was unreadable (and said so); a packaged copy must not stand in
    // for what the player saved.
    if (files->Exists(*stored)) {
        Complete();
        co_return;
    }
    std::optional<std::string> packaged = StorageManager::PackagedPath(file);
    if (packaged && packaged->find("://") != std::string::npos) {
        co_await ReadFromAddress(*packaged);
        Complete();
        co_return;
    }
    // Read as not stored, so a broken packaged file is not marked to be kept aside.
    if (packaged && files->Exists(*packaged))
        if (std::optional<StorageManager::StoredJson> read = StorageManager::ReadJsonFile(*packaged, false)) {
            data = std::move(read->text);
            document = std::move(read->document);
        }
    Complete();
}

engine::Routine ReadOperation::ReadFromAddress(std::string address) {
    engine::Log::Warning("Web requests are not available here, so " + file + " keeps its default instead of " +
                         address);
    co_return;
}

void ReadOperation::Complete() {
    // Set before the callback, which can therefore already see the operation as complete.
    isComplete = true;
    if (_action)
        _action(data);
}

std::shared_ptr<ReadOperation> ReadOperation::OnComplete(Action action) {
    _action = std::move(action);
    return shared_from_this();
}

std::shared_ptr<ReadOperation> ReadOperation::Start(engine::Component& host) {
    host.StartRoutine(RunKeepingAlive(shared_from_this()));
    return shared_from_this();
}

// The pointer is held by value in this routine's frame, so the operation outlives its own Read
// even when the caller drops it.
engine::Routine ReadOperation::RunKeepingAlive(std::shared_ptr<ReadOperation> operation) {
    co_await operation->Read();
}

} // namespace wobo
