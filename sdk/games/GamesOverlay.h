#pragma once

#include "engine/object/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk {

// The games service's own screens, drawn with the engine's UI over the game and under the native
// dialogs: a dimmed backdrop and a cream card with a round red close button. The close button and the
// back key close them. Stable names, so scripted runs can press them:
//   GamesSignInOverlay/Card/SignInButton, GamesSignInOverlay/Card/CloseButton
//   GamesAchievementsOverlay/Card/Rows/<id>, GamesAchievementsOverlay/Card/CloseButton
//   GamesOfflineNote/Card/CloseButton
// Their pictures are the core bundle's, named by GUID in the services setting "gamesServices.ui";
// without them plain shapes of the same colours stand in.
class GamesOverlay : public engine::Component {
public:
    static constexpr const char* kSignInRoot = "GamesSignInOverlay";
    static constexpr const char* kAchievementsRoot = "GamesAchievementsOverlay";
    static constexpr const char* kOfflineRoot = "GamesOfflineNote";
    static constexpr int kSortingOrder = 29500;

    struct Row {
        std::string id;
        std::string name;
        bool completed = false;
    };

    // onAnswer runs once: true when the player chose to sign in.
    static GamesOverlay* OpenSignIn(std::function<void(bool signIn)> onAnswer);
    static GamesOverlay* OpenAchievements(const std::vector<Row>& rows, std::function<void()> onClosed);
    // A small friendly note that the service cannot be reached now.
    static GamesOverlay* OpenOfflineNote();

    // The open overlay, or null.
    static GamesOverlay* Current();
    // True while an overlay is open and in the frame one closed on the back key: the game's own back
    // action must not run on the same press.
    static bool TakesBackKey();

    // Takes it down and gives its answer (accepted only means something for the sign-in).
    void Close(bool accepted);

    void Update() override;

private:
    std::function<void(bool)> onClose_;
    bool closed_ = false;
};

} // namespace sdk
