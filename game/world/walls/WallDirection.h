#pragma once

namespace wobo {

// Which way a slanted partition or side wall faces the viewer.
enum class WallDirection { LEFTFACING = 0, RIGHTFACING = 1, FRONTFACING = 2 };

} // namespace wobo
