/*
 * Keeps the consent status, form availability, privacy options requirement and the player's own
 * choice in one static state. Update fills it from the host or from the settings, and both routes
 * end in Apply, which checks the answer's shape before it writes. RecordChoice writes the player's
 * answer, and the getters only read. Until an update succeeds or a choice is recorded, the status
 * is Unknown and CanRequestAds is false.
 */
#include "sdk/consent/ConsentInformation.h"
#include "engine/data/JsonHelpers.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

namespace sdk {

namespace {

struct State {
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    // Empty until the player answers on this device; Apply does not write it, so an update cannot
    // alter the choice itself.
    std::optional<bool> agreed;
    ConsentRequestParameters parameters;
};

State& Current() {
    static State state;
    engine::Statics::Register(&state, [] { state = State{}; });
    return state;
}

// Matches exactly, case included: "Required" gives nullopt, which Apply turns into a warning and
// Unknown.
std::optional<ConsentStatus> StatusFromText(const std::string& text) {
    if (text == "unknown")
        return ConsentStatus::Unknown;
    if (text == "notRequired")
        return ConsentStatus::NotRequired;
    if (text == "required")
        return ConsentStatus::Required;
    if (text == "obtained")
        return ConsentStatus::Obtained;
    return std::nullopt;
}

bool BoolMember(const engine::Json& info, const char* key) {
    auto found = info.find(key);
    // A missing member counts as false without a warning; only one of the wrong type is logged.
    if (found == info.end())
        return false;
    if (!found->is_boolean()) {
        engine::Log::Warning(std::string("Consent information: \"") + key + "\" is not true or false; taken as false");
        return false;
    }
    return found->get<bool>();
}

// Applies an answer; an error when it is no usable object.
std::optional<FormError> Apply(const engine::Json& info) {
    // Checked before anything is written, so a malformed answer leaves the whole state as it was.
    if (!info.is_object()) {
        engine::Log::Warning("Consent information is not a JSON object; the update fails");
        return FormError{FormErrorCode::kInternal, "malformed consent information"};
    }
    ConsentStatus status = ConsentStatus::Unknown;
    if (auto found = info.find("status"); found != info.end()) {
        // A number or other non-text status takes the same path as an unknown word. With no
        // "status" member at all the status is Unknown and nothing is logged.
        std::optional<ConsentStatus> read =
            found->is_string() ? StatusFromText(found->get<std::string>()) : std::nullopt;
        if (!read)
            engine::Log::Warning("Consent information: \"status\" is not one of unknown, notRequired, required, "
                                 "obtained; taken as unknown");
        status = read.value_or(ConsentStatus::Unknown);
    }
    // An Obtained status with a stored choice stays when "required" arrives, but "notRequired" or
    // "unknown" replaces it. Without a stored choice, "required" replaces Obtained too.
    State& state = Current();
    // A choice made on this device outlives an update that still asks for one.
    if (!(status == ConsentStatus::Required && state.status == ConsentStatus::Obtained && state.agreed))
        state.status = status;
    state.formAvailable = BoolMember(info, "formAvailable");
    // Anything but true gives NotRequired, so the requirement is no longer Unknown after a
    // successful update.
    state.privacy = BoolMember(info, "privacyOptionsRequired") ? PrivacyOptionsRequirementStatus::Required
                                                               : PrivacyOptionsRequirementStatus::NotRequired;
    return std::nullopt;
}

// The host's answer; one it cannot be read is logged with the reason and fails the update.
std::optional<FormError> ApplyAnswer(const std::string& body) {
    std::string why;
    const std::optional<nlohmann::json> info = engine::ParseJsonSorted(body, &why);
    if (!info) {
        engine::Log::Warning("Consent information from the host is not JSON (" + why + "); the update fails");
        return FormError{FormErrorCode::kInternal, "malformed consent information"};
    }
    return Apply(engine::Json(*info));
}

} // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters, UpdateCallback onUpdated) {
    // Stored first, so lastParameters also reflects an update that fails.
    Current().parameters = parameters;
    auto answerLater = [onUpdated](std::optional<FormError> error) {
        MainThread::Post([onUpdated, error] {
            if (onUpdated)
                onUpdated(error);
        });
    };
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        return answerLater(FormError{FormErrorCode::kNetwork, "no network"});
    const ServicesConfig& config = ServicesConfig::Get();
    const std::string source = config.String("consent.source", "settings");
    engine::Engine* running = engine::Engine::Current();
    if (source == "host" && running) {
        const std::string geography = parameters.consentDebugSettings.debugGeography == DebugGeography::EEA ? "EEA"
                                      : parameters.consentDebugSettings.debugGeography == DebugGeography::NotEEA
                                          ? "notEEA"
                                          : "none";
        // An under-age request with the EEA geography asks for
        // "/consent/info?underAge=1&debugGeography=EEA".
        const std::string url =
            config.Url("/consent/info?underAge=" + std::string(parameters.tagForUnderAgeOfConsent ? "1" : "0") +
                       "&debugGeography=" + geography);
        double timeout = config.Number("consent.timeout", 10.0);
        if (timeout <= 0.0) {
            engine::Log::Warning("Services setting \"consent.timeout\" is not a positive number; 10 s is used");
            timeout = 10.0;
        }
        running->web().Get(
            url,
            [onUpdated](const engine::WebResponse& response) {
                // A failed response does not touch the state; one with no error text and status
                // 503 is reported as "HTTP 503". Here onUpdated runs straight from the response
                // handler, not through MainThread::Post.
                std::optional<FormError> error;
                if (!response.ok)
                    error =
                        FormError{FormErrorCode::kNetwork,
                                  response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error};
                else
                    error = ApplyAnswer(response.body);
                if (onUpdated)
                    onUpdated(error);
            },
            timeout);
        return;
    }
    if (source != "settings")
        engine::Log::Warning(
            "Services setting \"consent.source\" is neither \"host\" nor \"settings\"; the settings are used");
    const engine::Json info = config.Value("consent.info");
    // The settings value is captured now but applied in the posted task, together with the
    // callback, so onUpdated sees the new state.
    MainThread::Post([onUpdated, info] {
        std::optional<FormError> error = Apply(info);
        if (onUpdated)
            onUpdated(error);
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return Current().status;
}

bool ConsentInformation::IsConsentFormAvailable() {
    return Current().formAvailable;
}

bool ConsentInformation::CanRequestAds() {
    const State& state = Current();
    if (state.status == ConsentStatus::NotRequired)
        return true;
    // With no stored choice, an Obtained status that came from an update counts as agreement. A
    // stored false blocks ads even though the status is Obtained.
    return state.status == ConsentStatus::Obtained && state.agreed.value_or(true);
}

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
    return Current().privacy;
}

void ConsentInformation::Reset() {
    // Forgets the player's choice and the last parameters as well, so a following "required" is
    // taken as it is.
    Current() = State{};
}

const ConsentRequestParameters& ConsentInformation::lastParameters() {
    return Current().parameters;
}

void ConsentInformation::RecordChoice(bool agreed) {
    State& state = Current();
    // Disagreeing also gives Obtained: the status says that an answer exists, and agreed says
    // which. The privacy requirement stays, so the options form can still be shown afterwards.
    state.status = ConsentStatus::Obtained;
    state.agreed = agreed;
}

} // namespace sdk
