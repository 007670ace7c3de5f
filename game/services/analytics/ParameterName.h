#pragma once

namespace wobo {

// The analytics parameter names; spaces become "_" when a builder takes them.
struct ParameterName {
    static constexpr const char* CategoryName = "Category Name";
    static constexpr const char* Entity = "Entity";
    static constexpr const char* Feedback = "Feedback";
    static constexpr const char* SceneName = "Scene Name";
    static constexpr const char* Interaction = "Interaction";
    static constexpr const char* SessionTime = "Session Time";
    static constexpr const char* TotalSessionTime = "Total Session Time";
    static constexpr const char* Category_Prefix = "Category_";
};

} // namespace wobo
