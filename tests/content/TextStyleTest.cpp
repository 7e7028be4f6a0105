// Holds the texts that players read to one style: those of the tables and the layouts, through the game's own
// loaders, and the literals of the code. Chinese takes its own punctuation (，：；？！), an ellipsis is ……, a
// question ends in its mark, and a count follows its item as 烤肉x5, the form that the reward messages use.
//
// Data is no text: in give strings, units and lists of names the ASCII , : * and / are separators (docs/game-data.md).
// The texts that the game's original design words as they stand keep their own punctuation; they are the list
// `OriginalTexts` below, which fails as well when the code no longer holds one of them.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/RoleBattleString.h"
#include "engine/base/Files.h"
#include "engine/base/Utf8.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "tests/content/Checks.h"

namespace content {
namespace {

namespace fs = std::filesystem;

bool isChinese(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E) || c == U'…' ||
           c == U'“' || c == U'”';
}

/// The character so many steps away, over blanks; 0 past either end.
char32_t neighbour(std::u32string_view text, std::size_t at, int step) {
    for (auto i = static_cast<std::ptrdiff_t>(at) + step; i >= 0 && i < std::ssize(text); i += step) {
        if (text[i] != U' ') return text[i];
    }
    return 0;
}

/// What in a text breaks the style, or nothing.
std::string styleFault(std::string_view text) {
    const std::u32string characters = engine::utf8::decode(text);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t c = characters[at];
        const char32_t before = neighbour(characters, at, -1);
        const char32_t after = neighbour(characters, at, 1);
        if (std::u32string_view(U",:;?!").find(c) != std::u32string_view::npos &&
            (isChinese(before) || isChinese(after))) {
            return "an ASCII " + engine::utf8::encode(std::u32string(1, c)) + " beside Chinese: write ，：；？！";
        }
        if ((c == U'.' && after == U'.') || (c == U'。' && after == U'。')) return "an ellipsis of dots: write ……";
        if (c == U'…') {
            const auto run = characters.find_first_not_of(U'…', at);
            if ((run == std::u32string::npos ? characters.size() : run) - at != 2) return "an ellipsis is ……, two of …";
            ++at;
        }
        if ((c == U'×' || c == U'X' || c == U'＊') && isChinese(before) &&
            ((after >= U'0' && after <= U'9') || after == U'%')) {
            return "a count is written x5, as in 烤肉x5";
        }
        if (c == U'吗' && (after == 0 || std::u32string_view(U"。！\n").find(after) != std::u32string_view::npos)) {
            return "a question without its mark: end it with ？";
        }
    }
    return {};
}

TEST(TextStyle, EachRuleFindsWhatItIsFor) {
    const struct {
        const char* text;
        bool isFine;
    } cases[] = {
        {"材料不足，进阶失败", true},
        {"材料不足,进阶失败", false},
        {"属性丹数量:%d", false},
        {"ID:%d 的玩家", true},  // the colon stands between ASCII
        {"你要退出吗?", false},
        {"读档成功 !", false},
        {"唉……", true},
        {"正在探索....", false},
        {"正在探索。。。", false},
        {"等一下…", false},
        {"烤肉x5", true},
        {"烤肉×5", false},
        {"获得【%s】X%d", false},
        {"获得【%s】x%d", true},
        {"你确定吗？", true},
        {"确定要退出游戏吗", false},
        {"确定要退出吗。", false},
        {"不是说好了吗，怎么又来了？", true},  // a question asked on the way
        {"吗啡", true},
    };
    for (const auto& c : cases) EXPECT_EQ(styleFault(c.text).empty(), c.isFine) << c.text;
}

/// Whether an entry of a list names an item, a kind of item, or a hero at a quality ("2J关羽").
bool namesSomething(std::string name) {
    name = name.substr(0, name.find_first_of("*:"));
    static const std::regex atQuality(R"(^\d+J)");
    name = std::regex_replace(name, atQuality, "");
    return findDaoju(name) || !getDaojusByType(name).empty();
}

