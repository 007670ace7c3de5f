/*
 * Puts the question to the player through the game services' dialog and writes the chosen answer
 * into answerLabel from the callback.
 */
#include "game/core/screens/InfoScreen.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/core/game/GameHooks.h"

namespace wobo {

void InfoScreen::Ask() {
    // The answer may come after this screen is gone, so the callback holds a weak reference and
    // its own copy of the answers.
    engine::Ref<InfoScreen> self(this);
    std::vector<std::string> labels = answers;
    IGameServices* services = GameHooks::services;
    if (!services || !services->ShowDialog(questionTitle, question, answers, [self, labels](int button) {
            InfoScreen* screen = self.Get();
            engine::Text* label = screen ? screen->answerLabel.Get() : nullptr;
            if (label && button >= 0 && button < static_cast<int>(labels.size()))
                label->text = labels[static_cast<std::size_t>(button)];
        }))
        engine::Log::Warning("InfoScreen: there are no dialogs to ask with");
}

} // namespace wobo
