// A small catalogue with round numbers, so that tests of rules do not change when the game is rebalanced.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Format.h"

/// Each of these writes one row as JSON.
namespace sample {

// The format takes its values by position, and in another order than the parameters: `type` comes
// third and `fragments` last. A new field needs its value at the matching place. `grow` is four
// bare numbers, such as "5,5,5,5".
inline std::string hero(int id, const char* name, const char* kingdom, const char* grow, const char* skills = "",
                        int fragments = 10, const char* type = "武将") {
    return engine::format(
        R"({"ID": %d, "Name": "%s", "Type": "%s", "Guo": "%s", "Sex": "男", "Attr": "10,10,10,10", "Grow": "%s",
            "Skills": "%s", "GetLabel": 1, "HC_SP_Count": %d, "Price": 0, "PriceType": 0, "GuGeType": 0, "AttLen": 0,
            "SkillLen": 0, "BodyScale": 1, "AttEffScale": 1.0, "Desc": "名将"})",
        id, name, type, kingdom, grow, skills, fragments);
}

// Unlike a hero's, `grow` is a list of named stats, such as "攻击:30,防御:10". The material in
// GeneralMate is the same for each piece.
inline std::string equipment(int id, const char* name, const char* type, int level, const char* grow) {
    return engine::format(R"({"ID": %d, "Name": "%s", "Type": "%s", "Level": %d, "Grow": "%s", "Sex": "", "Price": 0,
                              "PriceType": 0, "Desc": "", "GeneralMate": "高级晶石*2"})",
                          id, name, type, level, grow);
}

// The kind is written as the name, so gems of one kind share a name and differ by ID and level, as
// 101 and 107 do in the catalogue.
inline std::string gem(int id, const char* kind, int level, const char* stats) {
    return engine::format(
        R"({"ID": %d, "Name": "%s", "Level": %d, "Grow": "%s", "DoUser": "", "Price": 0, "PriceType": 0, "Desc": ""})",
        id, kind, level, stats);
}

// `stacks` is written to "Sup", ahead of `value`, so the two change places between parameters and
// format. The name is a std::string here and has to go in as c_str(), because %s expects a C
// string.
inline std::string plainItem(int id, const std::string& name, const char* type, int value = 0, int stacks = 1) {
    return engine::format(R"({"ID": %d, "Name": "%s", "Type": "%s", "Label": 0, "Sup": %d, "Price": 5, "PriceType": 0,
                              "Value": %d, "RandValue": 0, "Desc": "物品"})",
                          id, name.c_str(), type, stacks, value);
}

// `stateChances` and `states` are lists that run in parallel: "0,40" with "晕眩,流血" puts 0 beside
// the first state and 40 beside the second. The damage "10,15,20" is the same for each skill made
// here.
inline std::string skill(int id, const char* name, const char* stateChances, const char* states) {
    return engine::format(
        R"({"ID": %d, "SkillName": "%s", "Desc": "造成[HurtNum]点伤害", "HurtNum": "10,15,20", "StateGL": "%s",
            "StateNum": "", "StateTurn": "2", "StateType": "%s", "DoType": "敌方", "AttType": "", "PlayNode": "",
            "StateNumType": "", "StateTurnType": "", "HurtNumSrc": "", "StateDoType": "", "HurtType": "", "DownCsb": "",
            "UpCsb": "", "HurtCount": 1, "SP": 3, "CD": 2, "DHType": 0, "SkillEffScale": 1.0})",
        id, name, stateChances, states);
}

/// The stamina limit is ten times the level, and every other allowance 1.
inline std::string level(int number, int experience, const char* message = "") {
    // `number` goes in twice, as the level itself and times ten as _MaxTili: level 12 gets 120.
    // catalogue() contains no such rows, so a test that needs levels has to write that table
    // itself.
    return engine::format(
        R"({"_Level": %d, "_LevelExp": %d, "_Msg": "%s", "_MaxTili": %d, "_MaxJFL": 1, "_AddSpeed": 1, "_AddTili": 1,
            "_LeitaiCount": 1, "_SLTSD": 1, "_SLTTZ": 1, "_FBSD": 1, "_FBTZ": 1})",
        number, experience, message, number * 10);
}

// Joins rows with commas but adds no brackets, as ScratchGameData::writeTable() puts them around
// the result. No rows give an empty text, and thus a table with an empty list. The comma depends
// on the text so far, so the first row gets none.
inline std::string rows(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& row : each) text += (text.empty() ? "" : ",") + row;
    return text;
}

/// The five item tables, the skills and no buffs, as pairs of name and rows.
inline std::vector<std::pair<std::string, std::string>> catalogue() {
    // Tests lean on these very numbers, so add rows rather than change them. Hero 12 refers to its
    // skill by the name that row 1 of HeloSkill_Set carries; the two change together. The rows
    // differ on purpose-built edges: hero 90 has another type and no skills, piece 302 ends in a
    // stat without a number, item 8 has a "Sup" of 0. StateDH_Set has no rows but is listed, so
    // its file still gets written.
    return {
        {"WJ_Helo", rows({hero(12, "关羽", "蜀", "5,5,5,5", "青龙斩"), hero(13, "黄盖", "吴", "100,50,30,9"),
                          hero(90, "黄巾军", "群", "3,3,3,3", "", 9999, "敌人")})},
        {"WJ_Baoshi", rows({gem(101, "红宝石", 1, "50,0,0,0"), gem(201, "绿宝石", 1, "0,0,5,9"),
                            gem(107, "红宝石", 7, "900,0,0,0")})},
        {"WJ_Equip", rows({equipment(301, "砍柴刀", "武器", 0, "攻击:30,防御:10"),
                           equipment(302, "环首刀", "武器", 11, "攻击:80,运气:7,速度"),
                           equipment(303, "布衣", "衣服", 10, "血量:70"), equipment(304, "战靴", "鞋子", 25, "速度:4"),
                           equipment(305, "金盔", "头饰", 35, "防御:40")})},
        {"ShenBing_Equip", rows({equipment(401, "火凤冠", "头饰", 40, "防御:99")})},
        {"WJ_Daoju", rows({plainItem(1, "银币", "货币"), plainItem(2, "元宝", "货币"), plainItem(3, "体力", "货币"),
                           plainItem(4, "等级", "计数"), plainItem(5, "经验", "计数"), plainItem(6, "1级宝石", "随机"),
                           plainItem(7, "0级随机", "随机"), plainItem(8, "初级晶石", "打造晶石", 0, 0)})},
        {"HeloSkill_Set", rows({skill(1, "青龙斩", "0,40", "晕眩,流血"), skill(2, "强攻", "100", "")})},
        {"StateDH_Set", ""},
    };
}

}  // namespace sample
