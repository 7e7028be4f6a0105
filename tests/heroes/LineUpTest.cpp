/*
 * Tests the screen where a team and its strategist are chosen, confirmed for a mode or saved as a
 * preset. Heroes are referred to by object id, with 0 for an empty slot, so an id can still be
 * used after its hero has been deleted. Some tests prepare teams directly through Team, others tap
 * them together with place() and appoint(). The outcome is read back from Team and the keys.
 * NowAttType tells the screen its mode, so openFor() sets it before opening.
 */
#include "data/LineUp.h"
#include "data/RoleTool.h"
#include "heroes/Duiwu.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

namespace {

constexpr char Confirm[] = "Button_2_0";
constexpr char Save[] = "Button_2_0_0";
constexpr char Leave[] = "Button_100";
constexpr char Name[] = "Text_1_now_0";

class LineUp : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        guan = doGetRole("关羽", 3)->getObjectID();
        zhang = doGetRole("张飞", 2)->getObjectID();
        liu = doGetRole("刘备", 1)->getObjectID();
    }

    void openFor(const char* mode) {
        NowAttType.set(mode);
        open(scene::LineUp);
    }
    static bool isOpen() { return screen::findOfType<Duiwu>() != nullptr; }

    Node* cardOf(int hero) { return find("ScrollView_35")->getChildByTag(hero); }
    // Chooses the first slot and then taps the heroes' cards; each newly placed hero moves the
    // choice on to the next slot.
    void place(int firstSlot, std::initializer_list<int> heroes) {
        tap(format("Button_44_now_0_%d", firstSlot));
        for (const int hero : heroes) tap(widget(cardOf(hero), "Button_1"));
    }
    /// The nth of the heroes in the team.
    void appoint(int nth) {
        // Counts from 0 and skips no one in the team: with guan and zhang in it, appoint(1) picks
        // zhang.
        tapText("军师");
        tap(screen::findAll("ScrollView_2/Button_1").at(nth));
    }
    void tapPreset(int preset) { tap(widget(find("ScrollView_1")->getChildByTag(preset), "Button_1")); }

    int guan = 0;
    int zhang = 0;
    int liu = 0;
};

TEST_F(LineUp, ConfirmsEachHeroOnceAndOnlyWithAStrategist) {
    for (const char* name : {"曹操", "貂蝉", "诸葛亮", "周瑜", "吕布", "赵云", "孙尚香", "郭嘉"}) doGetRole(name, 2);
    openFor(teammode::Campaign);
    tap(widget(cardOf(guan), "Button_1"));
    EXPECT_FALSE(isShown("ScrollView_35/Button_2")) << "no slot was chosen";

    // guan goes to slot 1 and his second tap is ignored, so zhang and liu follow in slots 2 and 3
    // without a gap.
    place(1, {guan, guan, zhang, liu});
    tap(Confirm);
    EXPECT_TRUE(shows("并选择一个军师"));
    wait(2);
    tapText("军师");
    screenshot("heroes/strategist");
    // The third hero of the team is liu, whose deletion further down takes the strategist away
    // while two members remain.
    tap(screen::findAll("ScrollView_2/Button_1").at(2));
    drag("ScrollView_35", {0, 40});
    screenshot("heroes/line-up");
    tap(Confirm);

    EXPECT_FALSE(isOpen());
    EXPECT_THAT(Team::ofMode(teammode::Campaign).members, ElementsAre(0, guan, zhang, liu, 0));
    EXPECT_EQ(ownUnitKey(0).get(), "");
    EXPECT_THAT(ownUnitKey(1).get(), StartsWith("关羽:"));
    EXPECT_THAT(ownUnitKey(3).get(), EndsWith("::1")) << "a hero of quality B has no skill";
    EXPECT_EQ(teamPresetKey(teammode::Campaign).get(), NoPreset);

    RoleTool::getInstance()->getRoleByID(liu)->deleteData();
    openFor(teammode::Campaign);
    tap(Confirm);
    EXPECT_TRUE(isOpen()) << "the strategist is gone";
}

