#pragma once

#include "engine/object/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

// Places the active rect-transform children of its object inside its rect, less the padding.
// Runs in LateUpdate, in every canvas pass, and on LayoutRebuilder::ForceRebuild, so a layout is
// settled by the end of the frame it first appears in. Children are pinned to the top-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    virtual void SetLayout() = 0;

    void Awake() override;
    void LateUpdate() override { SetLayout(); }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    std::vector<RectTransform*> LayoutChildren() const;
    // Puts child at x from the left and y down from the top of this rect, w by h.
    void PlaceChild(RectTransform* child, float x, float yFromTop, float w, float h) const;
};

} // namespace engine
