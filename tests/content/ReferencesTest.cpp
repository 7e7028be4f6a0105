// Follows every reference of every table, layout and armature.
//
// A new table is found by itself, and so are its give strings, units and file names. For any other column that names
// something, add a line to `Columns` in Checks.cpp.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/base/Files.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/ItemNames.h"
#include "tests/content/Checks.h"
#include "town/ShopGood.h"

namespace content {
namespace {

namespace fs = std::filesystem;

struct ForgingRow {
    std::string typeLevel;

    static ForgingRow read(TableRow& row) { return {row.text("TypeLevel")}; }
};

/// The columns that name what is paid or consumed; every other column that names items grants them.
const std::set<std::string> SpentColumns = {
    "WJ_YangCheng.Mate",          "WJ_YangCheng.CostWJ",  "WJ_YangCheng.Cost", "WJ_HeCheng.GeneralMate",
    "WJ_HeCheng._CostMoney",      "WJ_HeCheng.TypeLevel", "_CostName",         "_costDaoju",
    "ShenBing_Equip.GeneralMate",
};
/// What the code itself grants: achievement points for tasks, arena points for fights.
const std::set<std::string> GrantedByTheCode = {"成就点", "擂台积分"};

/// The columns of a row, and whether each is a text.
std::map<std::string, bool> shapeOf(const rapidjson::Value& row) {
    std::map<std::string, bool> shape;
    for (const auto& cell : row.GetObject()) shape[cell.name.GetString()] = cell.value.IsString();
    return shape;
}

struct ItemsMet {
    std::set<std::string> spent;
    std::set<std::string> granted;
};

void checkRows(const std::string& table, const rapidjson::Value& rows, ItemsMet& met) {
    for (rapidjson::SizeType index = 0; index < rows.Size(); ++index) {
        SCOPED_TRACE("row " + std::to_string(index));
        ASSERT_TRUE(rows[index].IsObject());
        EXPECT_EQ(shapeOf(rows[index]), shapeOf(rows[0])) << "the columns differ from the first row's";
        for (const auto& cell : rows[index].GetObject()) {
            if (!cell.value.IsString() || cell.value.GetStringLength() == 0) continue;
            const std::string column = cell.name.GetString();
            const std::string text = cell.value.GetString();
            SCOPED_TRACE("column " + column);
            checkGlyphs(text);
            const bool spends = SpentColumns.contains(table + "." + column) || SpentColumns.contains(column);
            itemsMet = spends ? &met.spent : &met.granted;
            if (const Check check = checkFor(table, column, text)) check(text);
            itemsMet = nullptr;
        }
    }
}

/// Whether a player can come by an item: granted as it is, drawn at random as one of its kind, forged from the level
/// below, or made from its fragments.
bool canBeEarned(const std::string& name, const ItemsMet& met) {
    if (met.granted.contains(name) || GrantedByTheCode.contains(name)) return true;
    if (const Daoju* item = findDaoju(name); item && item->getType() == itemtype::Gem) {
        const int level = getInt(name);
        const std::string colour = name.substr(name.find("级") + std::string("级").size());
        const std::string below = std::to_string(level - 1) + "级" + colour;
        const bool forged = findRow(table<ForgingRow>("WJ_HeCheng"), &ForgingRow::typeLevel, below) != nullptr;
        return met.granted.contains(std::to_string(level) + "级" + itemtype::Gem) ||
               (level > 1 && forged && canBeEarned(below, met));
    }
    return findDaoju<Daoju_Role>(name) && met.granted.contains(name + itemtype::Fragment);
}

TEST_F(Content, EveryReferenceOfEveryTableLeadsSomewhereAndWhatIsSpentCanBeEarned) {
    ItemsMet met;
    for (const std::string& file : filesOf(".json", resFolder() / "Json")) {
        SCOPED_TRACE("Json/" + file);
        const std::string table = fs::path(file).replace_extension();
        rapidjson::Document document;
        document.Parse(engine::files::read("Json/" + file).value_or("").c_str());
        if (document.IsObject() && document.HasMember(table.c_str()) && document[table.c_str()].IsArray()) {
            checkRows(table, document[table.c_str()], met);
        } else {
            ADD_FAILURE() << "this is not JSON with an array named " << table;
        }
    }
    for (const char* shop : {ShopTable, MysteryShopTable}) {
        for (const ShopGood& good : table<ShopGood>(shop)) {
            for (const GiveInfo& line : good.contents()) met.granted.insert(line.name);
        }
    }
    EXPECT_THAT(met.spent, testing::Contains(item::StarStone)) << "the walk missed the costs";
    // Spent by the screens themselves: sweeps, speed-ups, summons, renaming, training and resetting.
    met.spent.insert({item::ChallengeToken, item::GaleToken, item::LowSummonToken, item::MiddleSummonToken,
                      item::HighSummonToken, item::RenameCard, item::AttributePill, "体力洗点卡", "力量洗点卡",
                      "耐力洗点卡", "敏捷洗点卡"});
    for (const std::string& name : met.spent) EXPECT_TRUE(canBeEarned(name, met)) << "nothing grants " << name;
}

TEST_F(Content, EveryLayoutAndArmatureLoads) {
    for (const std::string& file : filesOf(".csb")) checkFile(file);
    for (const std::string& file : filesOf(".ExportJson")) EXPECT_TRUE(engine::ArmatureStore::add(file)) << file;
}

TEST_F(Content, TheFontHasEveryCharacterOfTheLayoutsAndTheCode) {
    const std::map<std::string, std::string> sources = {
        {resFolder(), ".csb"},
        {PROJECT_FOLDER "/Classes", ".cpp"},
        {PROJECT_FOLDER "/server", ".cpp"},
        {PROJECT_FOLDER "/desktop", ".cpp"},  // the message box of a refused start, in the game's font
        {PROJECT_FOLDER "/engine/app", ".cpp"}};
    for (const auto& [folder, extension] : sources) {
        for (const std::string& file : filesOf(extension, folder)) {
            const std::string path = fs::path(folder) / file;
            SCOPED_TRACE(path);
            checkGlyphs(engine::files::read(path).value_or(""));
        }
    }
}

}  // namespace
}  // namespace content
