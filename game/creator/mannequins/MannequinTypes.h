#pragma once

namespace wobo {

// IMannequin and every kind of mannequin, with the renderers their templates set.
void RegisterMannequinTypes();

} // namespace wobo
