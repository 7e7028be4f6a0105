// A new player is led from the login screen to the task screen, doing nothing but what the tutorial shows.
#include <map>
#include <optional>
#include <set>

#include "data/Account.h"
#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "engine/ui/Input.h"
#include "heroes/HeloYangCheng.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"

namespace {

using testing::UnorderedElementsAre;

/// Something that the game waits for.
struct Move {
    std::string name;  ///< Tells it from the other moves of its screen.
    std::function<void()> make;
    std::optional<Vec2> pointer;
};

/// What the hand points at, in order: a widget's name, or the caption on a button.
// clang-format off
const std::vector<std::string> Targets{
    "ListView_16", "ListView_1_0_0", "Button_1_912", "Button_1_0_90",
    "酒馆", "Button_36_0", "Button_240",
    "征战", "进入", "第1关", "出战", "AtlasLabel_1_0AtlasLabel_1_0",
    "武将", "Button_81", "一键换装",
    "征战", "进入", "第2关", "出战",
    "铁匠铺", "砍柴刀", "开孔", "绿宝石", "Button_1121323", "镶嵌",
    "征战", "进入", "第3关", "出战",
    "武将", "养成", "升星", "Button_3_231", "进阶", "Button_3_231", "养成",
    "Text_2_haveAttr", "Button_add_0_0", "Button_met_0", "Button_add_2_0", "Button_14",
    "征战", "进入", "第4关", "出战",
};
// clang-format on

bool liesUnder(Vec2 point, const std::string& target) {
    XSYD* overlay = screen::findOfType<XSYD>();
    overlay->setVisible(false);
    const std::vector<Widget*> touched = Director::get().input().widgetsAt(point);
    overlay->setVisible(true);

    for (const Node* named : screen::findAll(target)) {
        if (named->getWorldBounds().contains(point)) return true;
    }
    for (const Node* caption : screen::findByCaption(target)) {
        if (!touched.empty() && touched[0]->hitTest(caption->getWorldBounds().center())) return true;
    }
    return false;
}

class FirstHalfHour : public ColdStartTest {
protected:
    void start() {
        launchToLogin();
        if (isShown("NewVersion")) tap("Button_2231");
        tapText("开始游戏");
    }

    /// Plays until the last guide has paid its gift. `watch` sees each move before it is made, and says whether to
    /// quit and start again after it.
    void play(const std::function<bool(const Move&)>& watch) {
        for (int moves = 0; !isAtTheEnd(); ++moves) {
            ASSERT_LT(moves, 3000) << screen::allText();
            waitUntil([this] { return nextMove().has_value(); }, 120, "something to do");
            wait(0.7f);
            const std::optional<Move> move = nextMove();
            if (!move) continue;
            const bool restarts = watch(*move);
            move->make();
            if (restarts) {
                setClock(now() + 300);  // The stamina paid for a battle that was quit comes back by itself.
                start();
            }
            settle();
        }
    }

    void expectEverythingOnce() {
        std::vector<std::string> heroes;
        for (const Role2* hero : RoleTool::getInstance()->getHeloByType(herofilter::All)) {
            heroes.push_back(format("%s %d/%d", hero->getName().c_str(), hero->getLabel(), hero->getStar()));
        }
        EXPECT_THAT(heroes, UnorderedElementsAre("黄盖 3/1", "蔡文姬 2/0", "张角 2/0"));

        std::vector<std::string> pieces;
        for (const Equip2* piece : Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes)) {
            pieces.push_back(piece->getName() + (piece->getPutRole() ? " worn" : ""));
        }
        EXPECT_THAT(pieces, UnorderedElementsAre("砍柴刀", "砍柴刀 worn", "布衣", "布衣 worn"));

        const std::map<std::string, int> owned{
            {"银币", 38000},  {"中级召唤令", 0}, {"高级召唤令", 1},  {"星月石", 110},  {"精炼石", 20},
            {"进阶石", 1},    {"黄盖碎片", 20},  {"蔡文姬碎片", 30}, {"1级红宝石", 1}, {"1级绿宝石", 0},
            {"1级黄宝石", 1}, {"1级蓝宝石", 1},  {"2级红宝石", 1},   {"2级绿宝石", 1}, {"等级", 8},
        };
        for (const auto& [name, count] : owned) EXPECT_EQ(getDaojuCountByNmme(name), count) << name;
        EXPECT_EQ(getDaojuCountByNmme(item::Ingots) + totalSpentKey(item::Ingots).get(), 200 + 100 + 80 + 200);

