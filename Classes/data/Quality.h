// The quality of a hero, which the code calls its label: 0 to 4, shown as C, B, A, S and SS.
#pragma once

#include <optional>
#include <string_view>

#include "data/BattleData.h"

inline constexpr int HighestLabel = 4;
/// From this quality on a hero can use its skill.
inline constexpr int FirstLabelWithSkill = 2;

// Each of these takes a label outside 0 to 4 for the nearest one inside.
const char* gradeOfLabel(int label);
int maxStarOfLabel(int label);
/// The share of a hero's catalogue growth that it has at that quality.
BattleData growthAtLabel(const BattleData& growth, int label);

std::optional<int> labelOfGrade(std::string_view grade);
