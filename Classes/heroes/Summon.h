// What the tavern's summons (zhaohuan) yield.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Daoju;

/// The price in ingots of the draw that a high token pays for.
inline constexpr int IngotSummonPrice = 100;
/// The named counter of summons.
inline constexpr char SummonsMade[] = "酒馆召唤";

/// A hero's fragments and how many, or a hero and its quality.
struct Summon {
    std::string name;
    int value = 0;
};

/// The heroes that can be summoned, in catalogue order.
std::vector<const Daoju*> summonPool();

/// What the token of that name draws from a pool that is not empty. Every hero is equally likely.
Summon drawSummon(std::string_view token, const std::vector<const Daoju*>& pool);
