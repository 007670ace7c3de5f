/*
 * Turns room and object events into analytics events and play-time totals. Install hooks the
 * static handlers to the event sources and hands the rooms a reporter. From then on a visit's
 * start sets the shared start time, its end measures the minutes from it, and pick-ups and
 * hand-overs are each sent as they happen. A separate routine counts played seconds in the
 * settings, so that count carries over from one visit to the next.
 */
#include "game/services/analytics/RoomAnalytics.h"

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/object/Event.h"
#include "engine/platform/Engine.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IRoomReporter.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/objects/IObject.h"

#include <limits>

namespace wobo {

namespace {
// When the current visit started; one for the run, as only one room is played at a time.
engine::DateTime gameStartTime;

// Tokens of the current subscriptions, kept so that the next Install can remove them. They are
// zero until the first Install has run.
struct Subscriptions {
    engine::EventToken visitStarted = 0;
    engine::EventToken visitEnded = 0;
    engine::EventToken pickedUp = 0;
    engine::EventToken handledBy = 0;
};
Subscriptions subscriptions;

// Lets rooms reach the static functions through the IRoomReporter interface, so they need not know
// RoomAnalytics. It holds no state.
class Reporter final : public IRoomReporter {
public:
    engine::Routine TrackPlayTime10Min() override { return RoomAnalytics::TrackPlayTime10Min(); }
    std::string SessionTimeLabel(double minutes) const override { return RoomAnalytics::SessionTimeLabel(minutes); }
};
// Has static storage because Install hands out its address, which must stay valid after Install
// returns.
Reporter reporter;
} // namespace

void RoomAnalytics::Install() {
    // Installing twice in one engine's life must not report everything twice.
    InteractiveSystem::OnVisitStarted().Remove(subscriptions.visitStarted);
    InteractiveSystem::OnVisitEnded().Remove(subscriptions.visitEnded);
    IObject::OnPickedUp().Remove(subscriptions.pickedUp);
    IObject::OnHandledBy().Remove(subscriptions.handledBy);
    // The old tokens must be removed before this point: each assignment overwrites one, and a
    // subscription whose token is lost can no longer be removed here.
    subscriptions.visitStarted = InteractiveSystem::OnVisitStarted().Add(&RoomAnalytics::OnVisitStarted);
    subscriptions.visitEnded = InteractiveSystem::OnVisitEnded().Add(&RoomAnalytics::OnVisitEnded);
    subscriptions.pickedUp = IObject::OnPickedUp().Add(&RoomAnalytics::OnPickedUp);
    subscriptions.handledBy = IObject::OnHandledBy().Add(&RoomAnalytics::OnHandledBy);
    InteractiveSystem::SetReporter(&reporter);
}

void RoomAnalytics::OnVisitStarted(InteractiveSystem& room) {
    // Only game scenes count towards the ten-minute total; the start time below is set for every
    // kind of room.
    if (GameManager::CurrentSceneType == SceneType::GAME_SCENE)
        room.StartRoutine(TrackPlayTime10Min());
    gameStartTime = engine::Time::Now();
    if (room.SceneId() == "LevelSelectionScene" && room.HasSceneId())
        if (AdsHandler* ads = AdsHandler::Instance())
            ads->HideBannerAd(AdPlacements::Default);
}

void RoomAnalytics::OnVisitEnded(InteractiveSystem& room) {
    // Dividing by 60.0 keeps fractions of a minute: 90 seconds give 1.5, which falls in the "1 - 3
    // mins" label.
    const double minutes = static_cast<double>(engine::Time::Now().ToSeconds() - gameStartTime.ToSeconds()) / 60.0;
    // The totals are in minutes and grow with each visit; a mode other than "PR" or "CR" adds to
    // neither.
    if (room.TownMode() == "PR")
        GameManager::preMadeTime += minutes;
    else if (room.TownMode() == "CR")
        GameManager::buildTime += minutes;
    const ConfigNode& config = room.ConfigData();
    // A room without configuration, or one whose configuration yields no id, still reports its
    // time, with nothing after the label.
    const std::string id = config ? FW_JSONHelper::GetSceneIDName(*config).value_or("") : "";
    AnalyticsManager::Builder(EventName::TimePlayed)
        .Add(ParameterName::SessionTime, SessionTimeLabel(minutes) + id)
        .Send();
}

void RoomAnalytics::OnPickedUp(IObject& object) {
    InteractiveSystem* system = object.ISystem();
    // An object may have no room system; it then counts as not premade and is reported as
    // CR_Interaction.
    const bool premade = system && system->TownMode() == "PR";
    AnalyticsManager::Builder(premade ? EventName::PR_Interaction : EventName::CR_Interaction)
        .Add(ParameterName::Entity, object.gameObject()->name())
        .Send();
}

void RoomAnalytics::OnHandledBy(IObject& object, IEntity& taker) {
    InteractiveSystem* system = object.ISystem();
    // The mode goes into the event name as it stands, so the name follows whatever TownMode
    // returns; "CR" stands in when there is no system.
    const std::string mode = system ? system->TownMode() : std::string("CR");
    AnalyticsManager::Builder(mode + "_" + EventName::Interaction)
        .Add(ParameterName::Interaction, IEntity::ChangeObjectName(object.gameObject()->name()) + " interacted with " +
                                             IEntity::GetParentName(&taker))
        .Send();
}

// The first limit above t wins, so each upper limit belongs to the next label: exactly 3 minutes
// gives "3 - 7 mins : ". A negative time, possible if the clock is set back, gives the first
// label. The labels end in " : " because OnVisitEnded appends the scene id directly.
std::string RoomAnalytics::SessionTimeLabel(double t) {
    if (t < 1)
        return "0 - 1 mins : ";
    if (t < 3)
        return "1 - 3 mins : ";
    if (t < 7)
        return "3 - 7 mins : ";
    if (t < 15)
        return "7 - 15 mins : ";
    if (t < 20)
        return "15 - 20 mins : ";
    if (t < 30)
        return "20 - 30 mins : ";
    return "more than 30 mins : ";
}

engine::Routine RoomAnalytics::TrackPlayTime10Min() {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        co_return;
    // Counting resumes from the stored value: with 598 stored, two more waits reach the 600 of
    // RequiredTime and end the routine.
    int count = running->settings().GetInt(kPlayTimeKey, 0);
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        // Fetched again after each wait, as the engine may have shut down or been replaced
        // meanwhile and the old pointer would dangle.
        running = engine::Engine::Current();
        if (!running)
            co_return;
        // The stored count may be anything a settings file holds; it stops growing at the top instead of
        // wrapping round.
        if (count < std::numeric_limits<int>::max())
            ++count;
        // Stored on each pass, so a routine dropped during a wait loses at most the second in
        // progress.
        running->settings().SetInt(kPlayTimeKey, count);
        if (static_cast<float>(count) >= RequiredTime) {
            engine::Log::Info("Achievement Unlocked --------------------------------- ");
            co_return;
        }
    }
}

} // namespace wobo
