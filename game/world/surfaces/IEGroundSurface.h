#pragma once

#include "engine/base/Vector3.h"
#include "game/world/objects/IEntity.h"

#include <vector>

namespace wobo {

// A plain surface: what it takes rests on its top, as its child.
class IEGroundSurface : public IEntity {
public:
    static constexpr float kStagger = 0.0001f;

    float localY = 0.0f;
    float localZ = 0.0f;
    bool handleCharacter = false;

    bool HandleCharacter() const { return handleCharacter; }

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    virtual bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 raycastPoint);
    // {"name", "children": [the node of every active object directly on it]}.
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "children"; }
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;

protected:
    // Saved children whose template could not be found: written back unchanged.
    std::vector<engine::Json> unresolvedChildren;

    // Each earlier child a little further back than the next, the last at localZ; set afresh on
    // every take, so it never drifts.
    void StaggerChildren();
};

} // namespace wobo
