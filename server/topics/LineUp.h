// Arena line-ups, and their JSON form.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

constexpr int LineUpSlots = 5;

struct Unit {
    int heroId = 0;
    std::string name;
    std::string skills;
    int slot = 0;
    int hp = 0;
    int attack = 0;
    int defence = 0;
    int speed = 0;
    int stars = 0;
    int rebirths = 0;
    int isBoss = 0;
    int isStrategist = 0;
};

using LineUp = std::vector<Unit>;

/// Reads {"data":[...]}. Gives nothing for a line-up that could upset the game of whoever meets it.
std::optional<LineUp> parseUploadedLineUp(const std::string& json);

/// A bare array, in which every unit has every member.
std::string writeLineUp(const LineUp& lineUp);

}  // namespace server
