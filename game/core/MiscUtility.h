#pragma once
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/SeededRandom.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

// Shared operations several subsystems call.
class MiscUtility {
public:
    // Whether the current pointer (the mouse, or the first touch) is over any interface element.
    static bool IsPointerOverUIObject() { return bw::EventSystem::IsPointerOverUIObject(); }

    enum class RoundingType { Floor = 0, Ceiling = 1, Round = 2 };

    // nearest × (value / nearest) rounded down, up, or to the nearest whole number with halves to even.
    static int RoundToNearest(float value, int nearest, RoundingType type) {
        float q = value / static_cast<float>(nearest);
        float r;
        switch (type) {
            case RoundingType::Floor:
                r = std::floor(q);
                break;
            case RoundingType::Ceiling:
                r = std::ceil(q);
                break;
            default:
                r = std::nearbyint(q);
                break;
        }
        return nearest * static_cast<int>(r);
    }
    static int RoundToNearest(int value, int nearest, RoundingType type) {
        return RoundToNearest(static_cast<float>(value), nearest, type);
    }

    // Places a 3D model in a display slot so that it fits a box of width × height × width, centred on the
    // slot. A model without renderers, or with empty bounds, keeps its scale and place.
    static void CenterAndScaleToFit(bw::GameObject* model, bw::Transform* slot, float width, float height);

    // In place: n-1 draws for n items, none for 0 or 1. Without a generator one seeded from the clock is
    // used.
    template <typename T>
    static void Shuffle(std::vector<T>& list, bw::SeededRandom* rng = nullptr) {
        bw::SeededRandom clockSeeded(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        bw::SeededRandom& r = rng ? *rng : clockSeeded;
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = r.Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};
