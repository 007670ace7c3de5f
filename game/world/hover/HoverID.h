/*
 * Gives the engine's enum reader and writer a compile-time list that pairs each hover kind with
 * its text. The field traits for the hover table read and write their ids through FieldTraits for
 * this enum, so these strings are part of the content format.
 */
#pragma once

// The hover kinds (ID::HoverID) read and written by their names in content files.

#include "engine/object/FieldTraits.h"
#include "game/world/room/ID.h"

#include <array>
#include <utility>

// This specialization must be visible before anything instantiates EnumNames for HoverID, so code
// that reads or writes the enum should include this header.
template <> struct engine::EnumNames<wobo::HoverID> {
    static constexpr bool defined = true;
    // The size is written by hand and must grow with the list. One initialiser too many fails to
    // compile, but one too few compiles and leaves a last pair with a null name.
    static constexpr std::array<std::pair<wobo::HoverID, const char*>, 31> names() {
        using wobo::HoverID;
        // Changing a string makes content files that use the old one unreadable under that name.
        return {{{HoverID::Default, "Default"},
                 {HoverID::Scissor, "Scissor"},
                 {HoverID::CharacterHair, "CharacterHair"},
                 {HoverID::CharacterMouth, "CharacterMouth"},
                 {HoverID::CharacterBody, "CharacterBody"},
                 {HoverID::Grass, "Grass"},
                 {HoverID::HairSpray, "HairSpray"},
                 {HoverID::Shovel, "Shovel"},
                 {HoverID::Dug, "Dug"},
                 {HoverID::HairDryer, "HairDryer"},
                 {HoverID::Sculpture, "Sculpture"},
                 {HoverID::Knife, "Knife"},
                 {HoverID::Eatable, "Eatable"},
                 {HoverID::ToothBrush, "ToothBrush"},
                 {HoverID::Soap, "Soap"},
                 {HoverID::MakeUpBrush, "MakeUpBrush"},
                 {HoverID::LipStick, "LipStick"},
                 {HoverID::Perfume, "Perfume"},
                 {HoverID::LiquidBottle, "LiquidBottle"},
                 {HoverID::GrassCutter, "GrassCutter"},
                 {HoverID::HairBrush, "HairBrush"},
                 {HoverID::Mic, "Mic"},
                 {HoverID::FireExtinguisher, "FireExtinguisher"},
                 {HoverID::Gun, "Gun"},
                 {HoverID::Weapon, "Weapon"},
                 {HoverID::TargetPractice, "TargetPractice"},
                 {HoverID::Broom, "Broom"},
                 {HoverID::Mirror, "Mirror"},
                 {HoverID::OilSpray, "OilSpray"},
                 {HoverID::Plate, "Plate"},
                 {HoverID::WaterTap, "WaterTap"}}};
    }
};
