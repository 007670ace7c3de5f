#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

class IEntity;
class IObject;
class IOSimple;
class InteractiveSystem;
class MergerScriptable;
struct MergeItems;

// A merge recorded by name (nothing reads them back).
struct MergeCondition {
    std::string A;
    std::string B;
    std::string C;
    engine::Ref<IOSimple> a;
    engine::Ref<IOSimple> b;
    engine::Ref<IOSimple> c;
};

// The room's merges: two objects whose merge kinds the room's merge table pairs turn into a third.
class MergerSystem : public engine::Component {
public:
    std::vector<MergeCondition> mergeConditions;

    void Init(InteractiveSystem* interactiveSystem);
    InteractiveSystem* ISystem() const;

    // Makes the merged result where the interactor stood and takes both inputs out; null when the two do
    // not merge or the result's template is missing.
    virtual IEntity* OnMergerSystem(IObject* interactee, IEntity* interactor);
    bool CanMerge(IEntity* interactee, IEntity* interactor) const;
    void Merge(std::string a, std::string b, std::string c);

private:
    std::shared_ptr<MergerScriptable> Table() const;
    const MergeItems* Match(IEntity* interactee, IEntity* interactor, std::shared_ptr<MergerScriptable>& table) const;
    // Out of its holder (a hand, a stack) first, so no holder keeps or saves it, then switched off.
    static void TakeOut(IEntity* input);

    engine::Ref<InteractiveSystem> iSystem;
};

} // namespace wobo
