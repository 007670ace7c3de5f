/*
 * Describes the service components to the type registry, so that types, fields and operations can
 * be reached by string. RegisterServiceTypes is the entry point: it registers the plugin,
 * localization and ad types, passes the registry on for the promotion types, installs room
 * analytics and the service hooks, and ends with the rating, gate, consent and feedback types.
 * Each string is the outside name of a member, while the member pointer beside it is checked by
 * the compiler, so renaming a C++ member does not rename its string.
 */
#include "game/services/ServiceTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/screens/UIScreen.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/BannerAdViewer.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/MediationAdViewer.h"
#include "game/services/ads/PrivacyOptionsButton.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "game/services/ServiceHooks.h"
#include "game/services/analytics/RoomAnalytics.h"
#include "game/services/feedback/FeedbackForm.h"
#include "game/services/feedback/JsonUploader.h"
#include "game/services/feedback/TextInputField.h"
#include "game/services/games/GamesServiceManager.h"
#include "game/services/gates/ConsentDialog.h"
#include "game/services/gates/ParentalGate.h"
#include "game/services/gates/ParentalGateAge.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/promotion/PromotionTypes.h"
#include "game/services/rating/InAppRateUs.h"
#include "game/services/rating/LovingTheGame.h"
#include "game/services/rating/RateUs.h"

