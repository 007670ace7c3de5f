/*
 * Gives the UI enums their text and declares the function that registers the UI types. Each
 * EnumNames specialisation sets a flag and returns a compile-time table pairing values with names,
 * for template code that handles enums as text. A specialisation must be declared before the first
 * use that would instantiate EnumNames for its enum, so code that handles these enums has to
 * include this header ahead of that use.
 */
#pragma once

#include "engine/object/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RecyclableList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiImage.h"

#include <array>
#include <utility>

namespace engine {

// Describes the UI components and their editor-set fields to the type registry: Canvas,
// CanvasScaler, RectTransform, Image (UiImage), RawImage, Text, Button, Toggle, ToggleGroup, Slider,
// ScrollRect, RecyclableList, the layout groups, EventTrigger, SafeArea and RectMask2D.
void RegisterUiTypes();

// The strings are written out by hand, so renaming an enumerator leaves its text as it was, and
// text stored earlier still matches.
template <> struct EnumNames<CanvasRenderMode> {
    static constexpr bool defined = true;
    // The count is part of the return type and must match the list: one entry too many fails to
    // compile, one too few leaves a last pair with value zero and a null name.
    static constexpr std::array<std::pair<CanvasRenderMode, const char*>, 2> names() {
        // The three opening braces are for the std::array, the plain array inside it and the first
        // pair.
        return {{{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                 {CanvasRenderMode::WorldSpace, "WorldSpace"}}};
    }
};
template <> struct EnumNames<CanvasScaleMode> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<CanvasScaleMode, const char*>, 2> names() {
        return {{{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                 {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
    }
};
// Four entries for the four values of ImageType; a value added there needs an entry here and a
// count of 5.
template <> struct EnumNames<ImageType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<ImageType, const char*>, 4> names() {
        return {{{ImageType::Simple, "Simple"},
                 {ImageType::Sliced, "Sliced"},
                 {ImageType::Tiled, "Tiled"},
                 {ImageType::Filled, "Filled"}}};
    }
};
// Radial360 keeps a name of its own although it is drawn as a horizontal fill, so the two stay
// distinct as text.
template <> struct EnumNames<FillMethod> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<FillMethod, const char*>, 3> names() {
        return {{{FillMethod::Horizontal, "Horizontal"},
                 {FillMethod::Vertical, "Vertical"},
                 {FillMethod::Radial360, "Radial360"}}};
    }
};
// Nine entries, three rows of three columns: upper to lower, and left to right within a row.
template <> struct EnumNames<TextAnchor> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<TextAnchor, const char*>, 9> names() {
        return {{{TextAnchor::UpperLeft, "UpperLeft"},
                 {TextAnchor::UpperCenter, "UpperCenter"},
                 {TextAnchor::UpperRight, "UpperRight"},
                 {TextAnchor::MiddleLeft, "MiddleLeft"},
                 {TextAnchor::MiddleCenter, "MiddleCenter"},
                 {TextAnchor::MiddleRight, "MiddleRight"},
                 {TextAnchor::LowerLeft, "LowerLeft"},
                 {TextAnchor::LowerCenter, "LowerCenter"},
                 {TextAnchor::LowerRight, "LowerRight"}}};
    }
};
template <> struct EnumNames<ScrollMovement> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<ScrollMovement, const char*>, 3> names() {
        return {{{ScrollMovement::Unrestricted, "Unrestricted"},
                 {ScrollMovement::Elastic, "Elastic"},
                 {ScrollMovement::Clamped, "Clamped"}}};
    }
};
template <> struct EnumNames<SliderDirection> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<SliderDirection, const char*>, 4> names() {
        return {{{SliderDirection::LeftToRight, "LeftToRight"},
                 {SliderDirection::RightToLeft, "RightToLeft"},
                 {SliderDirection::BottomToTop, "BottomToTop"},
                 {SliderDirection::TopToBottom, "TopToBottom"}}};
    }
};
template <> struct EnumNames<GridConstraint> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<GridConstraint, const char*>, 3> names() {
        return {{{GridConstraint::Flexible, "Flexible"},
                 {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                 {GridConstraint::FixedRowCount, "FixedRowCount"}}};
    }
};
// Each pair carries its value, so the order of the entries need not follow the numbering of the
// enum.
template <> struct EnumNames<ListDirection> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<ListDirection, const char*>, 2> names() {
        return {{{ListDirection::Vertical, "Vertical"}, {ListDirection::Horizontal, "Horizontal"}}};
    }
};

} // namespace engine
