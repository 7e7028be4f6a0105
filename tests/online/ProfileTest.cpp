/*
 * Drives the profile panel through its widgets and checks what the screen shows against what is
 * stored or sent to the server. The fixture opens the rename page and presses its confirm button;
 * the tests put the head, the name, the cards and the experience in place around those two steps.
 * Balances are set directly before the taps, so the cost of an action can be read from what is
 * left.
 */
#include "data/Account.h"
#include "data/UserData.h"
#include "engine/ui/Input.h"
#include "framework/Clicks.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "online/CreateUserInfo.h"
#include "tests/support/GameTest.h"

namespace {

class Profile : public GameTest {
protected:
    void openRenamePanel() {
        tap("Button_67");
        tap("Image_12/Button_2");
    }
    // Refusals and successes go through the same button, so the text on the screen is what tells
    // them apart.
    void confirmAndExpect(const char* answer) {
        tap("Button_2_1");
        EXPECT_TRUE(shows(answer)) << answer;
    }
};

TEST_F(Profile, TheFirstNameIsFreeAndEachLaterOneCostsACard) {
    openRenamePanel();
    confirmAndExpect("请选择头像");
    tap("Head3/Button_54");
    confirmAndExpect("请取一个名字");
    tapText("随机");
    // A drawn name has to take the place of the prompt in the field.
    EXPECT_FALSE(shows("点此输入名字"));
    wait(2);
    screenshot("online/rename");
    // The ampersand, space, equals, plus and percent signs have meanings of their own in form
    // data, so an escape forgotten on the way would come back as a different name.
    type("TextField_1", "云&长 =+%");
    confirmAndExpect("取名成功");
    tapText("确定");
    EXPECT_EQ(textOf("Image_12/Text_1"), "云&长 =+%");

    tap("Image_12/Button_2");
    // The first name took no card and the player owns none, so the second attempt stops here.
    confirmAndExpect("改名卡不足");
    addDaojuByName(item::RenameCard, 2);
    tap("Head3/Button_54");
    type("TextField_1", "云&长 =+%");
    confirmAndExpect("无需修改");
    // With head 3 and the same name there was nothing to change; head 11 alone is a change, but
    // the player is asked first because the name stays.
    tap("Head11/Button_54");
    confirmAndExpect("您的名字和原名字相同");
    tapText("修改");
    EXPECT_TRUE(shows("改名成功"));
    // Two cards less one: the attempt that changed nothing was free.
    EXPECT_EQ(getDaojuCountByNmme(item::RenameCard), 1);

    // The local copy is cleared, so the 11 expected below has to come back from the server.
    UserIcon.set(0);
    enterGame();
    EXPECT_EQ(UserIcon.get(), 11) << "the server remembers";
    EXPECT_EQ(textOf("Button_67_0/Text_1"), "云&长 =+%");
}

TEST_F(Profile, ATapOnTheFieldClearsThePromptHoweverSoonItComes) {
    openRenamePanel();
    auto* field = find<TextField>("TextField_1");
    setClickNum(0);
    tapAt(field->convertToWorldSpace(field->getContentSize().center()));
    ASSERT_EQ(Director::get().input().getFocus(), field);
    field->insertText("云长");
    // The whole string is compared, because a prompt left in the field would stand beside the
    // inserted text.
    EXPECT_EQ(field->getString(), "云长");
}

TEST_F(Profile, ARefusedNameCostsNothing) {
    // With one naming already counted the next has its price, which puts the single card at stake.
    EditNameCount.set(1);
    addDaojuByName(item::RenameCard, 1);
    openRenamePanel();
    tap("Head1/Button_54");
    // Twelve Chinese characters, where the server accepts eight and refuses nine.
    type("TextField_1", "这个名字实在是太长太长了");
    confirmAndExpect("改名失败");
    EXPECT_EQ(getDaojuCountByNmme(item::RenameCard), 1);
    EXPECT_EQ(UserName.get(), Unnamed);
    EXPECT_EQ(EditNameCount.get(), 1);
}

TEST_F(Profile, ALevelUpSpendsItsExperienceOnce) {
    // Five points beyond the need of this level must remain after the level-up, too few for
    // another, so the button ends up disabled.
    addCountByKey(item::Experience, LevelExp.get() + 5);
    tap("Button_67");
    tapText("确定");
    tapText("升级");
    EXPECT_TRUE(shows("恭喜等级提升,当前等级:2"));
    EXPECT_EQ(textOf("Text_23"), format("5/%d", LevelExp.get()));
    EXPECT_FALSE(find<Button>("Image_12/Button_2_0")->isEnabled());
}

TEST_F(Profile, ShowsThePlayerAndLeavesForTheLoginAfterAnUpload) {
    addDaojuByName("2J关羽", 1);
    addDaojuByName(item::VipPoints, 60);
    addCountByKey(item::Experience, 25);
    open(scene::MainCity);
    tap("Button_67");
    EXPECT_EQ(textOf("Image_12/Text_1_0_0_0"), "VIP1");
    EXPECT_EQ(textOf("zhandouliscore"), std::to_string(getCountByKey(PlayerPower)));
    hold("Button_14");
    EXPECT_TRUE(isShown("Button_14/Image_47"));
    screenshot("online/profile");
    release();
    EXPECT_FALSE(isShown("Image_47"));
    tap("Image_12/Button_1");
    EXPECT_EQ(screen::findOfType<CreateUserInfo>(), nullptr) << "the first Button_1 closes the panel";
    EXPECT_EQ(NowScene.get(), scene::MainCity);
    tap("Button_67");

    // Counted just before leaving, since earlier steps may have uploaded too; the exit must add
    // exactly one, even though the login fails.
    const std::size_t uploads = server().requests("autoSaveAction").size();
    server().fail("loginAction");
    tapText("退出游戏");
    tapText("确定");
    EXPECT_EQ(NowScene.get(), scene::Login);
    EXPECT_EQ(server().requests("autoSaveAction").size(), uploads + 1);
}

}  // namespace
