#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/assets/AssetTypes.h"
#include "game/core/audio/AudioGameTypes.h"
#include "game/core/util/UtilTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/services/ServiceTypes.h"

namespace wobo {

void RegisterGameTypes() {
    RegisterUtilTypes();
    RegisterAssetTypes();
    RegisterAudioGameTypes();
    RegisterCoreTypes();
    RegisterServiceTypes();
    RegisterFrontendTypes();
}

} // namespace wobo
