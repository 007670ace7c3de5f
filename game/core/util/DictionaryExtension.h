#pragma once

#include <utility>

namespace wobo {

// Map access that neither throws nor inserts by accident; works on std::map and std::unordered_map.
class DictionaryExtension {
public:
    template <typename Map, typename K, typename V> static void AddSafe(Map& dictionary, const K& key, V&& value) {
        dictionary.insert_or_assign(key, std::forward<V>(value));
    }

    template <typename Map, typename K>
    static typename Map::mapped_type GetSafe(const Map& dictionary, const K& key,
                                             typename Map::mapped_type fallback = {}) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::move(fallback) : it->second;
    }
};

} // namespace wobo
