#include "game/GameTypes.h"

#include "game/core/assets/AssetTypes.h"
#include "game/core/audio/AudioGameTypes.h"
#include "game/core/util/UtilTypes.h"

namespace wobo {

void RegisterGameTypes() {
    RegisterUtilTypes();
    RegisterAssetTypes();
    RegisterAudioGameTypes();
}

} // namespace wobo
