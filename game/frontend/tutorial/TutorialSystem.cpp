/*
 * Keeps the latest awakened tutorial driver reachable across scenes; a destroyed driver clears
 * that reference only while it still holds it.
 */
#include "game/frontend/tutorial/TutorialSystem.h"

#include "engine/base/Statics.h"
#include "engine/object/ObjectWorld.h"

namespace wobo {

void TutorialSystem::Awake() {
    current_ = this;
    engine::Statics::Register(&current_, [] { current_.Reset(); });
    engine::DontDestroyOnLoad(gameObject());
}

void TutorialSystem::OnDestroy() {
    if (current_.Get() == this)
        current_.Reset();
}

} // namespace wobo
