// A new player is led from the login screen to the task screen, doing nothing but what the tutorial shows.
#include <map>
#include <set>

#include "battle/BattleSpeed.h"
#include "data/Account.h"
#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "engine/ui/Input.h"
#include "heroes/HeloYangCheng.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tests/support/TutorialPupil.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"

namespace {

using Move = TutorialPupil::Move;
using testing::UnorderedElementsAre;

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
    // Tells whether the hand points at the wanted target. There has to be an overlay on screen,
    // since it is used without a null test; the caller asks only for moves that have a pointer.
    XSYD* overlay = screen::findOfType<XSYD>();
    // The overlay lies on top and would be found in place of the button beneath it, so it is
    // hidden just for the lookup.
    overlay->setVisible(false);
    const std::vector<Widget*> touched = Director::get().input().widgetsAt(point);
    overlay->setVisible(true);

    for (const Node* named : screen::findAll(target)) {
        if (named->getWorldBounds().contains(point)) return true;
    }
    // A caption may be smaller than its button, so the point need not lie on the text. It is
    // enough that the first widget touched also covers the middle of the caption.
    for (const Node* caption : screen::findByCaption(target)) {
        if (!touched.empty() && touched[0]->hitTest(caption->getWorldBounds().center())) return true;
    }
    return false;
}

class FirstHalfHour : public ColdStartTest {
protected:
    // The end state shared by the three ways of playing: straight through, quitting after steps,
    // and skipping with double taps. The matches are exact, so a gift paid twice fails as surely
    // as one that was lost.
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

        // All that is owned, but for stamina, which comes back with time, and ingots, which drilling again costs.
        std::map<std::string, int> owned;
        for (const Daoju* each : DaojuTool::getInstance()->getAllDaojus()) {
            if (getDaojuCount(each) != 0 && each->getName() != item::Stamina && each->getName() != item::Ingots) {
                owned[each->getName()] = getDaojuCount(each);
            }
        }
        EXPECT_EQ(owned,
                  (std::map<std::string, int>{
                      {"黄盖", 1},      {"蔡文姬", 1},    {"张角", 1},       {"黄盖碎片", 20}, {"蔡文姬碎片", 30},
                      {"砍柴刀", 2},    {"布衣", 2},      {"1级红宝石", 1},  {"1级蓝宝石", 1}, {"1级黄宝石", 1},
                      {"2级红宝石", 1}, {"2级绿宝石", 1}, {"高级召唤令", 1}, {"星月石", 110},  {"精炼石", 20},
                      {"进阶石", 1},    {"银币", 38000},  {"经验", 110},     {"等级", 8},      {"升级所需经验", 260},
                      {"等级礼包", 1},
                  }));
        // Ingots held and ingots spent must come to 580 together. The sum stays the same however
        // often a run pays for a socket, which the bare balance would not.
        EXPECT_EQ(getDaojuCountByNmme(item::Ingots) + totalSpentKey(item::Ingots).get(), 200 + 100 + 80 + 200);

        // A flag still set here would start its guide again on a later visit.
        for (const auto& flag : {tutorial::StoryDue, tutorial::RecruitGuideDue, tutorial::EquipmentGuideDue,
                                 tutorial::BlacksmithGuideDue, DevelopmentGuidePending, tutorial::StarUpLessonDue,
                                 tutorial::AdvancementLessonDue, tutorial::NamingDue, tutorial::CompletionGiftDue}) {
            EXPECT_FALSE(flag.get()) << flag.name();
        }
        EXPECT_TRUE(tutorial::HasFirstHero.get());
        EXPECT_TRUE(tutorial::ExplorationIsNew.get());
        EXPECT_EQ(stage::clearedKey(0).get(), 4);
    }

    TutorialPupil pupil{*this};
};

