// A named set of stats with a pool of hit points.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data/BattleData.h"

/// The record that the world boss's stored enemy data is made of.
struct RoleBattleData {
    static constexpr std::size_t ImageSize = 536;

    /// Reads a stored image; nothing when the bytes are too few for one.
    static std::optional<RoleBattleData> fromImage(std::span<const std::uint8_t> image);

    /// Fills the pool, up to the stats' hit points.
    void addHP(int amount);
    /// Drains the pool, down to 0.
    void cutHP(int amount);

    std::string name;
    BattleData stats;
    int nowHP = 0;
};
