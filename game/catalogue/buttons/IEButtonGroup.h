#pragma once

#include "game/world/objects/IEntity.h"

#include <vector>

namespace wobo {

class IOButton;

// Buttons that act as radio buttons: switching one on switches the one before it off.
class IEButtonGroup : public IEntity {
public:
    std::vector<engine::Ref<IOButton>> buttonsList;
    engine::Ref<IOButton> lastClickedButton;

    IEButtonGroup() = default;
    IEButtonGroup(const IEButtonGroup& other) : IEntity(other), buttonsList(other.buttonsList) {}

    void Init() override;
    void UpdateLastClickedButton(IOButton* button);
};

} // namespace wobo
