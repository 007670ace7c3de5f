/*
 * Turns the bed a character lies in into a scale and an animator trigger, and into the saved keys
 * that name that bed.
 */
#include "game/characters/states/BedPose.h"

#include "engine/anim/Animator.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/world/objects/IEBed.h"

namespace wobo {

void BedPose::LieDown(PaletteObject& character, engine::Animator* animator) {
    IEBed* bed = character.GetCurrentBed();
    if (bed)
        character.SetLocalScale({bed->verticalScale, bed->verticalScale, 1.0f});
    // An upright bed wins over its right orientation; with no bed the trigger is SleepLeft and the
    // scale is kept.
    if (animator)
        animator->SetTrigger(bed && bed->isVertical      ? SleepVertical
                             : bed && bed->rightOriented ? SleepRight
                                                         : SleepLeft);
}

void BedPose::WriteBed(const PaletteObject& character, engine::Json& node) {
    if (IEBed* bed = character.GetCurrentBed()) {
        node["bed"] = bed->GetPrefabGuidForStaticObject();
        // An upright bed is saved as right or left too.
        node["orientation"] = bed->rightOriented ? SleepRight : SleepLeft;
    }
}

} // namespace wobo
