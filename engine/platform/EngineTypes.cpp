/*
 * Gathers the registration functions of the engine's modules into one call, which the Engine
 * constructor makes before it loads any bundle.
 */
#include "engine/platform/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterAllEngineTypes() {
    RegisterEngineTypes();
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
}

} // namespace engine
