/*
 * Gives the lid the id by which the bin recognises it and the bin as a release target; the bin
 * calls PlayLidSound when a lid is dropped on or leaves it.
 */
#include "game/world/smallobjects/IODustbinTop.h"

#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void IODustbinTop::Init() {
    IOSimple::Init();
    id = ID::DUSTBIN_TOP;
    onReleaseFilter.AddInteractors({ID::DUSTBIN});
}

void IODustbinTop::PlayLidSound() {
    if (dustbinLidSound.empty())
        return;
    InteractiveSystem* system = ISystem();
    if (SoundManager* sounds = system ? system->Audio() : nullptr)
        sounds->PlayOneShot(dustbinLidSound, 1.0f);
}

} // namespace wobo
