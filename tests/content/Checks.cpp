/*
 * Follows the references in texts from the shipped tables and fails the running test where one
 * leads nowhere. checkFor chooses a check by the column, or else by the form of the text, and
 * returns it for the caller to run. Checks of compound texts split them at their separators and
 * pass the pieces on: chests and sign-in rewards go to checkGives, which goes to checkItem, and a
 * unit goes to checkHero and checkSkills. The lookups read the game's own catalogues, so the game
 * must be launched first, as the Content fixture does.
 */
#include "tests/content/Checks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <vector>

#include "data/BUFFTool.h"
#include "data/RoleBattleString.h"
#include "data/SkillTool.h"
#include "engine/base/Files.h"
#include "engine/base/Utf8.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "framework/Navigation.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"

namespace content {
namespace {

// Returns the whole text when the separator is absent, so an entry without a tip is its own name.
std::string before(const std::string& text, char separator) {
    return text.substr(0, text.find(separator));
}

void checkHero(const std::string& name) {
    EXPECT_TRUE(findDaoju<Daoju_Role>(name)) << "no hero is called " << name;
}

}  // namespace

std::filesystem::path resFolder() {
    // The folder is known by a file that lies directly in it. If that file is not found, value()
    // throws.
    return engine::files::find("theme.xml").value().parent_path();
}

// The extension includes its dot, as in ".csb". The order of the result is whatever the file
// system gives.
std::vector<std::string> filesOf(const std::string& extension, const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path().lexically_relative(folder));
    }
    // An empty result fails here, since a test that loops over no files would otherwise pass
    // without checking anything.
    EXPECT_FALSE(files.empty()) << folder << " has no " << extension;
    return files;
}

void checkItem(const std::string& name) {
    // Added before the lookup, so the set also holds names that turn out to be unknown.
    if (itemsMet) itemsMet->insert(name);
    // This lookup answers an unknown name with a mystery item, whereas findDaoju gives null.
    const Daoju* item = getDaojuByName(name);
    EXPECT_FALSE(item->isMystery()) << "no item is called \"" << name << '"';
    EXPECT_FALSE(item->as<Daoju_Role>()) << name << " is granted only with a quality, as in 2J" << name;
}

void checkGives(const std::string& text) {
    for (const GiveInfo& line : GiveTool::getGivesByStrAndCount(text)) {
        checkItem(line.name);
        EXPECT_GT(line.count, 0) << line.name;
        // An item that does not stack is shown and stored once for each that is granted.
        EXPECT_TRUE(getDaojuByName(line.name)->getCouldSup() || line.count <= 10) << line.name << " does not stack";
    }
}

void checkDevelopmentCost(const std::string& text) {
    // A real hero takes the place of the placeholder so that the text names things that can be
    // looked up. The names are not passed to checkItem, because that refuses a hero given by his
    // plain name.
    for (const GiveInfo& line : GiveTool::getGivesByStrAndCount(replaced(text, item::ThisHero, "关羽"))) {
        if (itemsMet) itemsMet->insert(line.name);
        EXPECT_TRUE(findDaoju(line.name)) << "no item is called " << line.name;
    }
}

void checkIcons(const std::string& text) {
    for (const std::string& entry : splitByString(text, ",")) {
        EXPECT_TRUE(findDaoju(before(entry, ':'))) << "no item is called " << entry;
    }
}

void checkChests(const std::string& text) {
    for (const std::string& chest : splitByString(text, ",")) {
        EXPECT_GT(getInt(chest), 0) << chest << " has no star total";
        // For "8:元宝*50" the number is 8 and the reward "元宝*50". The comma already separates
        // chests, so a chest has one reward.
        checkGives(chest.substr(chest.find(':') + 1));
    }
}

void checkSignInReward(const std::string& text) {
    // The slash separates the chests here, which leaves the comma free for several rewards in one.
    // An entry without a colon is kept whole, since npos + 1 wraps round to 0.
    for (const std::string& entry : splitByString(text, "/")) checkGives(entry.substr(entry.find(':') + 1));
}

void checkUnit(const std::string& text) {
    const RoleBattleString unit = RoleBattleString::parse(text);
    checkHero(unit.name);
    // A unit may be written without stats, so their presence is tested before the hit points are
    // read.
    EXPECT_TRUE(unit.stats && unit.stats->getHP() > 0) << unit.name << " has no hit points";
    for (const RoleBattleString::Skill& skill : unit.skills) checkSkills(skill.name);
}

void checkSkills(const std::string& text) {
    for (const std::string& name : splitByString(text, ",")) {
        EXPECT_TRUE(SkillTool::getInstance()->getSkill(name)) << "no skill is called " << name;
    }
}

