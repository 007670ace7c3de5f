/*
 * Numbers the scene kinds and gives the engine a table of their names through the EnumNames trait.
 * NONE is zero, so a value-initialized SceneType means no kind.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// The kind of the scene being opened, kept by name under "nextSceneType" of a configuration node.
enum class SceneType {
    NONE = 0,
    GAME_SCENE = 1,
    PRE_SCENE_SELECTION = 2,
    SCENE_SELECTION = 3,
    CHARACTER_CREATOR = 4,
    OBJECTCREATOR = 5,
    WALLPAPER_CREATOR = 6,
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::SceneType> {
    static constexpr bool defined = true;
    // Because the kind is stored by name, changing a string here breaks the match with nodes that
    // already hold the old one. The size of 7 includes NONE and must grow with each new row.
    static constexpr std::array<std::pair<wobo::SceneType, const char*>, 7> names() {
        using wobo::SceneType;
        return {{
            {SceneType::NONE, "NONE"},
            {SceneType::GAME_SCENE, "GAME_SCENE"},
            {SceneType::PRE_SCENE_SELECTION, "PRE_SCENE_SELECTION"},
            {SceneType::SCENE_SELECTION, "SCENE_SELECTION"},
            {SceneType::CHARACTER_CREATOR, "CHARACTER_CREATOR"},
            {SceneType::OBJECTCREATOR, "OBJECTCREATOR"},
            {SceneType::WALLPAPER_CREATOR, "WALLPAPER_CREATOR"},
        }};
    }
};
