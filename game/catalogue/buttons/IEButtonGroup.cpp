#include "game/catalogue/buttons/IEButtonGroup.h"

#include "game/catalogue/buttons/IOButton.h"

namespace wobo {

void IEButtonGroup::Init() {
    for (engine::Ref<IOButton>& ref : buttonsList)
        if (IOButton* button = ref.Get()) {
            button->SetISystem(ISystem());
            // Owned by the group, so a group freed first leaves no handler behind.
            button->OnButtonClicked.Add(this, [this](IOButton* clicked) { UpdateLastClickedButton(clicked); });
        }
}

void IEButtonGroup::UpdateLastClickedButton(IOButton* button) {
    if (IOButton* previous = lastClickedButton.Get())
        previous->UpdateToggleState(false);
    lastClickedButton = button;
}

} // namespace wobo
