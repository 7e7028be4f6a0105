/*
 * Reads, writes, adds and scores the four stats. The text form is positional, so parse and
 * toString must keep the same order of hp, ad, dp and sd.
 */
#include "data/BattleData.h"

#include <vector>

#include "engine/base/Format.h"
#include "framework/Numbers.h"
#include "framework/Text.h"

BattleData BattleData::parse(std::string_view text) {
    std::vector<std::string> pieces = splitByString(text, ",");
    // Makes the four indexes below valid: "100,20" is padded to 100, 20, 0, 0, and pieces beyond
    // the fourth are dropped.
    pieces.resize(AllStats.size());
    return {getInt(pieces[0]), getInt(pieces[1]), getInt(pieces[2]), getInt(pieces[3])};
}

std::string BattleData::toString() const {
    return engine::format("%d,%d,%d,%d", hp, ad, dp, sd);
}

void BattleData::add2(const BattleData& other) {
    for (const Stat& stat : AllStats) this->*stat.value = saturatingAdd(this->*stat.value, other.*stat.value);
}

void BattleData::met2(const BattleData& other) {
    for (const Stat& stat : AllStats) this->*stat.value = saturatingSubtract(this->*stat.value, other.*stat.value);
}

// With hp 700, ad 50, dp 10 and sd 4 the sum is 100 + 50 + 13 + 20 = 183.
int BattleData::getSorce() const {
    // Scores are compared with those on the server, so the sum is rounded to a float at exactly these steps.
    auto score = static_cast<float>(hp / 7.0);
    score = static_cast<float>(static_cast<double>(score) + ad);
    score = static_cast<float>(static_cast<double>(score) + dp * 1.3);
    score += static_cast<float>(sd * 5.0);
    return truncateToInt(score);
}

BattleData operator+(BattleData left, const BattleData& right) {
    left.add2(right);
    return left;
}

BattleData operator-(BattleData left, const BattleData& right) {
    left.met2(right);
    return left;
}

std::string Stat::bonusText(const BattleData& stats) const {
    return engine::format("%s +%d", name, stats.*value);
}
