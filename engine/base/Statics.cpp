/*
 * Keeps a process-wide list of reset callbacks, one per key, and runs them in the order in which
 * the keys were first registered.
 */
#include "engine/base/Statics.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
    const void* key;
    std::function<void()> reset;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void Statics::Register(const void* key, std::function<void()> reset) {
    for (auto& e : Entries()) {
        if (e.key == key) {
            e.reset = std::move(reset);
            return;
        }
    }
    Entries().push_back({key, std::move(reset)});
}

void Statics::RunResets() {
    // A reset may register again; take the list first.
    std::vector<Entry> entries = std::move(Entries());
    // A moved-from vector has unspecified contents; entries added during the resets wait for the
    // next run.
    Entries().clear();
    for (auto& e : entries)
        if (e.reset)
            e.reset();
}

} // namespace engine
