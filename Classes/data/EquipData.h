// The save record of a piece of equipment.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/BattleData.h"

inline constexpr int MaxSockets = 5;

/// What is stored of one owned piece.
struct EquipData {
    /// Both readers give nothing for a record that is cut short, and bring the number of sockets into range.
    static std::optional<EquipData> parse(std::string_view saveString);
    static std::optional<EquipData> fromImage(std::span<const std::uint8_t> image);
    std::string getSaveStr() const;

    int getDaojuID() const { return daojuID; }

    bool operator==(const EquipData&) const = default;

    int daojuID = 0;
    int objectID = 0;  ///< 0 until the piece is first saved.
    int tickMark = 0;  ///< Some lists tick the piece's icon when this is above 0. Nothing sets it.
    int level = 0;
    float multiplier = 1;
    BattleData stats;                         ///< What the piece itself gives its wearer.
    int openKong = 0;                         ///< How many gem sockets (孔) are open.
    std::array<int, MaxSockets> baoshiIDs{};  ///< The catalogue id of the gem (宝石) in each socket, or 0.

    // These only travel from one save to the next.
    BattleData baseStats;
    int spare = 0;
    bool flag = false;
    std::array<int, 8> reserved{};
};
