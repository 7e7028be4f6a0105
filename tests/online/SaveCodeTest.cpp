/*
 * Takes a saved game from one device to another by means of a code, and checks both ends of the
 * move. The first device uploads and receives the code, after which its title is locked; the
 * second types the code, replaces its own game and confirms, which releases the first. The launch
 * helpers take a device name, so one test can switch between two installations that share a
 * server. The other tests cover a lost confirmation, bad codes, damaged saves and the wiping of
 * the stored settings.
 */
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "engine/store/SettingsStore.h"
#include "framework/CUserDefault.h"
#include "framework/Encoding.h"
#include "framework/HostValues.h"
#include "items/Inventory.h"
#include "online/UpdateKey.h"
#include "online/Versions.h"
#include "tests/support/GameTest.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char Start[] = "Button";

class SaveCode : public GameTest {
protected:
    // The code is read from the stored value rather than from the screen, which lets a test check
    // the screen against it.
    std::string uploadForCode() {
        launchToLogin();
        tapText("存档管理");
        screenshot("online/save-upload");
        tapText("上传存档");
        return BackCode.get();
    }
    // Expects the title to be showing, so a launch to the login has to come first.
    void openRestorePage() {
        tapText("存档管理");
        tap("Image_1/Button_2");
    }
    void restore(const std::string& code) {
        type("TextField_1", code);
        tapText("开始读档");
    }
    // Asks the registry of heroes in memory, not the store, so a hero who outlives his save is
    // noticed.
    static std::vector<Role2*> heroes(const char* name) { return RoleTool::getInstance()->getHeloByType(name); }
};

TEST_F(SaveCode, MovesAGameToAnotherDeviceAndLocksTheFirstMeanwhile) {
    addDaojuByName("2J关羽", 1);
    const int id = getUserID();
    const std::string code = uploadForCode();
    screenshot("online/save-code");
    EXPECT_TRUE(shows(code));
    tapText("确定");
    EXPECT_FALSE(isShown(Start));
    // In the start's place the title keeps the code, and says how the game comes back.
    EXPECT_TRUE(isShown("LockNotice"));
    EXPECT_THAT(textOf("LockNoticeText"), testing::AllOf(testing::HasSubstr(code), testing::HasSubstr("10分钟后")));
    screenshot("online/save-code-held");

    // Taken before the relaunch: a locked device must start without logging in, so the number may
    // not grow.
    const std::size_t logins = server().requests("loginAction").size();
    launchToLogin();
    tapText("确定");
    EXPECT_FALSE(isShown(Start));
    EXPECT_THAT(textOf("LockNoticeText"), testing::HasSubstr("10分钟后重新进入"));
    EXPECT_THAT(server().requests("loginAction"), SizeIs(logins));
    tapText("存档管理");
    // This button is disabled during the lock, but the way to the restore page stays open and
    // offers the held code for filling in.
    EXPECT_FALSE(find<Button>("Image_1/Button_3_0")->isEnabled());
    tap("Image_1/Button_2");
    tapText("填入");
    EXPECT_EQ(textOf("TextField_1"), code);
    screenshot("online/save-restore");

    launchToLogin("tablet");
    const int tabletId = getUserID();
    EXPECT_TRUE(shows(format("ID:%d", tabletId))) << "the new account is named at once";
    // Belongs to the tablet's installation and not to the game being moved, so it must still be
    // there after the restore.
    ResourceVersion.set("2.18.7");
    openRestorePage();
    restore(code);
    EXPECT_TRUE(shows("读档成功!"));
    tapText("确定");
    EXPECT_TRUE(shows(format("ID:%d", id)));
    EXPECT_FALSE(shows(format("ID:%d", tabletId)));
    EXPECT_FALSE(isShown("LockNotice"));
    EXPECT_EQ(ResourceVersion.get(), "2.18.7");
    tap(Start);
    EXPECT_EQ(NowScene.get(), scene::MainCity);
    // A fresh start shows that the restored account and its hero were stored, and not merely held
    // in memory.
    enterGame("tablet");
    EXPECT_EQ(getUserID(), id);
    EXPECT_THAT(heroes("关羽"), SizeIs(1));

    launchToLogin();
    EXPECT_TRUE(isShown(Start)) << "the restore has released the first device";
}

TEST_F(SaveCode, TheOldHeroesGoWithTheOldSaveEvenWhenTheConfirmationIsLost) {
    addDaojuByName("2J关羽", 1);
    const std::string code = uploadForCode();
    enterGame("tablet");
    // This hero belongs to the tablet's own game, which the restore replaces, so he must be gone
    // afterwards.
    addDaojuByName("2J张飞", 1);
    launchToLogin("tablet");

    // The save itself still arrives; what fails is the report that it was read. The restore has to
    // stand all the same.
    server().fail("isReadWjUserBackSuccessAction");
    openRestorePage();
    restore(code);
    EXPECT_THAT(heroes("张飞"), IsEmpty());
    EXPECT_THAT(heroes("关羽"), SizeIs(1));
}

TEST_F(SaveCode, ABadCodeOrADamagedSaveLeavesTheGameAsItWas) {
    const int id = getUserID();
    launchToLogin();
    openRestorePage();
    for (const char* code : {"", "abc", "abcd-efg", "存档码存档码"}) {
        restore(code);
        EXPECT_TRUE(shows("存档码不合法")) << code;
    }
    // The malformed codes, the empty one included, are turned away on the device, without a
    // request.
    EXPECT_THAT(server().requests("readWjUserBackAction"), IsEmpty());

    // Three kinds of damage: no content, text that is not base64, and proper base64 around XML
    // that breaks off inside a tag.
    for (const std::string& save : {std::string(), std::string("%%%"), urlSafeBase64("<settings><int key=")}) {
        server().answer("readWjUserBackAction", R"({"status":1000,"data":{"userSave":")" + save + "\"}}");
        restore("AB12");
        EXPECT_TRUE(shows("存档已损坏")) << save;
        tapText("确定");
    }
    EXPECT_EQ(getUserID(), id);
    // A damaged save must not be confirmed to the server as restored.
    EXPECT_THAT(server().requests("isReadWjUserBackSuccessAction"), IsEmpty());
}

TEST_F(SaveCode, AWipeKeepsOnlyWhatDescribesTheInstallation) {
    addDaojuByName("2J关羽", 1);
    PackageName.set("org.tenzari.tablet");
    ResourceVersion.set("2.18.4");
    ProductId.set("7");
    UpdateKey::removeAll();
    // The exact size matters: a fourth setting that survived the wipe would go unnoticed by the
    // three checks below.
    EXPECT_EQ(CUserDefault::getInstance()->store().size(), 3u);
    EXPECT_EQ(PackageName.get(), "org.tenzari.tablet");
    EXPECT_EQ(ResourceVersion.get(), "2.18.4");
    EXPECT_EQ(ProductId.get(), "7");
    EXPECT_THAT(heroes("关羽"), IsEmpty()) << "the registry must not keep the wiped heroes";
}

}  // namespace
