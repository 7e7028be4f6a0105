// Where the main city's buttons lie, for the hand to point at.
#pragma once

#include "engine/base/Geometry.h"

namespace city {

inline constexpr engine::Vec2 Tavern{50, 310};
inline constexpr engine::Vec2 Shop{50, 435};
inline constexpr engine::Vec2 Campaign{998, 430};
inline constexpr engine::Vec2 Exploration{998, 340};
inline constexpr engine::Vec2 Arena{998, 150};
inline constexpr engine::Vec2 Blacksmith{570, 50};
inline constexpr engine::Vec2 Heroes{675, 50};
inline constexpr engine::Vec2 Backpack{790, 50};
inline constexpr engine::Vec2 LineUp{890, 60};
inline constexpr engine::Vec2 Tasks{770, 550};

}  // namespace city
