/*
 * Describes the render components to the type registry, so that they and their settings can be
 * reached by name. Each chain ties one type name to a C++ type and then keys to pointers to its
 * members. It has to run before anything looks these types up in the registry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleFieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// The strings are what users of the registry depend on: a C++ member can be renamed freely while
// its key stays, but a changed key no longer answers to the old name.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags);
    // Holds what the drawables below share. The key "material" is bound to materialName, so it
    // sets the name and not a material object.
    registry.Register<Drawable2D>("Drawable2D")
        .Field("sortingLayerName", &Drawable2D::sortingLayerName)
        .Field("sortingOrder", &Drawable2D::sortingOrder)
        .Field("maskInteraction", &Drawable2D::maskInteraction)
        .Field("material", &Drawable2D::materialName);
    // Base brings in the sorting, mask and material keys, which is why they are not repeated here.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Base<Drawable2D>()
        .Field("sprite", &SpriteRenderer::spriteAsset)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
    // Only settings are listed; the live particles, the clock and the play flags stay out of the
    // registry. Setting "sprite" changes just the asset reference, and ParticleSystem::sprite()
    // notices the new guid on its next call. colorOverLifetime is a struct, whose JSON form comes
    // from ParticleFieldTraits.h.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Base<Drawable2D>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sprite", &ParticleSystem::spriteAsset);
    // Uses the same two sorting keys as Drawable2D but binds them to its own members, with no
    // Base, so a key added there does not appear here.
    registry.Register<SortingGroup>("SortingGroup")
        .Field("sortingLayerName", &SortingGroup::sortingLayerName)
        .Field("sortingOrder", &SortingGroup::sortingOrder);
    registry.Register<SpriteMask>("SpriteMask")
        .Field("sprite", &SpriteMask::spriteAsset)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff);
    registry.Register<Light2D>("Light2D")
        .Field("lightType", &Light2D::lightType)
        .Field("color", &Light2D::color)
        .Field("intensity", &Light2D::intensity);
}

} // namespace engine