TEST_F(LineUp, LeavingKeepsTheConfirmedTeamAndItsStrategist) {
    Team{{guan, zhang}, guan}.confirmFor(teammode::Tower, NoPreset);
    Team{{liu, guan}, liu}.saveAsPreset(0, "");
    openFor(teammode::Tower);
    appoint(1);
    // The strategist was changed, so leaving asks first. One answer stays on the screen, the other
    // leaves and drops the change.
    tap(Leave);
    tapText("我再看看");
    tap(Leave);
    tapText("不保存");
    EXPECT_FALSE(isOpen());

    openFor(teammode::Tower);
    tapPreset(0);
    EXPECT_TRUE(widget(cardOf(guan), "Button_2")->isVisible()) << "he only changed his slot";
    // Loading a preset does not count as a change to be saved: the screen closes without a
    // question, and the confirmed strategist remains.
    tap(Leave);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(teamStrategistKey(teammode::Tower).get(), guan);
}

TEST_F(LineUp, ALaterCopyDoesNotInheritTheTeamsOfAConsumedHero) {
    const Team team{{guan, zhang}, guan};
    team.confirmFor(teammode::Arena, NoPreset);
    team.saveAsPreset(9, "");
    RoleTool::getInstance()->getRoleByID(guan)->deleteData();
    // The rest depends on the new copy receiving the deleted hero's id. With a different id the
    // old teams could not have matched him anyway.
    ASSERT_EQ(doGetRole("关羽", 0)->getObjectID(), guan);

    // One member is left to take the field. The newcomer is not in the team although his id was
    // stored there.
    EXPECT_EQ(fieldTeam(teammode::Arena), 1);
    EXPECT_THAT(Team::ofMode(teammode::Arena).members, ElementsAre(0, zhang, 0, 0, 0));
    EXPECT_THAT(Team::ofPreset(9).members, ElementsAre(0, zhang, 0, 0, 0));
    EXPECT_EQ(presetStrategistKey(9).get(), 0);
}

TEST_F(LineUp, APresetKeepsItsNameWhenOnlyItsStrategistIsChosen) {
    Team{{guan, zhang}}.saveAsPreset(2, "");
    openFor(teammode::Campaign);
    tapPreset(2);
    appoint(1);
    tap(Confirm);
    // Choosing another strategist leaves the members alone, so the team still counts as preset 2.
    EXPECT_EQ(teamPresetKey(teammode::Campaign).get(), 2);
    EXPECT_EQ(teamStrategistKey(teammode::Campaign).get(), zhang);
}

TEST_F(LineUp, SavesAPresetThatAModeCanThenLoad) {
    openFor(teammode::PresetsOnly);
    EXPECT_FALSE(isShown(Confirm));
    place(0, {zhang, guan});
    appoint(1);
    type("TextField_now_1", "桃园 兄弟");
    tap(Save);
    // The team is complete, but no preset has been selected to receive it.
    EXPECT_TRUE(shows("请在左侧选择要保存到的队伍栏"));
    tapPreset(1);
    tap(Save);
    // Preset 1 is shown as 队伍2, since the captions count from 1. The space typed into the name has
    // been dropped.
    EXPECT_TRUE(shows("你确定要保存当前阵容:【桃园兄弟】到【队伍2】吗？"));
    tapText("取消");
    // Cancelling saved nothing, so leaving still asks. After the real save below, the same button
    // closes the screen at once.
    tap(Leave);
    tapText("我再看看");
    tap(Save);
    tapText("保存");
    hold("Button_14");
    screenshot("heroes/presets");
    release();
    tap(Leave);
    EXPECT_FALSE(isOpen());

    openFor(teammode::Arena);
    tapPreset(1);
    EXPECT_EQ(textOf(Name), "桃园兄弟");
    tap(Confirm);
    EXPECT_EQ(teamPresetKey(teammode::Arena).get(), 1);
    EXPECT_THAT(ownUnitKey(1).get(), EndsWith(":青龙斩:1"));

    openFor(teammode::Arena);
    // A new member makes this a different team, so the preset's name and mark disappear and the
    // mode is confirmed with no preset.
    place(4, {liu});
    EXPECT_EQ(textOf(Name), "");
    EXPECT_FALSE(isShown("Image_now_96"));
    tap(Confirm);
    EXPECT_EQ(teamPresetKey(teammode::Arena).get(), NoPreset);
}

}  // namespace
