/*
 * Holds the history in two vectors whose ends are the top, where the same index in both makes one
 * entry. Every push or pop touches both, since a change to one alone would hand scenes the wrong
 * node.
 */
#include "game/core/game/SceneStack.h"

#include "engine/base/Log.h"

#include <utility>

namespace wobo {

SceneStack SceneStack::FromNames(const std::vector<std::string>& sceneNames) {
    SceneStack stack;
    for (const std::string& name : sceneNames)
        stack.Push(name, nullptr);
    return stack;
}

void SceneStack::Push(std::string sceneName, ConfigNode config) {
    sceneNames.push_back(std::move(sceneName));
    configs.push_back(std::move(config));
}

bool SceneStack::PushIfNewTop(const std::string& sceneName, ConfigNode config) {
    // The empty test must come first, as back() needs an element. Only the top is compared: on A,
    // B a push of B is refused but A gives A, B, A.
    if (sceneNames.empty() || sceneNames.back() == sceneName)
        return false;
    Push(sceneName, std::move(config));
    return true;
}

SceneStack::Entry SceneStack::Pop() {
    if (sceneNames.empty()) {
        engine::Log::Warning("SceneStack.Pop on an empty scene history; nothing to go back to");
        return {};
    }
    Entry top{std::move(sceneNames.back()), std::move(configs.back())};
    sceneNames.pop_back();
    configs.pop_back();
    return top;
}

SceneStack::Entry SceneStack::Peek() const {
    if (sceneNames.empty()) {
        engine::Log::Warning("SceneStack.Peek on an empty scene history");
        return {};
    }
    return {sceneNames.back(), configs.back()};
}

} // namespace wobo
