/*
 * Starts the game cold against a test server and checks when the title lets the player in, and
 * which save it goes on from. One group of tests makes the login or the upload fail, and expects
 * the start button to appear only when the player may go on. The other quits the game, then
 * damages, rewrites or moves its settings files before the next launch. The account id ties the
 * runs together: the same id means that the save survived, another that the game began anew.
 */
#include "data/Account.h"
#include "data/DailyReset.h"
#include "data/RoleTool.h"
#include "data/TutorialFlags.h"
#include "data/UserData.h"
#include "engine/base/Files.h"
#include "framework/GameInfo.h"
#include "items/Inventory.h"
#include "online/UpdateKey.h"
#include "tests/support/GameTest.h"

namespace {

using testing::IsEmpty;
using Login = ColdStartTest;

constexpr char Start[] = "Button";
constexpr char SaveNotice[] = "SaveNotice";

/// Makes a file unusable, as a disk or a sync tool might, without touching its size.
void damage(const std::filesystem::path& file) {
    std::string bytes = engine::files::read(file.string()).value();
    // Flipping one bit always changes the byte, whatever it held, and keeps the length.
    bytes[bytes.size() / 2] ^= 0x10;
    engine::files::write(file, bytes);
}

/// Ends the first run with a fold, so that the second leaves the one before as the previous file.
int playTwice(GameDriver& game) {
    game.enterGame();
    const int id = getUserID();
    game.enterGame();
    // The game must be closed before a caller changes its files, or it could write over the
    // change.
    game.quit();
    return id;
}

TEST_F(Login, AFirstStartMakesAnAccountThatARestartComesBackTo) {
    launchToLogin();
    screenshot("online/login");
    EXPECT_FALSE(find<Button>("Button_0")->isEnabled());
    EXPECT_FALSE(isShown("NewVersion"));
    // Stops the test here if there is no request, since the next check reads the first one.
    ASSERT_EQ(server().requests("loginAction").size(), 1u);
    EXPECT_EQ(server().requests("loginAction")[0].values,
              "isIos=1&productId=0&userId=-1&versionCode=218&playerLevel=1&moniqiType=0&isYueyu=0&ip=0.0.0.0");
    EXPECT_EQ(server().requests("autoSaveAction").size(), 1u);
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 30000);
    EXPECT_EQ(getDaojuCountByNmme(item::MiddleSummonToken), 1);
    EXPECT_TRUE(tutorial::ExplorationIsNew.get());
    EXPECT_EQ(CurrentDate.get(), 20270309) << "the wipe for the new account must not lose the server's day";
    const int id = getUserID();
    EXPECT_TRUE(shows(format("ID:%d", id))) << "once the login has made it";
    // Five more than the starting 30000: finding 30005 after the restart proves that the save was
    // loaded and the starting gift not handed out again.
    addDaojuByName(item::Silver, 5);

    launchToLogin();
    EXPECT_TRUE(shows(format("ID:%d", id)));
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 30005);
}

TEST_F(Login, WaitsForAServerThatHasGoneUntilARetryFindsIt) {
    server().stop();
    launchToLogin();
    screenshot("online/login-offline");
    tapText("重试");
    EXPECT_TRUE(shows("联网失败"));
    EXPECT_FALSE(isShown(Start));

    server().start();
    tapText("重试");
    // With the story done and a first hero owned, the start button leads straight to the main
    // city.
    tutorial::StoryDue.set(false);
    tutorial::HasFirstHero.set(true);
    tap(Start);
    EXPECT_EQ(NowScene.get(), scene::MainCity);
    EXPECT_GT(getUserID(), 0);
}

TEST_F(Login, OnlyAnAcceptedLoginShowsTheStartButton) {
    // Both answers carry the status of success, yet neither is a login: one closes the game with a
    // notice, the other is empty. The userId 7 beside the notice must not be taken over either.
    for (const std::string data : {R"({"isStopPlay":1,"notice":"停服维护","userId":7})", "{}"}) {
        server().answer("loginAction", R"({"status":1000,"data":)" + data + "}");
        launchToLogin();
        EXPECT_EQ(shows("停服维护"), data != "{}");
        EXPECT_FALSE(isShown(Start));
        EXPECT_EQ(getUserID(), NoAccount);
    }
    EXPECT_THAT(server().requests("autoSaveAction"), IsEmpty());

    // Lifts the fixed login answer, so that the upload alone fails from here on.
    server().heal();
    server().fail("autoSaveAction");
    launchToLogin();
    EXPECT_TRUE(isShown(Start)) << "a failed upload keeps nobody out";
}

TEST_F(Login, ASaveCodeThatTheServerReleasesLetsThePlayerStartWithoutWaitingForTheLogin) {
    enterGame();
    BackCode.set("AB12");
    // The server reports the save as no longer locked, which clears the code. As the login fails
    // at the same time, the start button can only come from this release.
    server().answer("isLocalLockByBackCodeAction", R"({"status":1000,"data":{"isLocalLock":0}})");
    server().fail("loginAction");
    launchToLogin();
    EXPECT_TRUE(shows("联网失败"));
    EXPECT_TRUE(isShown(Start));
    EXPECT_EQ(BackCode.get(), "");
}

