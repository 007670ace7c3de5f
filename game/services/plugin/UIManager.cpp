/*
 * Opens the service dialogs and gates and handles the back action for them. Native alerts and
 * e-mail go on to the AndroidUI member, the rate screen goes through ScreenManager, and the
 * parental gate and consent dialog are instantiated from assets. Each opener checks that what it
 * made carries the expected component and destroys it otherwise. OnBack and IsOverlayOpen keep no
 * list of open dialogs; they search the loaded scenes on every call.
 */
#include "game/services/plugin/UIManager.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/gates/ConsentDialog.h"
#include "game/services/gates/ParentalGate.h"
#include "game/services/gates/ParentalGateAge.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/rating/RateUs.h"

namespace wobo {

namespace {

// The first active one in the loaded scenes, newest scene last.
template <typename T> T* FindOpen() {
    T* found = nullptr;
    engine::ObjectWorld* world = engine::ObjectWorld::Current();
    if (!world)
        return nullptr;
    // The loop does not stop at a hit, so a match in a later scene replaces one from an earlier
    // scene. A component already destroyed is passed over.
    for (engine::Scene* scene : world->scenes())
        if (T* component = scene->FindComponent<T>(false); component && !component->IsDestroyed())
            found = component;
    return found;
}

} // namespace

void UIManager::showDialog(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> handler) {
    if (buttons.empty()) {
        engine::Log::Error("Alert requires at least 1 button");
        return;
    }
    // AndroidUI expects title, message, then labels, and at least three strings; the check above
    // guarantees the third.
    std::vector<std::string> strings = {title, message};
    strings.insert(strings.end(), buttons.begin(), buttons.end());
    ui.showDialog(strings, std::move(handler));
}

void UIManager::SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
    ui.sendEmail(body, subject, sendTo);
}

void UIManager::ShowRateUsWithFeedback(std::function<void(bool)> handler) {
    UIScreen* loaded = ScreenManager::LoadScreen("RateUS");
    auto* screen = dynamic_cast<RateUs*>(loaded);
    if (!screen) {
        engine::Log::Error("UIManager: there is no rate screen to show");
        // A screen that loaded but is no RateUs would otherwise stay behind with nobody to close
        // it.
        if (loaded)
            engine::Destroy(loaded->gameObject());
    } else {
        if (handler)
            screen->handler.Add(std::move(handler));
        ScreenManager::SetScreen(screen);
    }
    // Set even when no rate screen could be shown, so the flag records the attempt and not a
    // visible dialog.
    if (GameManager* gm = GameManager::instance.Get())
        gm->isRateUsDialogPopped = true;
}

engine::GameObject* UIManager::ShowParentalDialog(std::function<void(bool)> handler, bool delayExitPopup) {
    PluginManager* registry = PluginManager::Instance();
    PluginResources* resources = registry ? registry->Resources.Get() : nullptr;
    engine::GameObject* source =
        resources ? AssetLoader::LoadReferencedAsset<engine::GameObject>(resources->parentalGateAge) : nullptr;
    engine::GameObject* gate =
        source ? engine::Instantiate(*source, engine::Vector3{0, 0, 0}, engine::Quaternion::identity()) : nullptr;
    ParentalGateAge* age = gate ? gate->GetComponent<ParentalGateAge>() : nullptr;
    if (!age) {
        // A grown-up path never opens unguarded.
        engine::Log::Error("UIManager: there is no parental gate to show; the way stays closed");
        // A gate object without the ParentalGateAge component is removed before the handler hears
        // the refusal.
        if (gate)
            engine::DestroyImmediate(gate);
        // The refusal arrives during this call, before nullptr is returned, so a caller's handler
        // must be ready to run at once.
        if (handler)
            handler(false);
        return nullptr;
    }
    age->Init(std::move(handler), delayExitPopup);
    return gate;
}

engine::GameObject* UIManager::showConsentDialog(std::function<void()> handler) {
    engine::GameObject* source = AssetLoader::LoadAssetFromPath<engine::GameObject>(ConsentDialog::kTemplatePath);
    engine::GameObject* made =
        source ? engine::Instantiate(*source, engine::Vector3{0, 0, 0}, engine::Quaternion::identity()) : nullptr;
    ConsentDialog* dialog = made ? made->GetComponent<ConsentDialog>() : nullptr;
    // Unlike the parental gate, a missing dialog does not call the handler; the caller learns of
    // it only from the null result.
    if (!dialog) {
        engine::Log::Error("UIManager: there is no consent dialog to show");
        if (made)
            engine::DestroyImmediate(made);
        return nullptr;
    }
    dialog->action = std::move(handler);
    return made;
}

bool UIManager::OnBack() {
    // One back action closes one overlay at most, with the parental gates ahead of the consent
    // dialog. True tells the caller that the action has been used up.
    if (ParentalGateAge* gate = FindOpen<ParentalGateAge>()) {
        gate->Exit();
        return true;
    }
    if (ParentalGate* gate = FindOpen<ParentalGate>()) {
        gate->Exit();
        return true;
    }
    // A dialog already closing is not closed a second time, and the back action is left for the
    // caller to handle.
    if (ConsentDialog* dialog = FindOpen<ConsentDialog>(); dialog && !dialog->IsClosing()) {
        dialog->Close();
        return true;
    }
    return false;
}

bool UIManager::IsOverlayOpen() {
    // Applies the same conditions as OnBack, so it is true just when OnBack would find something
    // to close; the two must be changed together.
    ConsentDialog* dialog = FindOpen<ConsentDialog>();
    return FindOpen<ParentalGateAge>() || FindOpen<ParentalGate>() || (dialog && !dialog->IsClosing());
}

} // namespace wobo
