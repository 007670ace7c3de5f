#include "game/services/promotion/SceneMoreApps.h"

#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"

namespace wobo {

void SceneMoreApps::LoadMoreApp(std::string moreAppName) {
    if (engine::Engine* running = engine::Engine::Current())
        running->settings().SetInt(moreAppName, 1);
}

void SceneMoreApps::SetLabel(const std::string& label) {
    if (engine::Text* label_ = text.Get())
        label_->text = label;
}

} // namespace wobo
