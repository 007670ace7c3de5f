/*
 * Gives the render enums the names they carry in scene files and declares the call that registers
 * the render components. Each specialization sets defined and returns a constexpr array of value
 * and name pairs, which generic code can search from either side. An enumerator left out of its
 * array has no name here, so a new one needs its own pair.
 */
#pragma once

#include "engine/object/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteSlicing.h"

#include <array>
#include <utility>

namespace engine {

// Describes the render components and their editor-set fields to the type registry:
// Camera, SpriteRenderer, SortingGroup, SpriteMask, ParticleSystem, Light2D.
void RegisterRenderTypes();

// Enumerations by name in scene files.
template <> struct EnumNames<SpriteDrawMode> {
    static constexpr bool defined = true;
    // The size is part of the return type: a pair added without raising it does not compile, and a
    // size raised alone leaves a last pair with a null name.
    static constexpr std::array<std::pair<SpriteDrawMode, const char*>, 3> names() {
        return {
            {{SpriteDrawMode::Simple, "Simple"}, {SpriteDrawMode::Sliced, "Sliced"}, {SpriteDrawMode::Tiled, "Tiled"}}};
    }
};
template <> struct EnumNames<SpriteMaskInteraction> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<SpriteMaskInteraction, const char*>, 3> names() {
        return {{{SpriteMaskInteraction::None, "None"},
                 {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
                 {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"}}};
    }
};
template <> struct EnumNames<CameraClearFlags> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<CameraClearFlags, const char*>, 3> names() {
        return {{{CameraClearFlags::SolidColor, "SolidColor"},
                 {CameraClearFlags::Depth, "Depth"},
                 {CameraClearFlags::Nothing, "Nothing"}}};
    }
};
template <> struct EnumNames<Light2DType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<Light2DType, const char*>, 2> names() {
        return {{{Light2DType::Global, "Global"}, {Light2DType::Point, "Point"}}};
    }
};

} // namespace engine
