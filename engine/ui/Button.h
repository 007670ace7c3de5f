#pragma once

#include "engine/object/FieldTraits.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace engine {

// A click bound in a scene file: calls the bindable operation on the first component of target
// that has it, with the argument (none when null).
struct ClickBinding {
    Ref<GameObject> target;
    std::string operation;
    Json argument;
};

// Clicked when a pointer goes down and up on it while it is interactable, or by Invoke().
// A click runs the file's bindings first, then the listeners added in code.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    std::vector<ClickBinding> onClickTargets;

    using Component::Invoke;
    // Runs the bindings and onClick now, interactable or not.
    void Invoke();

    void OnPointerClick(const PointerEventData& data) override;
    void Start() override;

private:
    // The component of the binding's target that has its operation; logs and gives null otherwise.
    Component* BindingTarget(const ClickBinding& binding) const;
};

} // namespace engine
