#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Button;
class Text;
class UiImage;
}

namespace wobo {

// The in-room cross-promotion card. Its app list is not built yet: it only marks the room as
// shown, so the scene loader offers it once per room.
class SceneMoreApps : public engine::Component {
public:
    engine::Ref<engine::UiImage> bgUI;
    engine::Ref<engine::Button> clickButton;
    engine::Ref<engine::Text> text;

    void LoadMoreApp(std::string moreAppName);
    void SetLabel(const std::string& label);
};

} // namespace wobo
