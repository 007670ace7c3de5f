#pragma once

#include "game/core/game/ConfigNode.h"

#include <string>
#include <vector>

namespace wobo {

// The scene history: scene names and their configuration nodes, two stacks kept in step.
class SceneStack {
public:
    struct Entry {
        std::string sceneName;
        ConfigNode config; // may be null
    };

    // The history holding these names, the first at the bottom, none with a node.
    static SceneStack FromNames(const std::vector<std::string>& sceneNames);

    void Push(std::string sceneName, ConfigNode config);
    // The rule of a forward scene change: nothing is pushed onto an empty history or when the top
    // already has this name. True when the entry was pushed.
    bool PushIfNewTop(const std::string& sceneName, ConfigNode config);
    // On an empty history both log and give an entry with no name and no node.
    Entry Pop();
    Entry Peek() const;
    int Count() const { return static_cast<int>(sceneNames.size()); }

private:
    std::vector<std::string> sceneNames;
    std::vector<ConfigNode> configs;
};

} // namespace wobo
