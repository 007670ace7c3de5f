/*
 * Text constants that give each analytics event one spelling for its senders. A sender passes one
 * to AnalyticsManager::Builder, which trims the ends and turns each space into "_", so "Time
 * Played" goes out as "Time_Played". The text, not the C++ identifier, is what gets sent, so
 * renaming an identifier changes nothing in the reports, while editing its text starts a separate
 * event.
 */
#pragma once

namespace wobo {

// The analytics event names operations send; spaces become "_" when a builder takes them.
struct EventName {
    // Also serves as a suffix: RoomAnalytics::OnHandledBy joins the town mode, "_" and this text,
    // so mode "PR" gives "PR_Interaction". Changing it would part those events from PR_Interaction
    // and CR_Interaction below.
    static constexpr const char* Interaction = "Interaction";
    static constexpr const char* SceneOpened = "Scene_Opened";
    // The text differs from the identifier; look for "Placed_On_Character" in the reports.
    static constexpr const char* PlacedInCharacterHand = "Placed_On_Character";
    static constexpr const char* ParentalGate = "Parental_Gate";
    static constexpr const char* RateUs = "RateUs";
    static constexpr const char* ScreenShot = "Screenshot";
    static constexpr const char* CharacterCreator = "Character Creator";
    static constexpr const char* CharacterCreatorUI = "Character Creator Buttons";
    static constexpr const char* SceneCreatorUI = "Scene Creator Buttons";
    // RoomAnalytics::OnPickedUp picks this one for town mode "PR" and CR_Interaction in the other
    // cases, including an object that has no room system.
    static constexpr const char* PR_Interaction = "PR_Interaction";
    static constexpr const char* CR_Interaction = "CR_Interaction";
    static constexpr const char* PR_ObjectSpawned = "PR_ObjectSpawned";
    static constexpr const char* CR_ObjectSpawned = "CR_ObjectSpawned";
    static constexpr const char* PR_ObjectDeleted = "PR_ObjectDeleted";
    static constexpr const char* CR_ObjectDeleted = "CR_ObjectDeleted";
    // Sent by RoomAnalytics::OnVisitEnded when a room visit ends, with the length of the visit as
    // a text label.
    static constexpr const char* TimePlayed = "Time Played";
    static constexpr const char* CC_Opened = "CC_Opened";
    static constexpr const char* BuildingDeleted = "BuildingDeleted";
    static constexpr const char* BuildingReset = "BuildingReset";
    static constexpr const char* SlotUsed = "SlotUsed";
    static constexpr const char* TutorialSkipped = "Tutorial_Skipped";
    static constexpr const char* TutorialCompleted = "Tutorial_Completed";
    static constexpr const char* TutorialReplayed = "Tutorial_Replayed";
    static constexpr const char* RandomSceneOpenedFromHomeScene = "RandomSceneOpenedFromHomeScene";
    static constexpr const char* Country = "Country";
    static constexpr const char* MediationAd = "MediationAd";
    static constexpr const char* CharacterSelected = "Character_Selected";
    static constexpr const char* Velmora = "Velmora";
    static constexpr const char* ObjectCreator = "ObjectCreator";
    static constexpr const char* SelectionTabOpened = "SelectionTabOpened";
    static constexpr const char* OnboardingAgeGroup = "OnboardingAgeGroup";

    // Declared for senders to come; nothing sends them yet.
    static constexpr const char* Obstruction = "Obstruction";
    static constexpr const char* ObjectSelected = "Object_Selected";
    static constexpr const char* Tapped = "Tapped";
    static constexpr const char* SceneClosed = "Scene_Closed";
    // Letter case is part of the name: cleaning touches white space alone, so the lower-case
    // "selector_triggered" is sent as written.
    static constexpr const char* AnimationSelectTriggered = "Animation_selector_triggered";
    static constexpr const char* AnimationSelected = "Animation_selected";
    static constexpr const char* Spawned = "Spawned";
    static constexpr const char* PaletteOpen = "Palette Open";
    static constexpr const char* PaletteClose = "Palette Close";
    static constexpr const char* Delete = "Delete";
    static constexpr const char* PaletteCategory = "Palette Category";
    // Only the space is replaced, which gives "Palette_SubCategory", with no "_" between "Sub" and
    // "Category".
    static constexpr const char* PaletteSubCategory = "Palette SubCategory";
    static constexpr const char* Wallpaper = "Wallpaper";
    static constexpr const char* Drawer = "Drawer";
    static constexpr const char* Door = "Door";
    static constexpr const char* CreatedCharacter = "Created Character";
    static constexpr const char* CharacterPalette_On = "CharacterPalette_On";
    static constexpr const char* CharacterPalette_Off = "CharacterPalette_Off";
};

} // namespace wobo