namespace wobo {

namespace {

// The rate-us prompt, the parental gates, the consent dialog and the feedback form.
void RegisterRatingGateAndFeedbackTypes(engine::TypeRegistry& registry) {
    // Only timeToDisplay is exposed. The timer's interactiveSystem is not listed; ServiceHooks
    // sets it in code when a room's play timer starts.
    registry.Register<LovingTheGame>("LovingTheGame").Field("timeToDisplay", &LovingTheGame::timeToDisplay);
    // Base names UIScreen as the parent type, so what UIScreen registers needs no second listing
    // here. The field submit and the operation Submit differ only in case, so both strings must
    // keep their exact spelling.
    registry.Register<RateUs>("RateUs")
        .Base<UIScreen>()
        .Field("ratingImages", &RateUs::ratingImages)
        .Field("unSelectedSprites", &RateUs::unSelectedSprites)
        .Field("selectedSprites", &RateUs::selectedSprites)
        .Field("answerFeedbacks", &RateUs::answerFeedbacks)
        .Field("feedbackText", &RateUs::feedbackText)
        .Field("submit", &RateUs::submit)
        .Field("title", &RateUs::title)
        .Field("submitButton", &RateUs::submitButton)
        .Operation("Star", &RateUs::Star)
        .Operation("Submit", &RateUs::Submit)
        .Operation("NotNow", &RateUs::NotNow)
        .Operation("Background", &RateUs::Background);
    // Has an operation but no fields and, unlike RateUs, no UIScreen base, so there is nothing to
    // fill in from data.
    registry.Register<InAppRateUs>("InAppRateUs")
        .Operation("NativeRateUsAndReview", &InAppRateUs::NativeRateUsAndReview);
    // Registered without a base, so ButtonPressed and Exit are listed here and again for
    // ParentalGate; an operation added to one gate's list does not appear on the other.
    registry.Register<ParentalGateAge>("ParentalGateAge")
        .Field("rightAnswerColor", &ParentalGateAge::rightAnswerColor)
        .Field("wrongAnswerColor", &ParentalGateAge::wrongAnswerColor)
        .Field("questionText", &ParentalGateAge::questionText)
        .Field("subtitleText", &ParentalGateAge::subtitleText)
        .Field("answerText", &ParentalGateAge::answerText)
        .Field("closeTransform", &ParentalGateAge::closeTransform)
        .Field("buttonTransforms", &ParentalGateAge::buttonTransforms)
        .Operation("ButtonPressed", &ParentalGateAge::ButtonPressed)
        .Operation("Exit", &ParentalGateAge::Exit);
    registry.Register<ParentalGate>("ParentalGate")
        .Field("question", &ParentalGate::question)
        .Field("answer", &ParentalGate::answer)
        .Field("answerText", &ParentalGate::answerText)
        .Field("questionText", &ParentalGate::questionText)
        .Field("message", &ParentalGate::message)
        .Operation("ButtonPressed", &ParentalGate::ButtonPressed)
        .Operation("Exit", &ParentalGate::Exit);
    // This type and QuestionText have no fields or operations; the registration gives them just a
    // name to be found by.
    registry.Register<AnswerText>("AnswerText");
    registry.Register<QuestionText>("QuestionText");
    registry.Register<PGButton>("PGButton").Operation("Pressed", &PGButton::Pressed);
    registry.Register<ConsentDialog>("ConsentDialog")
        .Field("headerText", &ConsentDialog::headerText)
        .Field("termsConditions", &ConsentDialog::termsConditions)
        .Field("confirm", &ConsentDialog::confirm)
        .Field("privacyPolicyText", &ConsentDialog::privacyPolicyText)
        .Field("termsOfServiceText", &ConsentDialog::termsOfServiceText)
        .Operation("AcceptedTermsAndConditions", &ConsentDialog::AcceptedTermsAndConditions)
        .Operation("OpenPrivacyPolicyLink", &ConsentDialog::OpenPrivacyPolicyLink)
        .Operation("OpenTermsOfServicesLink", &ConsentDialog::OpenTermsOfServicesLink)
        .Operation("Close", &ConsentDialog::Close);
    // Both the focused flag and the Focus operation are exposed: the field is bound to the member
    // itself, so writing it does not run Focus.
    registry.Register<TextInputField>("TextInputField")
        .Field("textComponent", &TextInputField::textComponent)
        .Field("placeholder", &TextInputField::placeholder)
        .Field("characterLimit", &TextInputField::characterLimit)
        .Field("focused", &TextInputField::focused)
        .Operation("Focus", &TextInputField::Focus);
    // As with RateUs, a field and an operation differ only in case here: send is the member, Send
    // the method.
    registry.Register<FeedbackForm>("FeedbackForm")
        .Base<UIScreen>()
        .Field("feedback", &FeedbackForm::feedback)
        .Field("send", &FeedbackForm::send)
        .Field("titleText", &FeedbackForm::titleText)
        .Field("placeHolderText", &FeedbackForm::placeHolderText)
        .Field("submitText", &FeedbackForm::submitText)
        .Operation("Send", &FeedbackForm::Send);
    registry.Register<JsonUploader>("JsonUploader");
}

} // namespace

void RegisterServiceTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<PluginResources>("PluginResources")
        .Field("Localization", &PluginResources::Localization)
        .Field("parentalGateAge", &PluginResources::parentalGateAge);
    registry.Register<LocalizedText>("LocalizedText")
        .Field("textId", &LocalizedText::textId)
        .Field("text", &LocalizedText::text);
    // selfInitialize and Initialize belong together: with the field false, Awake does nothing and
    // the ads wait until Initialize is called. adData is the preferences asset that lists the ad
    // units, not a single unit.
    registry.Register<AdsHandler>("AdsHandler")
        .Field("adData", &AdsHandler::adData)
        .Field("isChildDirected", &AdsHandler::isChildDirected)
        .Field("selfInitialize", &AdsHandler::selfInitialize)
        .Field("MediationAds", &AdsHandler::MediationAds)
        .Field("mediationAppKey", &AdsHandler::mediationAppKey)
        .Operation("Initialize", &AdsHandler::Initialize);
    // AdsHandler also makes this viewer in code, where SetData passes the ad unit in after
    // AddComponent, so the registered fields are not the only source of its settings.
    registry.Register<InterstitialAdViewer>("InterstitialAdViewer")
        .Field("adFailedRetryDelay", &InterstitialAdViewer::adFailedRetryDelay)
        .Field("adData", &InterstitialAdViewer::adData);
    // Games services, rewarded and banner ads, the second ad path.
    registry.Register<RewardedAdViewer>("RewardedAdViewer")
        .Field("adFailedRetryDelay", &RewardedAdViewer::adFailedRetryDelay)
        .Field("adData", &RewardedAdViewer::adData);
    // Lists nothing itself and builds on the rewarded viewer's registration, so a change to that
    // list concerns this type too.
    registry.Register<MediationAdViewer>("MediationAdViewer").Base<RewardedAdViewer>();
    // Unlike the two viewers with their own lists above, it exposes no retry delay.
    registry.Register<BannerAdViewer>("BannerAdViewer").Field("adData", &BannerAdViewer::adData);
    registry.Register<GamesServiceManager>("GamesServiceManager")
        .Operation("Initialize", &GamesServiceManager::Initialize);
    registry.Register<PrivacyOptionsButton>("PrivacyOptionsButton")
        .Field("privacyButton", &PrivacyOptionsButton::privacyButton)
        .Operation("ShowPrivacyOptionsForm", &PrivacyOptionsButton::ShowPrivacyOptionsForm);
    RegisterPromotionTypes(registry);
    // Every engine that knows the game's types has its rooms reported and its services hooked in.
    RoomAnalytics::Install();
    // Registering the types is also what fills the ads and services hooks, so a program that skips
    // RegisterServiceTypes has to install them itself.
    InstallServiceHooks();
    RegisterRatingGateAndFeedbackTypes(registry);
}

} // namespace wobo
