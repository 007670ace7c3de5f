#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, spacing apart, in sibling order (left to right, top to bottom).
// Along the row a controlled size shares the room equally; across it a controlled size fills the
// room. Sizes not controlled stay the children's own; force-expand then spreads the children over
// the room, each placed in its share by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    bool vertical_;
};

} // namespace engine