/// A text that the game reads rather than shows: a battle unit, or a give string or a list of names.
bool isData(const std::string& text) {
    if (text.find(':') != std::string::npos) {
        const RoleBattleString unit = RoleBattleString::parse(text);
        if (unit.stats && findDaoju<Daoju_Role>(unit.name)) return true;
    }
    const std::vector<std::string> entries = splitByString(text, ",");
    return !entries.empty() && std::ranges::all_of(entries, namesSomething);
}

void expectStyle(const std::string& text) {
    if (std::ranges::none_of(engine::utf8::decode(text), isChinese) || isData(text)) return;
    const std::string fault = styleFault(text);
    EXPECT_EQ(fault, "") << '"' << text << '"';
}

/// Columns of data that are not references: the stats of a piece (`攻击:30`), which its panels show as written, and
/// a good's condition (`擂台战斗胜利:30`).
const std::set<std::string> DataColumns = {"Grow", "WJ_Shop_Daoju._TiaoJian"};
/// Columns that hold several texts apart, each shown on a line of its own: the two parts of a money tree's title on its
/// card, and what a level opens in the notice of reaching it.
const std::map<std::string, std::string> ListColumns = {{"FB_YQS_Set._GQ_Title", ","}, {"WJ_UserLevel._Msg", ","}};

void checkCell(const std::string& table, const std::string& column, const std::string& text) {
    if (DataColumns.contains(column) || DataColumns.contains(table + "." + column)) return;
    if (const auto list = ListColumns.find(table + "." + column); list != ListColumns.end()) {
        for (const std::string& each : splitByString(text, list->second)) expectStyle(each);
        return;
    }
    const Check check = checkFor(table, column, text);
    if (check == checkTalk) {
        // What is said, after its speaker.
        for (const std::string& line : splitByString(text, "/")) expectStyle(line.substr(line.find(':') + 1));
    } else if (!check) {
        expectStyle(text);
    }
}

TEST_F(Content, TheTextsOfTheTablesKeepTheStyle) {
    for (const std::string& file : filesOf(".json", resFolder() / "Json")) {
        SCOPED_TRACE("Json/" + file);
        const std::string table = fs::path(file).replace_extension();
        rapidjson::Document document;
        document.Parse(engine::files::read("Json/" + file).value_or("").c_str());
        ASSERT_TRUE(document.IsObject() && document.HasMember(table.c_str()) && document[table.c_str()].IsArray());
        for (const rapidjson::Value& row : document[table.c_str()].GetArray()) {
            for (const auto& cell : row.GetObject()) {
                if (!cell.value.IsString()) continue;
                SCOPED_TRACE(cell.name.GetString());
                checkCell(table, cell.name.GetString(), cell.value.GetString());
            }
        }
    }
}

void forEachNode(const Node& node, const std::function<void(const Node&)>& visit) {
    visit(node);
    for (const NodePtr& child : node.getChildren()) forEachNode(*child, visit);
}

TEST_F(Content, TheTextsOfTheLayoutsKeepTheStyle) {
    for (const std::string& file : filesOf(".csb")) {
        SCOPED_TRACE(file);
        forEachNode(*engine::loadLayout(file), [](const Node& node) {
            if (const auto* text = dynamic_cast<const engine::Text*>(&node)) expectStyle(text->getString());
            if (const auto* button = dynamic_cast<const engine::Button*>(&node)) expectStyle(button->getTitleText());
            if (const auto* field = dynamic_cast<const engine::TextField*>(&node)) expectStyle(field->getString());
        });
    }
}

