/*
 * Replaces a label's text once, at start; if the registry has no Localization by then, the
 * authored text stays and nothing tries again.
 */
#include "game/services/localization/LocalizedText.h"

#include "game/services/plugin/PluginManager.h"

namespace wobo {

void LocalizedText::Start() {
    engine::Text* label = text ? text.Get() : GetComponent<engine::Text>();
    if (!label)
        return;
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->Localization)
        return;
    label->text = registry->Localization->GetText(textId, label->text);
}

} // namespace wobo
