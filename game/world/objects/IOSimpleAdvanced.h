#pragma once

#include "game/world/objects/IOSimple.h"

#include <vector>

namespace wobo {

// A simple object made of entities of its own (drawers, shelves) that it saves by position.
class IOSimpleAdvanced : public IOSimple {
public:
    std::vector<engine::Ref<IEntity>> iEntityChildren;
    bool isHandleByTable = false;

    IOSimpleAdvanced() = default;
    // The children are references into the object's own tree; the copy's point at its own copies.
    IOSimpleAdvanced(const IOSimpleAdvanced& other)
        : IOSimple(other), iEntityChildren(other.iEntityChildren), isHandleByTable(other.isHandleByTable) {}

    void Init() override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "children"; }
};

} // namespace wobo