/// The texts of the game's original design, which players read word for word as it has them, in the code's own
/// literals.
const std::set<std::string> OriginalTexts = {
    "[%s]暂未开放,敬请期待",
    "嗯...让我考虑一下....",
    "别灰心,胜败乃兵家常事。我们可以去【探索】升级,去【武将界面】进行培养武将,可以去【商店】购买道具,",
    "去【铁匠铺】提升装备,可以去【酒馆】召集强大的队友。提升实力,再来战斗。",
    "商店老板:\n",
    "当英雄释放技能之后会进入一定回合的冷却,在冷却状态下武将是无法释放技能的",
    "这里就是【酒馆】,当拥有召唤令的时候可以在这里召集伙伴",
    "好啦好啦,以后再慢慢培养感情吧，现在我们先回城里吧。",
    "【自由属性】是可以让主公根据需求,自由分配给武将的属性点",
    "黄盖将军的防御资质比较突出,所以选择增加耐力属性点会有更高的性价比",
    "黄盖：这帮黄巾贼是阁下一个人打败的吗",
    "上锁武将无法进行操作,请先解锁",
    "装备于:%s",
    "开孔成功,孔槽+1",
    "下次领取礼物节日礼物时间是【%s-%s】,请记得来领礼物哦",
    "该商品今日已经售罄了,请每日再来。",
    "出售价:%d银币\n%s",
    "装备属性:%s",
    "下次恢复体力:%d秒",
    "确定要退出游戏吗",
    "恭喜等级提升,当前等级:%d",
    "您的名字和原名字相同,确定要进行修改吗？",
    "读档成功!",
    "正在匹配对手..",
    "版本:%s",
    "资源版本:%s",
    "当前等级:%d级\n全体武将全属性+2",
    "%s不足,请补给后继续探索。",
    "正在进行第%d次探索....",
    "正在探索....",
    "您在刚才的探索时遇到野兽袭击，并被打败，是否仍然继续进行探索?(%d秒后自动继续探索）",
    "通关第%d层可领取:%s",
    "%d星可领取:%s",
    "伤害:(%s)",
    "剩余疾风令:%d",
    "当前使用疾风令:%d",
    "材料不足,升星失败",
    "材料不足,进阶失败",
    "使用失败,没有可返还的体力属性",
    "使用失败,没有可返还的力量属性",
    "使用失败,没有可返还的耐力属性",
    "使用失败,没有可返还的敏捷",
    "使用成功,武将%s+%d",
    "使用成功,%s-%d,自由属性+%d",
    "请点击【军师】按钮,并选择一个军师",
    "队伍信息已发生变动,您确定不进行保存吗？",
    "人物等级不足，请提升人物等级,当前等级:%d",
    "当前武将池:",
    "你确定要保存当前阵容:【%s】到【%s】吗？",
    "该武将本阶使用属性丹数量:%d/%d",
    "血量:  %d/%d",
    "攻击:  %d/%d",
    "防御:  %d/%d",
    "速度:  %d/%d",
    "你要退出战斗吗?",
};

/// The string literals of a line of code, with their escapes read; none of a comment or of a line that logs.
std::vector<std::string> literalsOf(const std::string& line) {
    static const std::regex comment(R"(^\s*//)");
    static const std::regex logs(R"(\b(writeLog|logDebug|logInfo|logWarning|logError)\()");
    if (std::regex_search(line, comment) || std::regex_search(line, logs)) return {};
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> found;
    for (std::sregex_iterator match(line.begin(), line.end(), literal), end; match != end; ++match) {
        found.push_back(replaced(replaced((*match)[1], "\\n", "\n"), "\\\"", "\""));
    }
    return found;
}

TEST_F(Content, TheTextsOfTheCodeKeepTheStyle) {
    std::set<std::string> originalsMet;
    // The server's messages reach players too, and so does the box of a refused start.
    for (const char* folder : {"Classes", "server", "desktop"}) {
        for (const char* extension : {".cpp", ".h"}) {
            for (const std::string& file : filesOf(extension, fs::path(PROJECT_FOLDER) / folder)) {
                const fs::path path = fs::path(folder) / file;
                std::istringstream lines(engine::files::read((fs::path(PROJECT_FOLDER) / path).string()).value_or(""));
                int number = 0;
                for (std::string line; std::getline(lines, line);) {
                    ++number;
                    for (const std::string& text : literalsOf(line)) {
                        if (OriginalTexts.contains(text)) {
                            originalsMet.insert(text);
                            continue;
                        }
                        SCOPED_TRACE(path.string() + ":" + std::to_string(number) +
                                     " (a text that the original design words so goes into OriginalTexts)");
                        expectStyle(text);
                    }
                }
            }
        }
    }
    for (const std::string& text : OriginalTexts) {
        EXPECT_TRUE(originalsMet.contains(text)) << "no code holds \"" << text << "\": leave it out of the list";
    }
}

}  // namespace
}  // namespace content
