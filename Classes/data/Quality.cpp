/*
 * Keeps one table row per quality. Lookups by label share qualityOf, which clamps, while
 * labelOfGrade searches the other way and accepts exact grades.
 */
#include "data/Quality.h"

#include <algorithm>
#include <array>

#include "framework/Numbers.h"

namespace {

struct Quality {
    const char* grade;
    float growthFactor;
    int maxStar;
};

constexpr std::array<Quality, HighestLabel + 1> Qualities{{
    {"C", 0.4F, 0},
    {"B", 0.55F, 3},
    {"A", 0.7F, 6},
    {"S", 0.85F, 9},
    {"SS", 1.0F, 12},
}};

const Quality& qualityOf(int label) {
    return Qualities[std::clamp(label, 0, HighestLabel)];
}

}  // namespace

const char* gradeOfLabel(int label) {
    return qualityOf(label).grade;
}

int maxStarOfLabel(int label) {
    return qualityOf(label).maxStar;
}

BattleData growthAtLabel(const BattleData& growth, int label) {
    BattleData scaled;
    for (const Stat& stat : AllStats) {
        // Each stat is cut separately: a growth of 33 at label 1 is 33 * 0.55 = 18.15, stored as
        // 18.
        scaled.*stat.value = truncateToInt(static_cast<float>(growth.*stat.value) * qualityOf(label).growthFactor);
    }
    return scaled;
}

std::optional<int> labelOfGrade(std::string_view grade) {
    for (int label = 0; label <= HighestLabel; ++label) {
        // The whole string must match, case included, so "SS" passes over "S" and "s" finds
        // nothing.
        if (grade == gradeOfLabel(label)) return label;
    }
    return std::nullopt;
}
