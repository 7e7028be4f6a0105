// The cards, panels and notices of heroes, equipment and the player's level.

#include "data/Account.h"
#include "data/DailyReset.h"
#include "data/Equip2Tool.h"
#include "data/EquipmentPanel.h"
#include "data/RoleTool.h"
#include "data/SkillTool.h"
#include "data/UserData.h"
#include "framework/Clicks.h"
#include "framework/Counters.h"
#include "framework/ToastLayer.h"
#include "items/CIcon.h"
#include "items/Daoju_Baoshi.h"
#include "items/Daoju_Role.h"
#include "items/HeroPanel.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleTables.h"

using testing::SizeIs;

namespace {

// Sets the position before the node joins the running scene, and hands back a raw pointer to what
// the scene now holds. The caller need not keep the node alive but must not use the pointer after
// the scene has dropped it.
template <typename T>
T* place(const std::shared_ptr<T>& node, Vec2 position) {
    node->setPosition(position);
    return runningScene()->addChild(node);
}

// The stars are written straight into the record, which leaves the stored score as it was, so
// reshScore has to follow before a card or a check reads the power.
Role2* heroWith(const char* name, int label, int stars) {
    Role2* hero = doGetRole(name, label);
    hero->getRoleData()->star = stars;
    hero->reshScore();
    return hero;
}

// The local shared_ptr ends with this function, so the raw pointer it returns relies on doGet
// having handed the piece to an owner first.
Equip2* newPiece(const char* name) {
    const std::shared_ptr<Equip2> piece = Equip2::createNew(getDaojuByName(name));
    piece->doGet();
    return piece.get();
}

using HeroCard = GameTest;
using EquipmentPanel = GameTest;
using LevelCheck = GameTest;

// Five heroes, one for each label from 0 to 4, are laid out in columns 100 apart. The last one,
// with label 4 and 12 stars, is drawn as an icon, two small cards and a big card, and three of
// these four write his stars as "x12".
TEST_F(HeroCard, ShowsItsFigureInEveryForm) {
    place(create<Sprite>("backdrop/hall.jpg"), DesignSize.center());
    const char* names[] = {"黄盖", "蔡文姬", "张飞", "诸葛亮", "关羽"};
    const int stars[] = {0, 2, 4, 5, 12};
    for (int label = 0; label < 5; ++label) {
        const Role2* hero = heroWith(names[label], label, stars[label]);
        place(hero->getIcon2("星级"), {60 + 100 * label, 580});
        place(hero->getSmallCard("星级"), {60 + 100 * label, 460});
        // Labels 0, 2 and 4 ask for the power and 1 and 3 for the quality, so both variants are on
        // the screen together.
        place(hero->getSmallCard(label % 2 == 0 ? "战斗力" : "品质"), {580 + 100 * label, 460});
        // Big cards are 250 apart: label 1 stands at 140 and label 4 at 890. Label 0 would land at
        // -110, off the left edge, so it gets none.
        if (label > 0) place(hero->getBigCard({}), {-110 + 250 * label, 200});
        // A hero of low quality has no skill and getSkill is then null, so the column stays empty.
        if (hero->getSkill()) place(hero->getSkill()->getHeloSkillIcon(), {580 + 100 * label, 580});
    }
    settle();
    screenshot("data/hero-cards");
    EXPECT_THAT(screen::findByCaption("x5"), SizeIs(1)) << "five stars are too many only for an icon";
    EXPECT_THAT(screen::findByCaption("x12"), SizeIs(3));
    tapAt(screen::findAll("Button_108").at(0)->getWorldBounds().center());  // The card has no callback.
    EXPECT_TRUE(shows(std::to_string(RoleTool::getInstance()->getHeloByType("关羽").at(0)->getScore())));
}

TEST_F(HeroCard, ATapClicksItAndAHoldShowsTheDetailsInstead) {
    const Role2* hero = heroWith("关羽", 3, 1);
    ToastLayer* popup = showDialog("队伍");
    Node* card = popup->addChild(hero->getSmallCard("星级"));
    card->setPosition({100, 300});
    int taps = 0;
    Widget* button = onClick(card, "Button_1", [&] { ++taps; });
    tap(button);
    EXPECT_EQ(taps, 1);

    // What the details show has to be checked between hold and release, because letting go takes
    // them away. The count still being 1 afterwards shows that the end of a hold is not taken for
    // a tap.
    hold(button);
    EXPECT_TRUE(shows(format("攻击:  %d", hero->getDataWithEquip().ad)));
    EXPECT_TRUE(shows(hero->getSkill()->getDesc()));
    EXPECT_NEAR(find("Text_9")->getWorldBounds().center().x, 300, 2);
    screenshot("data/hero-panel");
    release();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(shows("攻击:"));
    EXPECT_TRUE(shows("队伍")) << "the popup under the card stays";
}

// Label 1 gets no skill list and label 2 does. The item length equal to the list's height means
// the rows fill the list exactly, with nothing left to scroll to.
TEST_F(HeroCard, TheCataloguesPanelListsSkillsFromQualityAAndAlwaysFits) {
    for (const auto* hero : getDaojusByType<Daoju_Role>(itemtype::Hero)) {
        for (const int label : {1, 2}) {
            const NodePtr panel = hero->getDescPan(label);
            EXPECT_EQ(panel->findByName("ListView_2_0") != nullptr, label == 2) << hero->getName();
            const auto* list = widget<ListView>(panel, "ListView_1");
            EXPECT_EQ(list->getItemsLength(), list->getContentSize().height) << hero->getName();
        }
    }
}

TEST_F(HeroCard, ASkillAtLevelZeroIsShownAsLocked) {
    // A copy, so setLevel leaves the table's own skill alone. It lives outside the loop because
    // the panels are given its address.
    HeloSkill skill = *SkillTool::getInstance()->getSkill("青龙斩");
    // Level 1 goes first: a locked caption left on the scene by level 0 could make its expectation
    // of no such text fail.
    for (const int level : {1, 0}) {
        skill.setLevel(level);
        place(createHeroPanel({.skills = {&skill}}), {300, 320});
        hold(place(skill.getHeloSkillIcon(), {700, 320}));
        EXPECT_EQ(shows("青龙斩(未激活)"), level == 0);
        EXPECT_EQ(shows("(蓝色品质以上解锁)"), level == 0);
        release();
    }
}

TEST_F(EquipmentPanel, OpensFromTheIconAndRunsItsAction) {
    Equip2* fan = newPiece("火凤扇");
    // All sockets are opened but four gems go in, and the one caption 可镶嵌 found below belongs to
    // the socket left empty.
    for (int socket = 0; socket < MaxSockets; ++socket) fan->doHolte();
    for (const char* gem : {"1级红宝石", "2级绿宝石", "3级蓝宝石", "1级黄宝石"})
        fan->addBaoshi(findDaoju<Daoju_Baoshi>(gem));
    Role2* hero = doGetRole("诸葛亮", 2);
    hero->putOnEquip2(fan);
    CIcon* icon = place(fan->getIcon2("", [&] { hero->takeOffEquip2(fan); }), {800, 320});
    // This second panel is there to be closed by the tap on the fan's icon, which must open the
    // fan's panel with the same touch.
    showEquipmentPanel(newPiece("布衣")->getDescPan(), {800, 520});

    tap(icon->getClickBtn());
    EXPECT_FALSE(shows("布衣")) << "a touch beside a panel closes it, and still reaches what lies there";
    EXPECT_THAT(screen::findByCaption("可镶嵌"), SizeIs(1));
    EXPECT_THAT(screen::findByCaption("诸葛亮"), SizeIs(2));
    screenshot("data/equipment-panel");
    tapText("卸下");
    // The button ran the callback given to getIcon2, so the fan has no wearer, and the panel has
    // closed itself.
    EXPECT_EQ(fan->getPutRole(), nullptr);
    EXPECT_FALSE(isShown("Button_9"));
}

TEST_F(EquipmentPanel, GemsComeBackInAPopup) {
    Equip2* blade = newPiece("砍柴刀");
    // Without a gem in it the piece has nothing to return: the call answers false and opens no
    // popup.
    EXPECT_FALSE(blade->deleteBaoshi());
    EXPECT_FALSE(shows("获得奖励"));

    blade->doHolte();
    blade->addBaoshi(findDaoju<Daoju_Baoshi>("1级红宝石"));
    // A hero's ID in a gem socket stands for a damaged record. It must not be paid out, hence the
    // empty hero list at the end.
    blade->getEquipData()->baoshiIDs[4] = getDaojuByName("关羽")->getDaojuID();
    blade->deleteData();
    // The second deletion has to do nothing. Another refund would bring the rubies to 2.
    blade->deleteData();
    EXPECT_TRUE(shows("获得奖励"));
    EXPECT_EQ(getDaojuCountByNmme("1级红宝石"), 1);
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("全部"), SizeIs(0));
}