TEST_F(Login, ANewGameWipesTheSaveAndStartsByItselfOnceItHasAnAccount) {
    enterGame();
    addDaojuByName("2J关羽", 1);
    const int oldId = getUserID();
    launchToLogin();
    tapText("新的游戏");
    // Cancelling must leave the account as it was, so the id is checked before the real wipe.
    tapText("取消");
    EXPECT_EQ(getUserID(), oldId);

    // With the login failing, the wiped game has no account and must not offer a start. Once a
    // retry brings one, the game leaves the title without a tap on the button.
    server().fail("loginAction");
    tapText("新的游戏");
    tapText("新的开始");
    EXPECT_FALSE(isShown(Start));
    server().heal();
    tapText("重试");
    EXPECT_NE(NowScene.get(), scene::Login);
    EXPECT_THAT(getUserID(), testing::AllOf(testing::Gt(0), testing::Ne(oldId)));
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("关羽"), IsEmpty());
}

TEST_F(Login, QuitsAfterAConfirmation) {
    launchToLogin();
    tapText("退出游戏");
    EXPECT_FALSE(Director::get().hasEnded());
    tapText("确定");
    EXPECT_TRUE(Director::get().hasEnded());
}

TEST_F(Login, SaysWhichDamagedFileWasSetAsideAndWhereWhenTheSaveGoesOnFromTheOneBefore) {
    const int id = playTwice(*this);
    damage(dataDir() / "settings.xml");
    launchToLogin();
    screenshot("online/login-save-set-aside");
    EXPECT_TRUE(shows("存档受损，已从上一份存档接续"));
    // The damaged file is kept under a new name, and the notice gives both that name and its
    // folder.
    EXPECT_TRUE(shows("settings.xml.damaged-1"));
    EXPECT_TRUE(shows("存于：" + dataDir().string()));
    EXPECT_TRUE(shows(format("ID:%d", id)));
    EXPECT_THROW(tap(Start), std::runtime_error) << "the notice stands before the title";
    tap("SaveNoticeClose");
    EXPECT_FALSE(isShown(SaveNotice));

    launchToLogin();
    EXPECT_FALSE(isShown(SaveNotice)) << "it is told once";
}

TEST_F(Login, SaysThatTheGameStartsAnewWhenNeitherSaveCanBeRead) {
    const int id = playTwice(*this);
    damage(dataDir() / "settings.xml");
    // With the previous file damaged as well there is nothing to go on from, so both are set aside
    // and a new account is made.
    damage(dataDir() / "settings.previous.xml");
    launchToLogin();
    EXPECT_TRUE(shows("存档无法读取，游戏重新开始"));
    EXPECT_TRUE(shows("settings.xml.damaged-1\nsettings.previous.xml.damaged-1\n"));
    EXPECT_NE(getUserID(), id);
}

TEST_F(Login, ABackupWithOtherLineEndsComesBackWhole) {
    const int id = playTwice(*this);
    const std::string saved = engine::files::read((dataDir() / "settings.xml").string()).value();
    // A UTF-8 byte order mark in front, a carriage return before each line feed and one more line
    // end at the close: what an editor or a copy may add without changing the content.
    std::string copied = "\xEF\xBB\xBF";
    for (const char letter : saved) copied += letter == '\n' ? "\r\n" : std::string(1, letter);
    // As docs/saves.md says to restore a backup.
    for (const auto& file : std::filesystem::directory_iterator(dataDir())) {
        // The prefix also covers settings.previous.xml, so the id can only come back from the
        // rewritten copy.
        if (file.path().filename().string().starts_with("settings.")) std::filesystem::remove(file.path());
    }
    engine::files::write(dataDir() / "settings.xml", copied + "\r\n");
    launchToLogin();
    EXPECT_FALSE(isShown(SaveNotice));
    EXPECT_EQ(getUserID(), id);
    EXPECT_TRUE(shows(format("ID:%d", id)));
}

TEST_F(Login, ASaveRestoredAsItsOneFileBeforeANewServerKeepsItsNameAndTellsTheServer) {
    enterGame();
    tap("Button_67");
    tap("Image_12/Button_2");
    // The third head is the icon 3 that the checks below expect.
    tap("Head3/Button_54");
    type("TextField_1", "云长");
    tap("Button_2_1");
    tapText("确定");
    const int id = getUserID();
    quit();
    // As docs/saves.md says: the one file into a new data folder, whose server has never heard of the account.
    const std::filesystem::path newFolder = dataDir().parent_path() / "tablet";
    std::filesystem::create_directories(newFolder);
    std::filesystem::copy_file(dataDir() / "settings.xml", newFolder / "settings.xml");
    // The server is stopped while its data is removed, and comes back without knowing any account.
    server().stop();
    std::filesystem::remove_all(server().dataDir());
    server().start();

    // Another player may have taken the name there meanwhile: the save keeps it, and the game goes on.
    server().refuse("setUserNameAndIconAgainAction", "这个名字已经有人用了");
    launchToLogin("tablet");
    // The refusal is shown but does not block: after it is confirmed the start button is there,
    // and the name stays in the save.
    EXPECT_TRUE(shows("这个名字已经有人用了"));
    tapText("确定");
    EXPECT_TRUE(isShown(Start));
    EXPECT_EQ(UserName.get(), "云长");

    server().heal();
    enterGame("tablet");
    EXPECT_EQ(getUserID(), id);
    EXPECT_EQ(textOf("Button_67_0/Text_1"), "云长");
    EXPECT_EQ(UserIcon.get(), 3);

    // Now the server holds the name, and what it holds wins, as on a shared server where the account is named
    // otherwise.
    UserName.set("别名");
    // Name and icon are changed in the save alone, so the next login has something to overrule.
    UserIcon.set(5);
    launchToLogin("tablet");
    EXPECT_EQ(UserName.get(), "云长");
    EXPECT_EQ(UserIcon.get(), 3);
    EXPECT_EQ(server().requests("setUserNameAndIconAgainAction").size(), 3u) << "once named, once refused, once told";
}

}  // namespace
