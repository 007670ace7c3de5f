/*
 * Turns a tap into a change of picture and then into the button's actions. OnTap picks plain
 * toggling or radio behaviour, UpdateToggleState swaps the sprite, and RunClickEvent calls the
 * wired operations through the type registry before the code listeners. Init must run first, as it
 * stores the picture to return to.
 */
#include "game/catalogue/buttons/IOButton.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "game/catalogue/buttons/IEButtonGroup.h"

namespace wobo {

void IOButton::Init() {
    if (!spriteRenderer)
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        offState = renderer->sprite();
}

bool IOButton::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    if (buttonGroup) {
        // A radio button that is on stays on, and a second tap does nothing.
        if (isOn)
            return true;
        // The group switches off its last button here, so this comes before switching on: if that
        // last button is this one, the reverse order would leave it off.
        OnButtonClicked(this);
        UpdateToggleState(true);
    } else {
        UpdateToggleState(!isOn);
    }
    RunClickEvent();
    return true;
}

void IOButton::UpdateToggleState(bool value) {
    isOn = value;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->SetSprite(isOn ? engine::ResolveSprite(onState) : offState);
}

void IOButton::RunClickEvent() {
    engine::Ref<IOButton> self(this);
    // Works on a copy, because an action may change the list or destroy the button.
    const std::vector<engine::ClickBinding> bindings = onClickEvent;
    for (const engine::ClickBinding& binding : bindings) {
        engine::GameObject* target = binding.target.Get();
        engine::Component* found = nullptr;
        if (target && !target->IsDestroyed())
            for (const auto& c : target->components())
                if (!c->IsDestroyed() && engine::TypeRegistry::Instance().HasOperation(*c, binding.operation)) {
                    // The first live component offering the operation wins.
                    found = c.get();
                    break;
                }
        if (found)
            engine::TypeRegistry::Instance().Call(*found, binding.operation, binding.argument);
        else
            engine::Log::Warning("IOButton: " + gameObject()->name() + " has an action \"" + binding.operation +
                                 "\" that nothing it names can run; skipped");
        // An action has destroyed this button, so no member may be touched any more.
        if (!self)
            return;
    }
    onClick();
}

} // namespace wobo
