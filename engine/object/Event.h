#pragma once

#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

// A multicast event. Handlers run in the order they were added; handlers added while the
// event is raised wait for the next raise, handlers removed while it is raised are skipped.
// A handler added with an owner is dropped once that owner is freed.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) { return AddEntry(std::move(handler), 0, 0, false); }
    EventToken Add(const Object* owner, Handler handler) {
        return AddEntry(std::move(handler), owner->slot(), owner->generation(), true);
    }
    void Remove(EventToken token) {
        for (auto& e : entries_)
            if (e->token == token)
                e->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_)
            e->removed = true;
        Compact();
    }
    int Count() const {
        int n = 0;
        for (auto& e : entries_)
            n += Live(*e) ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (Live(*e))
                e->handler(args...);
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        Handler handler;
        EventToken token;
        uint32_t slot;
        uint32_t generation;
        bool owned;
        bool removed = false;
    };

    static bool Live(const Entry& e) {
        return !e.removed && (!e.owned || Object::FromSlot(e.slot, e.generation) != nullptr);
    }

    EventToken AddEntry(Handler handler, uint32_t slot, uint32_t generation, bool owned) {
        EventToken token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(handler), token, slot, generation, owned}));
        return token;
    }

    void Compact() {
        if (raising_ > 0)
            return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
};

} // namespace engine
