#pragma once

namespace engine {

class RectTransform;

// Settles a layout now instead of at the end of the frame.
class LayoutRebuilder {
public:
    // Runs every layout group below rect (rect's own included), outermost first, then places
    // every rect below it.
    static void ForceRebuild(RectTransform* rect);
};

} // namespace engine
