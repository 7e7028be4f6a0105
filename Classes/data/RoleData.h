// The save record of a hero (role).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/BattleData.h"

/// Weapon, clothes, headwear and shoes.
inline constexpr int EquipSlotCount = 4;

/// What is stored of one owned hero, and the attribute points that follow from it.
struct RoleData {
    /// Both readers give nothing for a record that is cut short, and bring star and label into range.
    static std::optional<RoleData> parse(std::string_view saveString);
    static std::optional<RoleData> fromImage(std::span<const std::uint8_t> image);
    std::string getSaveStr() const;

    /// The attribute points that the step from this star to the next grants; 0 beyond the table.
    static int getStarAddAttr(int star);
    /// The attribute points of a quality step; 0 beyond the table.
    static int getLabelAddAttr(int label);

    /// The extra (额外) points from attribute pills, and their limit at this quality.
    int getEWAttr() const { return extraPoints; }
    int getEWAttrMax() const;
    /// Every point earned, by stars, quality and pills.
    int getAllAttr() const;
    /// The points not yet allocated.
    int getHaveAttr() const;

    bool operator==(const RoleData&) const = default;

    int daojuID = 0;
    int objectID = 0;  ///< 0 until the hero is first saved.
    int extraPoints = 0;
    BattleData attrPoints;  ///< The points that the player has allocated.
    BattleData selfGrow;    ///< Personal aptitude, drawn once. It is shown, but counts for no stat.
    std::array<int, EquipSlotCount> equipIDs{};  ///< The ObjectID of the piece in each slot, or 0.
    std::string name;
    int star = 0;
    int label = 0;
    std::string skillName;

    // These only travel from one save to the next.
    std::array<int, 9> reserved{};
    bool flag = false;
};
