#pragma once

#include "engine/object/Ref.h"
#include "game/world/objects/IObject.h"

#include <vector>

#include <functional>

namespace wobo {

// A piece of furniture made of entities of its own (surfaces, chairs, beds, doors): in build mode it is
// dragged as one object; in play mode it stands still and each of its entities answers for itself.
class IOWrapper : public IObject {
public:
    // Shelves and table tops take it only when set.
    bool handleByTable = false;
    // It cannot be moved in build mode either.
    bool staticInCreator = false;
    std::vector<engine::Ref<IEntity>> entities;
    bool isPlayMode = false;

    IOWrapper() = default;
    IOWrapper(const IOWrapper& other)
        : IObject(other), handleByTable(other.handleByTable), staticInCreator(other.staticInCreator) {}

    // Parts of a kind a higher layer makes (doors) that stay interactive in build mode, as surfaces do.
    static void AddBuildModePart(std::function<bool(IEntity*)> isPart);

    void Init() override;
    void InitInCreateMode() override;
    void InitInPlayMode() override;
    void OnRegistered() override;
    virtual void InitIEntityForCreateMode(IEntity* entity);
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    void OnMoved(engine::Vector2 moveVector) override;
    void OnReleased() override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "children"; }

protected:
    // While dragged, the build palette steps aside once the group reaches where it stood.
    void HidePaletteWhenReached(float nextRight);
    bool Declines() const { return isPlayMode || staticInCreator; }
};

} // namespace wobo
