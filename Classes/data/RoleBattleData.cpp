/*
 * Decodes a stored record by fixed byte offsets, and changes its hit point pool with arithmetic
 * that saturates instead of wrapping round.
 */
#include "data/RoleBattleData.h"

#include <algorithm>

#include "data/RecordReaders.h"
#include "framework/Numbers.h"

std::optional<RoleBattleData> RoleBattleData::fromImage(std::span<const std::uint8_t> image) {
    if (image.size() < ImageSize) return std::nullopt;
    const ImageReader at(image);
    return RoleBattleData{.name = at.name(84), .stats = at.stats(36), .nowHP = at.integer(64)};
}

void RoleBattleData::addHP(int amount) {
    // With 100 hp, 90 left and an amount of 30, the sum of 120 is cut to 100.
    nowHP = std::min(saturatingAdd(nowHP, amount), stats.hp);
}

void RoleBattleData::cutHP(int amount) {
    nowHP = std::max(saturatingSubtract(nowHP, amount), 0);
}