void checkStates(const std::string& text) {
    for (const std::string& name : splitByString(text, ",")) {
        // These two act at once and must not be buffs, or they would be stored instead.
        const bool instant = name == "吸血" || name == "伤害溢出";
        // The two sides must differ: an ordinary state has to be found as a buff, while the two
        // instant ones must not be found.
        EXPECT_NE(BUFFTool::getInstance()->getBuff(name) != nullptr, instant) << "the state " << name;
    }
}

void checkTalk(const std::string& text) {
    for (const std::string& line : splitByString(text, "/")) {
        const std::vector<std::string> parts = splitByString(line, ":");
        // One part is a line without a speaker and two are a speaker and his words. A colon within
        // the words would make a third.
        EXPECT_TRUE(parts.size() == 1 || parts.size() == 2) << "a line is empty or would be cut short: " << line;
        if (parts.size() > 1) checkHero(before(parts[0], '-'));
    }
}

void checkScene(const std::string& name) {
    EXPECT_TRUE(findRow(getSceneTable(), &SceneEntry::name, name)) << "no screen is called " << name;
}

void checkTable(const std::string& name) {
    EXPECT_TRUE(tableExists(name)) << "no table is called " << name;
}

void checkFile(const std::string& file) {
    // On failure this leaves only checkFile, so the caller goes on, and the loaders are not asked
    // for a file that is absent.
    ASSERT_TRUE(engine::files::exists(file)) << "there is no file " << file;
    // The loaders report what is wrong as resource faults.
    if (file.ends_with(".png") || file.ends_with(".jpg")) engine::loadTexture(file);
    if (file.ends_with(".csb")) engine::loadLayout(file);
}

void checkGlyphs(const std::string& text) {
    const std::shared_ptr<engine::Font> font = engine::Font::get("font/CUHEISJ.TTF");
    std::u32string missing;
    // Characters below the space, such as line breaks, are not drawn and need no glyph.
    for (const char32_t character : engine::utf8::decode(text)) {
        if (character >= U' ' && !font->hasGlyph(character)) missing += character;
    }
    // Turned back into UTF-8 so that a failure prints the very characters that are missing.
    EXPECT_EQ(engine::utf8::encode(missing), "") << "the font lacks these characters";
}

namespace {

/// By "column" in every table, or by "table.column".
const std::map<std::string, Check> Columns = {
    {"WJ_Helo.Skills", checkSkills},
    {"HeloSkill_Set.StateType", checkStates},
    {"WJ_YangCheng.Mate", checkDevelopmentCost},
    {"WJ_YangCheng.CostWJ", checkDevelopmentCost},
    {"WJ_EveryDayGive.Mate", checkSignInReward},
    {"WJ_HeCheng.TypeLevel", checkItem},
    {"HuoDong_Set.DataSrc", checkTable},
    {"_CostName", checkItem},
    {"GoTo", checkScene},
    {"_MustGet", checkGives},
    {"_CouldGet", checkGives},
    {"FB_Baoxiang", checkChests},
    {"_FB_SrcPath", checkTable},
    {"_FB_GetIcons", checkIcons},
    {"_GQ_SrcPath", checkTable},
    {"_GQ_GetIcons", checkIcons},
    {"_GQ_Enemy", checkIcons},
    {"SLT_Set._SrcPath", checkTable},
    {"_getIcons", checkIcons},
    {"_costDaoju", checkItem},
    {"_turnMonsters", checkIcons},
    {"StartTalk", checkTalk},
    {"MyWinTalk", checkTalk},
    {"MyLoseTalk", checkTalk},
};

}  // namespace

Check checkFor(const std::string& table, const std::string& column, const std::string& text) {
    // The key with the table comes first, so a rule for one table outranks a general one for its
    // column. A column listed by either key gets its check whatever the cell holds.
    for (const std::string& key : {table + "." + column, column}) {
        if (const auto found = Columns.find(key); found != Columns.end()) return found->second;
    }
    // The whole column name must match: Role3 does, Role12 does not.
    static const std::regex unitColumn(R"(Role\d)");
    // A name, a colon and four numbers at the very start, as in "张宝:2020,475,110,57:妖风".
    static const std::regex unit(R"(^[^:,]+:\d+,\d+,\d+,\d+)");
    static const std::regex file(R"(\.(png|jpg|csb|mp3|wav)$)");
    static const std::regex gives(R"(\*\d)");
    if (std::regex_match(column, unitColumn) || std::regex_search(text, unit)) return checkUnit;
    if (std::regex_search(text, file)) return checkFile;
    // Only an asterisk before a digit marks a give string, so "元宝*50" is checked while a bare "烤肉"
    // in an unlisted column gets null.
    return std::regex_search(text, gives) ? checkGives : nullptr;
}

}  // namespace content
