#include "game/GameTypes.h"

#include "game/build/BuildTypes.h"
#include "game/catalogue/CatalogueTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/assets/AssetTypes.h"
#include "game/core/audio/AudioGameTypes.h"
#include "game/core/util/UtilTypes.h"
#include "game/creator/CreatorSceneTypes.h"
#include "game/creator/CreatorTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/world/WorldTypes.h"
#include "game/world/room/RoomTypes.h"

namespace wobo {

void RegisterGameTypes() {
    // In layer order, lowest first, so every base is known before the types built on it. Each
    // subsystem also installs here what it hooks into the layers below.
    RegisterUtilTypes();
    RegisterAssetTypes();
    RegisterAudioGameTypes();
    RegisterCoreTypes();
    RegisterWorldTypes();
    RegisterRoomTypes();
    RegisterServiceTypes();
    RegisterCharacterTypes();
    RegisterBuildTypes();
    RegisterCatalogueTypes();
    RegisterCreatorSceneTypes();
    RegisterCreatorTypes();
    RegisterFrontendTypes();
}

} // namespace wobo
