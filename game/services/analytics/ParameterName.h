/*
 * Text constants for the keys of event parameters, passed as the first argument of
 * AnalyticsManager::Builder::Add. The builder cleans keys as it does event names, so "Session
 * Time" is sent as "Session_Time", but it leaves the values alone.
 */
#pragma once

namespace wobo {

// The analytics parameter names; spaces become "_" when a builder takes them.
struct ParameterName {
    static constexpr const char* CategoryName = "Category Name";
    // On a pick-up this carries the name of the picked object's game object, unchanged.
    static constexpr const char* Entity = "Entity";
    static constexpr const char* Feedback = "Feedback";
    static constexpr const char* SceneName = "Scene Name";
    // Same text as EventName::Interaction but used as a key; its value is a phrase of the form "X
    // interacted with Y".
    static constexpr const char* Interaction = "Interaction";
    // Holds text, not a number: a label such as "1 - 3 mins : " followed by the scene's id.
    static constexpr const char* SessionTime = "Session Time";
    static constexpr const char* TotalSessionTime = "Total Session Time";
    // Matches the constants below only when a two-digit number follows: "Category_" and "07" give
    // Category_07, while a bare "7" would make a different key.
    static constexpr const char* Category_Prefix = "Category_";
    static constexpr const char* Category_01 = "Category_01";
    static constexpr const char* Category_02 = "Category_02";
    static constexpr const char* Category_03 = "Category_03";
    static constexpr const char* Category_04 = "Category_04";
    static constexpr const char* Category_05 = "Category_05";
    static constexpr const char* Category_06 = "Category_06";
    static constexpr const char* Category_07 = "Category_07";
    static constexpr const char* Category_08 = "Category_08";
    static constexpr const char* Category_09 = "Category_09";
    static constexpr const char* Category_10 = "Category_10";
    static constexpr const char* Category_11 = "Category_11";
    static constexpr const char* Category_12 = "Category_12";
    static constexpr const char* Category_13 = "Category_13";
    static constexpr const char* Category_14 = "Category_14";
    static constexpr const char* Category_15 = "Category_15";
    static constexpr const char* Category_16 = "Category_16";
    static constexpr const char* Category_17 = "Category_17";
    static constexpr const char* Category_18 = "Category_18";
    static constexpr const char* Category_19 = "Category_19";
    static constexpr const char* Category_20 = "Category_20";
    static constexpr const char* Category_21 = "Category_21";
    static constexpr const char* Category_22 = "Category_22";
    static constexpr const char* Category_23 = "Category_23";
    static constexpr const char* Category_24 = "Category_24";
};

} // namespace wobo
