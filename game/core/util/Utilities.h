#pragma once

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Texture;
}

namespace wobo {

class Utilities {
public:
    // The loading ellipsis: "" -> "." -> ".." -> "..." -> "", anything else -> ".".
    static std::string GetIncreasingDots(std::string_view dots);

    // A width x height copy, each pixel the source's bilinear sample at (x / width, y / height);
    // nullptr (logged) for no source or a size below one pixel.
    static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture* source, int width, int height);

    // The Ts of the direct children, in child order, only those active and enabled.
    template <typename T> static std::vector<T*> GetImmediateIEntities(const engine::Transform& transform) {
        std::vector<T*> out;
        for (engine::Transform* child : transform.children())
            if (T* c = child->gameObject()->GetComponent<T>(); c && c->isActiveAndEnabled())
                out.push_back(c);
        return out;
    }

    // An element at a uniformly random index of the shared random source; a default T (logged)
    // for an empty list.
    template <typename T> static T GetRandomElement(const std::vector<T>& list) {
        return RandomElement(list.data(), list.size());
    }
    template <typename T, size_t N> static T GetRandomElement(const std::array<T, N>& array) {
        return RandomElement(array.data(), N);
    }

    // Seeded in-place shuffle: element i swaps with a random index in [i, n), for i up to n - 2.
    template <typename T> static std::vector<T>& ShuffleArray(std::vector<T>& array, uint64_t seed) {
        engine::Random random(seed);
        const int n = static_cast<int>(array.size());
        for (int i = 0; i + 1 < n; ++i)
            std::swap(array[i], array[random.Range(i, n)]);
        return array;
    }

private:
    template <typename T> static T RandomElement(const T* items, size_t count) {
        if (count == 0) {
            engine::Log::Warning("Utilities.GetRandomElement of an empty list; giving a default value");
            return T{};
        }
        return items[engine::Random::Shared().Range(0, static_cast<int>(count))];
    }
};

} // namespace wobo
