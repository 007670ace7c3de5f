/*
 * Holds the remote-configuration keys as compile-time strings, with no state or logic.
 */
#pragma once

namespace wobo {

// The remote-configuration keys the game reads.
struct RemoteConfigKeys {
    // The spelling follows no single style, so a key can't be derived from its constant: appFlow
    // stands for "app_flow_combined_selection_screen".
    static constexpr const char* tutorialBuilding = "tutorial_building";
    static constexpr const char* selectionBuildings = "selection_buildings";
    static constexpr const char* appFlow = "app_flow_combined_selection_screen";
    static constexpr const char* CountryRussia = "CountryRussia";
    static constexpr const char* TutorialSkipButton = "show_tutorial_skip_btn";
    static constexpr const char* ShowChooseNewGameTypeScreen = "show_new_game_type_screen";
    static constexpr const char* ccBtnInHomeScene = "cc_btn_in_homescene";
    static constexpr const char* themeCategory = "themeCategory";
};

} // namespace wobo
