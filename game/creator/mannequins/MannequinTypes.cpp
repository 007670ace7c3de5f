/*
 * Enters the mannequin classes in the engine's type registry, each under a text name with its base
 * class and its fields. A field pairs a text name with a member pointer, and a derived type lists
 * just the members it adds. Every type is registered after the base it names, so Base never refers
 * to one that is still to come.
 */
#include "game/creator/mannequins/MannequinTypes.h"

#include "engine/object/TypeRegistry.h"
#include "game/creator/mannequins/AnimalMannequin.h"
#include "game/creator/mannequins/CharacterMannequin.h"
#include "game/creator/mannequins/NewBornMannequin.h"
#include "game/creator/mannequins/PetMannequin.h"

namespace wobo {

// A new kind of mannequin needs its own block here, placed after its base's. The texts are
// independent of the C++ names: renaming a member leaves its registered name as it was, while
// editing the text changes the name the registry knows.
void RegisterMannequinTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Holds what the families share. The custom file's path and the last built node are not
    // fields: the path is set through SetCustomizedGuid, SetCustomizableData or the first
    // GetCustomizableData, which also fills the node.
    registry.Register<IMannequin>("IMannequin")
        .Field("characterType", &IMannequin::characterType)
        .Field("bounds", &IMannequin::bounds)
        .Field("mannequinGuid", &IMannequin::mannequinGuid)
        .Field("prefabGuid", &IMannequin::prefabGuid);
    // Besides the renderers this lists bodyWearPrefabGuid, a GUID that the other types do not
    // register under their own names.
    registry.Register<CharacterMannequin>("CharacterMannequin")
        .Base<IMannequin>()
        .Field("rHandSwitchable", &CharacterMannequin::rHandSwitchable)
        .Field("lHandSwitchable", &CharacterMannequin::lHandSwitchable)
        .Field("shirtSwitchable", &CharacterMannequin::shirtSwitchable)
        .Field("lowerBodySwitchable", &CharacterMannequin::lowerBodySwitchable)
        .Field("drapeSwitchable", &CharacterMannequin::drapeSwitchable)
        .Field("rLegSwitchable", &CharacterMannequin::rLegSwitchable)
        .Field("lLegSwitchable", &CharacterMannequin::lLegSwitchable)
        .Field("lShoe", &CharacterMannequin::lShoe)
        .Field("rShoe", &CharacterMannequin::rShoe)
        .Field("headWear", &CharacterMannequin::headWear)
        .Field("eyeWear", &CharacterMannequin::eyeWear)
        .Field("backHair", &CharacterMannequin::backHair)
        .Field("frontHair", &CharacterMannequin::frontHair)
        .Field("eyeBallSwitchable", &CharacterMannequin::eyeBallSwitchable)
        .Field("faceSwitchable", &CharacterMannequin::faceSwitchable)
        .Field("mouthSwitchable", &CharacterMannequin::mouthSwitchable)
        .Field("noseSwitchable", &CharacterMannequin::noseSwitchable)
        .Field("beardSwitchable", &CharacterMannequin::beardSwitchable)
        .Field("eyebrowSwitchable", &CharacterMannequin::eyebrowSwitchable)
        .Field("skinRenderers", &CharacterMannequin::skinRenderers)
        .Field("bodyWearPrefabGuid", &CharacterMannequin::bodyWearPrefabGuid);
    // Builds on CharacterMannequin, which itself names IMannequin, so ears, horn and tail are the
    // only additions and the clothing and face fields are not listed again.
    registry.Register<AnimalMannequin>("AnimalMannequin")
        .Base<CharacterMannequin>()
        .Field("lEarSwitchable", &AnimalMannequin::lEarSwitchable)
        .Field("rEarSwitchable", &AnimalMannequin::rEarSwitchable)
        .Field("hornSwitchable", &AnimalMannequin::hornSwitchable)
        .Field("tailSwitchable", &AnimalMannequin::tailSwitchable);
    // Derives from IMannequin, not CharacterMannequin, so the hair, face and headWear fields are
    // listed anew even where the names match. A change to such a field in one family does not
    // reach the other.
    registry.Register<NewBornMannequin>("NewBornMannequin")
        .Base<IMannequin>()
        .Field("backHair", &NewBornMannequin::backHair)
        .Field("frontHair", &NewBornMannequin::frontHair)
        .Field("eyeBallSwitchable", &NewBornMannequin::eyeBallSwitchable)
        .Field("faceSwitchable", &NewBornMannequin::faceSwitchable)
        .Field("mouthSwitchable", &NewBornMannequin::mouthSwitchable)
        .Field("noseSwitchable", &NewBornMannequin::noseSwitchable)
        .Field("eyebrowSwitchable", &NewBornMannequin::eyebrowSwitchable)
        .Field("bodySwitchable", &NewBornMannequin::bodySwitchable)
        .Field("headWear", &NewBornMannequin::headWear)
        .Field("skinRenderers", &NewBornMannequin::skinRenderers);
    // Adds ears and horn to the newborn's fields; unlike AnimalMannequin it has no tail field.
    registry.Register<AnimalNewBornMannequin>("AnimalNewBornMannequin")
        .Base<NewBornMannequin>()
        .Field("lEarSwitchable", &AnimalNewBornMannequin::lEarSwitchable)
        .Field("rEarSwitchable", &AnimalNewBornMannequin::rEarSwitchable)
        .Field("hornSwitchable", &AnimalNewBornMannequin::hornSwitchable);
    // Has neither hair fields nor skinRenderers, but is the one type here with neckWear.
    registry.Register<PetMannequin>("PetMannequin")
        .Base<IMannequin>()
        .Field("eyeBallSwitchable", &PetMannequin::eyeBallSwitchable)
        .Field("faceSwitchable", &PetMannequin::faceSwitchable)
        .Field("mouthSwitchable", &PetMannequin::mouthSwitchable)
        .Field("noseSwitchable", &PetMannequin::noseSwitchable)
        .Field("lEarSwitchable", &PetMannequin::lEarSwitchable)
        .Field("rEarSwitchable", &PetMannequin::rEarSwitchable)
        .Field("eyebrowSwitchable", &PetMannequin::eyebrowSwitchable)
        .Field("lBackLegSwitchable", &PetMannequin::lBackLegSwitchable)
        .Field("lForeLegSwitchable", &PetMannequin::lForeLegSwitchable)
        .Field("rForeLegSwitchable", &PetMannequin::rForeLegSwitchable)
        .Field("bodySwitchable", &PetMannequin::bodySwitchable)
        .Field("tailSwitchable", &PetMannequin::tailSwitchable)
        .Field("headWear", &PetMannequin::headWear)
        .Field("neckWear", &PetMannequin::neckWear)
        .Field("eyeWear", &PetMannequin::eyeWear);
}

} // namespace wobo
