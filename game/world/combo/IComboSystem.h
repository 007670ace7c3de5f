#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace wobo {

class IEntity;
class IObject;
class InteractiveSystem;

// One recipe: two ingredient templates and the template of the dish that replaces them.
struct IComboSetup {
    engine::AssetRef interactee;
    engine::AssetRef interactor;
    engine::AssetRef preparedObj;
};

// The room's recipes. An object dropped on another is asked here when nothing under it took it: a
// matching pair is replaced by the prepared dish and both ingredients go to the hidden trash.
class IComboSystem : public engine::Component {
public:
    std::vector<IComboSetup> combinations;

    void Init(InteractiveSystem* room);
    InteractiveSystem* ISystem() const;

    // True when a recipe fired (both ingredients consumed); false leaves both untouched.
    virtual bool HandleCombination(IObject* interactee, IEntity* interactor);

    // The template GUID an ingredient slot stands for: the template's own prefabGuid, else the reference.
    static std::string TemplateGuidOf(const engine::AssetRef& slot);

protected:
    engine::Ref<InteractiveSystem> iSystem;
};

} // namespace wobo

// A recipe as {"interactee": GUID, "interactor": GUID, "preparedObj": GUID}.
template <> struct engine::FieldTraits<wobo::IComboSetup> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::IComboSetup& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object {\"interactee\", \"interactor\", \"preparedObj\"}";
            return false;
        }
        wobo::IComboSetup read;
        if (!ReadMember(j, "interactee", read.interactee, ctx, err) ||
            !ReadMember(j, "interactor", read.interactor, ctx, err) ||
            !ReadMember(j, "preparedObj", read.preparedObj, ctx, err))
            return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::IComboSetup& v) {
        return Json{{"interactee", FieldTraits<AssetRef>::Write(v.interactee)},
                    {"interactor", FieldTraits<AssetRef>::Write(v.interactor)},
                    {"preparedObj", FieldTraits<AssetRef>::Write(v.preparedObj)}};
    }
};