        for (const auto& flag : {tutorial::StoryDue, tutorial::RecruitGuideDue, tutorial::EquipmentGuideDue,
                                 tutorial::BlacksmithGuideDue, DevelopmentGuidePending, tutorial::StarUpLessonDue,
                                 tutorial::AdvancementLessonDue, tutorial::NamingDue, tutorial::CompletionGiftDue}) {
            EXPECT_FALSE(flag.get()) << flag.name();
        }
        EXPECT_TRUE(tutorial::HasFirstHero.get());
        EXPECT_TRUE(tutorial::ExplorationIsNew.get());
        EXPECT_EQ(EditNameCount.get(), 1);
        EXPECT_EQ(stage::clearedKey(0).get(), 4);
    }

private:
    bool isAtTheEnd() { return stage::clearedKey(0).get() == 4 && !tutorial::CompletionGiftDue.get() && !nextMove(); }

    Move tapping(const std::string& name, const char* path) {
        return {name, [this, path] { tap(path); }};
    }

    std::optional<Move> nextMove() {
        const auto confirm = [this] { tapText("确定"); };
        if (shows("全体武将全属性")) return tapping("level", "Button_3");
        if (shows("获得武将")) return Move{"hero", confirm};
        for (const char* title : {"桃园三英", "事了拂衣"}) {
            if (shows(title)) return Move{title, [this] { tapText("继续"); }};
        }
        if (isShown("Button_13")) return tapping("result", "Button_13");
        if (isShown("teacherclick_5")) {
            const Vec2 point = find("Button_1_3")->getPosition();
            const std::string name = format("%.0f,%.0f", point.x, point.y);
            return Move{name, [this, point] { tapAt(point); }, point};
        }
        if (isShown("Text_111")) return Move{textOf("Text_111"), [this] { tapAt({524, 90}); }};
        if (shows("获得奖励")) return Move{"reward", confirm};
        if (screen::findOfType<XSYD>()) return std::nullopt;
        return ownMove();
    }

    /// What the player does without being shown.
    std::optional<Move> ownMove() {
        if (NowScene.get() == scene::Profile) return Move{"name", [this] { chooseName(); }};
        if (NowScene.get() == scene::HeroDevelopment && DevelopmentGuidePending.get()) {
            return Move{"points", [this] { savePoints(); }};
        }
        for (const char* name :
             {scene::HeroEquipment, scene::HeroDevelopment, scene::HeroList, scene::HeroListAlias, scene::Blacksmith}) {
            if (NowScene.get() == name) return Move{"leave", [this] { tapAt({1008, 594}); }};
        }
        return std::nullopt;
    }

    void chooseName() {
        tap("Image_1/Button_54");
        type("TextField_1", "常山小赵");
        tap("Image_1/Button_2_1");
        tapText("确定");
        tap("Image_12/Button_1");
    }

    void savePoints() {
        tapAt({900, 207});
        settle();
        tapText("保存属性");
    }
};

TEST_F(FirstHalfHour, FollowingTheHandLeadsToTheTaskScreen) {
    start();
    for (int picture = 0; picture < 8; ++picture) {
        wait(1.05f);
        screenshot(format("tutorial/prologue-%d", picture));
        EXPECT_FALSE(isShown("Text_111"));
    }

    int moves = 0;
    std::size_t pointers = 0;
    play([&](const Move& move) {
        if (move.name == "桃园三英" || move.name == "事了拂衣") wait(1);
        screenshot(format("tutorial/step-%03d", moves++));
        if (move.pointer && pointers < Targets.size()) {
            EXPECT_TRUE(liesUnder(*move.pointer, Targets[pointers])) << Targets[pointers] << " at " << move.name;
        }
        pointers += move.pointer.has_value();
        return false;
    });
    screenshot("tutorial/end");

    EXPECT_EQ(pointers, Targets.size());
    EXPECT_EQ(NowScene.get(), scene::Tasks);
    expectEverythingOnce();
    EXPECT_EQ(totalSpentKey(item::Stamina).get(), 4 * 5);
    EXPECT_EQ(totalSpentKey(item::Ingots).get(), 10) << "one socket";
}

TEST_F(FirstHalfHour, QuittingAfterEveryStepLosesNothingAndGainsNothing) {
    start();
    // A guide that was quit starts over, so each step is quit after only the first time that it comes.
    std::set<std::string> seen;
    play([&](const Move& move) {
        return seen.insert(format("%d %s %s", stage::clearedKey(0).get(), NowScene.get().c_str(), move.name.c_str()))
            .second;
    });

    EXPECT_GT(seen.size(), 80u);
    expectEverythingOnce();
}

}  // namespace