TEST_F(FirstHalfHour, FollowingTheHandLeadsToTheTaskScreen) {
    pupil.start();
    // Eight pictures at 1.05 seconds each. The line of the talk must not show until they are over.
    for (int picture = 0; picture < 8; ++picture) {
        wait(1.05f);
        screenshot(format("tutorial/prologue-%d", picture));
        EXPECT_FALSE(isShown("Text_111"));
    }

    int moves = 0;
    int costsSeen = 0;
    std::size_t pointers = 0;
    // The callback runs before each move and has to make the move itself, so the checks see the
    // screen as the player does before tapping.
    pupil.play([&](const Move& move) {
        // These two pages unroll, and the picture is to show them whole.
        if (move.name == "桃园三英" || move.name == "事了拂衣") wait(1);
        screenshot(format("tutorial/step-%03d", moves++));
        // The bound protects the index when there are more pointers than targets. Such extras are
        // still counted below, so the final comparison fails on them.
        if (move.pointer && pointers < Targets.size()) {
            EXPECT_TRUE(liesUnder(*move.pointer, Targets[pointers])) << Targets[pointers] << " at " << move.name;
        }
        pointers += move.pointer.has_value();
        if (isShown("Image_15_0_0") && !tutorial::AdvancementLessonDue.get()) {
            // After the lesson in advancing, the cost of the next step counts what its gift brought.
            EXPECT_TRUE(shows("1/8") && shows("20/80")) << screen::allText();
            // Counted so that the check above cannot pass by never having run.
            ++costsSeen;
        }
        // By this step the plus has been tapped once, so one point has to be on show.
        if (move.name == "points") {
            EXPECT_EQ(textOf("Text_add_2"), "1") << "the plus under the hand did nothing";
        }
        move.make();
    });
    screenshot("tutorial/end");

    EXPECT_EQ(pointers, Targets.size());
    EXPECT_GT(costsSeen, 0);
    EXPECT_EQ(NowScene.get(), scene::Tasks);
    // The day's tasks count what the tutorial did: its summon was one in the tavern.
    const std::vector<Node*> titles = screen::findByCaption("招贤纳士");
    ASSERT_EQ(titles.size(), 1u);
    // Looks for the progress label inside the row of that title, as other rows have labels of the
    // same name.
    EXPECT_EQ(screen::captionOf(*screen::findAll("Text_1_0", titles.front()->getParent()).at(0)), "1/1");
    expectEverythingOnce();
    EXPECT_EQ(EditNameCount.get(), 1);
    // Four stages at 5 stamina each, none paid for twice.
    EXPECT_EQ(totalSpentKey(item::Stamina).get(), 4 * 5);
    EXPECT_EQ(totalSpentKey(item::Ingots).get(), 10) << "one socket";
    EXPECT_EQ(AddSpeed.get(), 2) << "the speed that the first stage taught";
}

TEST_F(FirstHalfHour, QuittingAfterEveryStepLosesNothingAndGainsNothing) {
    pupil.start();
    // A guide that was quit starts over, so each step is quit after only the first time that it comes.
    std::set<std::string> seen;
    pupil.play([&](const Move& move) {
        // The same step may come in another scene or after another stage, so both are part of the
        // key. It is built before the move, which can change either.
        const std::string place = format("%d %s ", stage::clearedKey(0).get(), NowScene.get().c_str());
        move.make();
        // A step seen before is played on without quitting. Quitting it again would start the
        // guide over each time and never get past it.
        if (!seen.insert(place + move.name).second) return;
        setClock(now() + 300);  // The stamina paid for a battle that was quit comes back by itself.
        pupil.start();
    });

    // Guards against a run that ended early and so quit hardly anything.
    EXPECT_GT(seen.size(), 80u);
    expectEverythingOnce();
    EXPECT_EQ(EditNameCount.get(), 1);
}

TEST_F(FirstHalfHour, SkippingAndDoubleTappingWithTheServerDownStillLeadsToTheEnd) {
    pupil.start();
    // Stopped only after the start, so the failure meets the player at the naming.
    server().stop();
    const auto doubleTap = [this](Vec2 point) {
        tapAt(point);
        wait(0.1f);
        tapAt(point);
    };
    pupil.play([&](const Move& move) {
        // The name cannot be registered without the server. Its failure messages are closed one by
        // one, and the page is then left by its own button.
        if (move.name == "name") {
            pupil.submitName();
            while (shows("失败")) tapText("确定");
            screenshot("tutorial/naming-failed");
            return tap("Button_112");
        }
        // Only prompts and lines of talk are double tapped. Other moves are made as they come.
        const bool isAStep = move.pointer || (isShown("Text_111") && move.name == textOf("Text_111"));
        if (!isAStep) return move.make();
        const std::vector<Node*> skip = screen::findByCaption("跳过");
        // The skip button is preferred, then the spot under the hand, and for a line without a
        // pointer the talk box.
        doubleTap(!skip.empty() ? skip[0]->getWorldBounds().center() : move.pointer.value_or(Vec2{524, 90}));
    });

    expectEverythingOnce();
    // A double tap on the way into battle must not pay the 5 stamina twice.
    EXPECT_EQ(totalSpentKey(item::Stamina).get(), 4 * 5);
}

}  // namespace
