/*
 * Tracks pressing and hovering on a control and shows them as a tint on its target graphic. The
 * pointer handlers and the enable and disable hooks change the two flags, then call UpdateVisual,
 * which picks one of three colours. LateUpdate repeats that choice, so a direct write to
 * interactable or to a colour field shows without a setter.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The press and hover flags are left out, so a copy starts released even when its source is held
// down.
Selectable::Selectable(const Selectable& other)
    : Component(other), IPointerDownHandler(other), IPointerUpHandler(other), IPointerEnterHandler(other),
      IPointerExitHandler(other), interactable(other.interactable), targetGraphic(other.targetGraphic),
      normalColor(other.normalColor), pressedColor(other.pressedColor), disabledColor(other.disabledColor) {}

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    UpdateVisual();
}

void Selectable::LateUpdate() {
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsDestroyed();
}

RectTransform* Selectable::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get())
        return g;
    return gameObject() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateVisual() {
    Graphic* g = graphic();
    if (!g)
        return;
    // Disabled wins over pressed. The pressed colour needs both flags, so sliding off while held
    // shows the normal colour and sliding back shows the pressed one again.
    if (!IsInteractable())
        g->transitionTint = disabledColor;
    else if (pressed_ && hovered_)
        g->transitionTint = pressedColor;
    else
        g->transitionTint = normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    hovered_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    UpdateVisual();
}

} // namespace engine
