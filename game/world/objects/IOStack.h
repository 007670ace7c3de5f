#pragma once

#include "game/world/objects/IOSimple.h"
#include "game/world/objects/StackCategory.h"

namespace wobo {

// A simple object that others of its category stack on: a chain, each holding the one on it.
class IOStack : public IOSimple {
public:
    float stackLine = 0.0f;
    wobo::StackCategory stackCategory = wobo::StackCategory::None;
    engine::Ref<IOStack> stackedChild;
    // The saved "stacked child" whose template could not be found, written back unchanged.
    engine::Json unresolvedStackedChild;
    bool IsStacked = false;

    IOStack() = default;
    IOStack(const IOStack& other) : IOSimple(other), stackLine(other.stackLine), stackCategory(other.stackCategory) {}

    bool IsChildStackPresent() const { return static_cast<bool>(stackedChild); }

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool CatchesWhatFallsOnIt() const override { return true; }
    void OnChildRemoved(IEntity* child) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "stacked child"; }
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;
};

} // namespace wobo
