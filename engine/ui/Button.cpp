/*
 * Runs a button's click: first the bindings in onClickTargets, in order, then the onClick
 * listeners. Each binding is resolved through the TypeRegistry at every click, so a target
 * destroyed since Start is skipped with a warning.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"

namespace engine {

Component* Button::BindingTarget(const ClickBinding& binding) const {
    const std::string who = "Button \"" + gameObject()->name() + "\"";
    if (binding.operation.empty()) {
        Log::Warning(who + ": a click binding names no operation; skipped");
        return nullptr;
    }
    GameObject* target = binding.target.Get();
    if (!target || target->IsDestroyed()) {
        Log::Warning(who + ": the target of click binding \"" + binding.operation + "\" is missing; skipped");
        return nullptr;
    }
    // The first live component with the operation wins; later ones that also have it are not
    // called.
    for (const auto& c : target->components())
        if (!c->IsDestroyed() && TypeRegistry::Instance().HasOperation(*c, binding.operation))
            return c.get();
    Log::Warning(who + ": no component of \"" + target->name() + "\" has the operation \"" + binding.operation +
                 "\"; skipped");
    return nullptr;
}

void Button::Start() {
    // Bad bindings show up as the scene starts, not only when a child finally taps the button.
    for (const ClickBinding& binding : onClickTargets)
        BindingTarget(binding);
}

void Button::Invoke() {
    // A called operation may free this button or edit onClickTargets, hence the reference to
    // itself and the copied list.
    Ref<Button> self(this);
    const std::vector<ClickBinding> bindings = onClickTargets;
    for (const ClickBinding& binding : bindings) {
        if (Component* c = BindingTarget(binding))
            TypeRegistry::Instance().Call(*c, binding.operation, binding.argument);
        // Once the button is gone, onClick must not be touched.
        if (!self)
            return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Only pointer clicks are checked; a direct Invoke also runs on a button that is not
    // interactable.
    if (IsInteractable())
        Invoke();
}

} // namespace engine