TEST_F(LevelCheck, AnnouncesEachLevelOnceAndStopsOnTheLast) {
    useTable("WJ_UserLevel", sample::rows({sample::level(1, 100), sample::level(2, 200),
                                           sample::level(3, 300, "开启三倍战斗速度,可穿戴10级装备,可开启新的等级礼包"),
                                           sample::level(4, 400)}));
    setDaojuByName(item::ExperienceNeeded, 0);
    // Levels 1 and 2 cost 100 and 200, so 300 reaches level 3 with nothing left. The needed
    // amount, set to 0 above, must not be taken as the price.
    setDaojuByName(item::Experience, 300);
    EXPECT_EQ(UserData::getInstance()->judeLevel(), 3);
    EXPECT_EQ(getDaojuCountByNmme(item::Experience), 0);
    EXPECT_EQ(getMaxTili(), 30);
    settle();
    // Both notices come from one call but show one at a time: closing the first with its button
    // brings up the second.
    for (const char* notice : {"当前等级:2级", "当前等级:3级\n全体武将全属性+2\n开启三倍战斗速度\n"}) {
        EXPECT_TRUE(shows(notice));
        screenshot("data/level-up");
        tap("Button_3");
        EXPECT_FALSE(shows(notice));
    }

    // Level 3 costs 300 of the 9000 and leaves 8700. Level 4 is the last row, so the next call
    // takes nothing more and announces nothing.
    setDaojuByName(item::Experience, 9000);
    EXPECT_EQ(UserData::getInstance()->judeLevel(), 4);
    tap("Button_3");
    EXPECT_EQ(UserData::getInstance()->judeLevel(), 4);
    EXPECT_FALSE(shows("当前等级"));
    EXPECT_EQ(getDaojuCountByNmme(item::Experience), 8700);
}

TEST_F(LevelCheck, RaisesThePowerThatTheCityReports) {
    const Role2* hero = doGetRole("关羽", 2);
    const int before = hero->getScore();
    addDaojuByName(item::Experience, LevelExp.get());
    open(scene::Backpack);
    open(scene::MainCity);
    EXPECT_GT(getCountByKey(PlayerPower), before);
    // The hero is the player's only one, so the city's power must equal the score worked out
    // afresh from his present stats.
    EXPECT_EQ(getCountByKey(PlayerPower), hero->getDataWithEquip().getSorce());
}

TEST_F(GameTest, ANewDayArrivesWithTheNextScreen) {
    const int today = CurrentDate.get();
    // Starting from 3 makes the 0 below proof of a reset and not of a counter that was never used.
    TowerSweepsToday.set(3);
    passDays(1);
    open(scene::Backpack);
    EXPECT_EQ(CurrentDate.get(), today + 1);
    EXPECT_EQ(TowerSweepsToday.get(), 0);
}

}  // namespace
