#include "game/catalogue/buttons/IOObstructTapInput.h"

namespace wobo {

void IOObstructTapInput::Init() {
    onReleaseFilter.Reset();
    isStatic = true;
    // Nothing is ever dropped onto it.
    if (engine::Collider2D* interactee = InteracteeCollider())
        interactee->SetEnabled(false);
}

} // namespace wobo
