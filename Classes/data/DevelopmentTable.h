// The materials that developing (养成) a hero takes, from the table "WJ_YangCheng".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GiveInfo.h"

class TableRow;

inline constexpr char DevelopmentTableName[] = "WJ_YangCheng";
inline constexpr char StarUpStep[] = "升星";
inline constexpr char AdvancementStep[] = "进阶";

/// One step: from the star or the quality `level` to the next.
struct DevelopmentRow {
    std::string type;
    int level = 0;
    /// A give string in which "本武将" stands for the hero's name.
    std::string mate;
    /// Give strings of one line: the heroes (武将) that are consumed, written like `mate` or empty, and the price.
    std::string costWJ;
    std::string cost;

    static DevelopmentRow read(TableRow& row);

    std::vector<GiveInfo> materialsFor(std::string_view heroName) const;
};

const std::vector<DevelopmentRow>& developmentTable();
