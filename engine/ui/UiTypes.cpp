/*
 * Fills the process-wide type registry with the UI components, tying the name used for a type, a
 * setting or a callable method to the C++ member behind it. One function does it in chained calls,
 * one chain a type, and each type used as a base is registered before the types that name it. The
 * keys are strings apart from the member names, so a member can be renamed freely, while a changed
 * key no longer matches existing scene files. The EnumNames tables in UiTypes.h give the enums
 * their text.
 */
#include "engine/ui/UiTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFieldTraits.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The pointers go to the stored members, so a write through them reaches anchorMin_ and the
    // others directly and runs no setter. The keys drop the trailing underscore, as isOn, group
    // and value do further down.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    registry.Register<SafeArea>("SafeArea")
        .Field("conformX", &SafeArea::conformX)
        .Field("conformY", &SafeArea::conformY);
    // No settings to describe: the entry only makes the type known by name, as for EventTrigger at
    // the end.
    registry.Register<RectMask2D>("RectMask2D");

    // The key "material" stands for materialName. These three settings are described once here,
    // and Image, RawImage and Text take them through Base.
    registry.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::materialName);
    // The key "sprite" holds the asset reference, not the loaded sprite: sprite_ and resolvedGuid_
    // are run-time state and stay out of the description.
    registry.Register<UiImage>("Image")
        .Base<Graphic>()
        .Field("sprite", &UiImage::spriteAsset)
        .Field("type", &UiImage::type)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier)
        .Operation("SetNativeSize", &UiImage::SetNativeSize);
    registry.Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::textureAsset)
        .Field("uvRect", &RawImage::uvRect);
    registry.Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold);

    // Not based on Graphic: a control has no "color" key and points at the graphic it works with
    // through targetGraphic.
    registry.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
    // The cast picks the Invoke that takes no arguments; a bare &Button::Invoke would leave the
    // choice open between overloads.
    registry.Register<Button>("Button")
        .Base<Selectable>()
        .Field("onClickTargets", &Button::onClickTargets)
        .Operation("Invoke", static_cast<void (Button::*)()>(&Button::Invoke));
    registry.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("graphic", &Toggle::graphic)
        .Operation("SetIsOn", &Toggle::SetIsOn);
    registry.Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    // The field "value" is value_ itself, while the operation calls SetValue, so writing the field
    // bypasses whatever that method does besides storing.
    registry.Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Operation("SetValue", &Slider::SetValue);

    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // Base brings in the ScrollRect settings, so a list carries horizontal and vertical as well as
    // its own direction.
    registry.Register<RecyclableList>("RecyclableList")
        .Base<ScrollRect>()
        .Field("prototypeCell", &RecyclableList::prototypeCell)
        .Field("direction", &RecyclableList::direction)
        .Field("spacing", &RecyclableList::spacing)
        .Field("padding", &RecyclableList::padding)
        .Operation("ReloadData", &RecyclableList::ReloadData);

    registry.Register<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    // Holds what rows and columns share, so the two types after it add only their names: a
    // HorizontalLayoutGroup has five settings from here and two from LayoutGroup, seven in all.
    registry.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    // Based on LayoutGroup directly, so its spacing is a separate member from the one rows and
    // columns use.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    registry.Register<EventTrigger>("EventTrigger");
}

} // namespace engine
