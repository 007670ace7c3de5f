#include "game/GameTypes.h"

#include "game/build/BuildTypes.h"
#include "game/catalogue/CatalogueTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/assets/AssetTypes.h"
#include "game/core/audio/AudioGameTypes.h"
#include "game/core/util/UtilTypes.h"
#include "game/creator/CreatorTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/world/WorldTypes.h"

namespace wobo {

void RegisterGameTypes() {
    RegisterUtilTypes();
    RegisterAssetTypes();
    RegisterAudioGameTypes();
    // The object model first: the core's scroller and the catalogue build on its types.
    RegisterWorldTypes();
    RegisterCharacterTypes();
    RegisterBuildTypes();
    RegisterCoreTypes();
    RegisterServiceTypes();
    RegisterFrontendTypes();
    RegisterCatalogueTypes();
    RegisterCreatorTypes();
}

} // namespace wobo
