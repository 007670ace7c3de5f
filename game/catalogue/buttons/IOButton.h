#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Event.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/world/objects/IObject.h"

#include <memory>
#include <vector>

namespace wobo {

class IEButtonGroup;

// A fixed room button that a tap switches between its off and on pictures, running the actions wired to
// it; in a group it is a radio button. Never picked up.
class IOButton : public IObject {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::AssetRef onState;
    std::shared_ptr<engine::Sprite> offState;
    // The actions a template wires to the button, run after every accepted tap.
    std::vector<engine::ClickBinding> onClickEvent;
    // Listeners added in code, run after the wired actions.
    engine::Event<> onClick;
    engine::Ref<IEButtonGroup> buttonGroup;
    bool isOn = false;
    engine::Event<IOButton*> OnButtonClicked;

    IOButton() = default;
    IOButton(const IOButton& other)
        : IObject(other), spriteRenderer(other.spriteRenderer), onState(other.onState), offState(other.offState),
          onClickEvent(other.onClickEvent), buttonGroup(other.buttonGroup) {}

    // Keeps the template's layer: a button is never a drop target.
    void Awake() override {}
    void Init() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    void UpdateToggleState(bool value);

private:
    void RunClickEvent();
};

} // namespace wobo
