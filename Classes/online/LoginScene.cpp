#include "online/LoginScene.h"

#include "data/Account.h"
#include "data/CTimeTool.h"
#include "data/DailyReset.h"
#include "data/TutorialFlags.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/AppHooks.h"
#include "framework/CUserDefault.h"
#include "framework/HostValues.h"
#include "framework/HttpNode.h"
#include "framework/JavaJni.h"
#include "framework/SaveBatch.h"
#include "framework/Text.h"
#include "framework/ToastLayer.h"
#include "items/Inventory.h"
#include "online/NameRequest.h"
#include "online/SaveCodeDialog.h"
#include "online/UpdateKey.h"
#include "online/Versions.h"

namespace {

constexpr char NewGameButton[] = "Button_0";

constexpr std::pair<const char*, int> StartingGoods[] = {
    {item::Stamina, 30}, {item::Ingots, 200}, {item::Silver, 30000}, {item::MiddleSummonToken, 1}, {item::LevelPack, 1},
};

const StoredKey<bool> LevelsUpByItself{"isAutoLevelUp"};

void askToQuit() {
    showDialog("确定要退出游戏吗")->setCancel("取消")->setSure("确定", [] { JavaJni::doJavaAction(JavaJni::Quit); });
}

ServerRequest loginRequest() {
    return ServerRequest("loginAction")
        .add("isIos", 1)
        .add("productId", ProductId.get())
        .add("userId", getUserID())
        .add("versionCode", VersionCode)
        .add("playerLevel", getUserLevel())
        .add("moniqiType", IsEmulator.get())
        .add("isYueyu", 0)
        .add("ip", ClientAddress.get());
}

enum class LoggedIn { No, AsTheServerSays, UnderTheSavesName };

bool isAName(const std::string& name) {
    return !name.empty() && name != Unnamed;
}

/// An account that the server has only now taken in under the save's id, as for a save restored alone into a new data
/// folder or one that outlived its server, has no name yet, while the save may have one: that of the player, which the
/// save keeps until the server is told it. A name that the server holds always wins.
LoggedIn storeAccount(const JsonValue& account) {
    if (account["isStopPlay"].asInt() != 0) {
        showToast(account["notice"].asString());
        return LoggedIn::No;
    }
    const int id = account["userId"].asInt(NoAccount);
    if (id == NoAccount) {
        engine::logWarning("the login reply names no account");
        return LoggedIn::No;
    }
    const SaveBatch together;
    UserId.set(id);
    const std::string name = account["nickName"].asString(Unnamed);
    if (!isAName(name) && isAName(UserName.get())) return LoggedIn::UnderTheSavesName;
    UserName.set(name);
    UserIcon.set(account["iconId"].asInt());
    return LoggedIn::AsTheServerSays;
}

/// Tells the server the save's name and head, and runs `then` however that ends. A name that the server refuses, as
/// one that another player has taken meanwhile, stays the save's, and is offered again at the next login.
void nameTheAccount(Node& owner, std::function<void()> then) {
    const std::string name = UserName.get();
    const auto named = [then, name](const ServerReply& reply) {
        UserName.set(reply.data["userName"].asString(name));
        then();
    };
    sendRequest(owner, nameRequest(name, UserIcon.get()), named, then);
}

}  // namespace

bool LoginScene::init() {
    CScene::init();
    ServerTimeSec.set(-1);
    if (ProductId.getOr("").empty()) ProductId.set("0");

    layout_ = addChild(loadLayout("LoginScene.csb"));
    playClip(*layout_, "animation0", Playback::Loop);
    showAccountAndVersions();
    showWhatsNew();
    showSaveRepair();

    startButton_ = onClick(layout_, "Button", [this] { startGame(); });
    startButton_->setVisible(false);
    lockNotice_ = widget(layout_, "LockNotice");
    onClick(layout_, NewGameButton, [this] { askForNewGame(); });
    onClick(layout_, "Button_0_0", [this] { showCundang(); });
    onClick(layout_, "Button_0_0_0", askToQuit);

    scheduleUpdate();
    scheduleOnce("login", 0, [this] { checkId([this] { login(Then::Wait); }); });
    return true;
}

void LoginScene::update(float /*seconds*/) {
    const bool isHeld = !BackCode.get().empty();
    startButton_->setVisible(ready_ && !isHeld);
    // The start stays hidden for the rest of this visit, and the player is told why, and how it comes back.
    if (lockNotice_->isVisible() != (ready_ && isHeld)) showLockNotice(ready_ && isHeld);
    // A login or a restore brings the account in after the screen was built.
    if (getUserID() != shownAccount_) showAccount();
}

void LoginScene::showLockNotice(bool shown) {
    setText(lockNotice_, "LockNoticeText", BackCodeMessage.get());
    lockNotice_->setVisible(shown);
}

void LoginScene::showAccount() {
    shownAccount_ = getUserID();
    setText(layout_, "Text_1_0_1", shownAccount_ > 0 ? format("ID:%d", shownAccount_) : "");
}

void LoginScene::showAccountAndVersions() {
    // A first start has nothing to begin anew, even once its account is made.
    widget<Button>(layout_, NewGameButton)->setEnabled(getUserID() != NoAccount);
    showAccount();
    setText(layout_, "Text_1_0_0", format("版本:%s", getVesionStr().c_str()));
    setText(layout_, "Text_1_0_0_1", format("资源版本:%s", ResourceVersion.get().c_str()));
}

void LoginScene::showWhatsNew() {
    Node* news = widget(layout_, "NewVersion");
    news->setVisible(WhatsNewDue.get() && getUserID() != NoAccount);
    onClick(news, "Button_2231", [news] {
        WhatsNewDue.set(false);
        news->setVisible(false);
    });
}

void LoginScene::showSaveRepair() {
    Node* notice = widget(layout_, "SaveNotice");
    onClick(notice, "SaveNoticeClose", [notice] { notice->setVisible(false); });
    const engine::SettingsRepair repair = CUserDefault::getInstance()->store().takeRepairAtLoad();
    notice->setVisible(!repair.keptAside.empty());
    if (repair.keptAside.empty()) return;

    using From = engine::SettingsRepair::From;
    const auto [heading, text] = [&]() -> std::pair<const char*, const char*> {
        switch (repair.from) {
            case From::OlderCopy:
                return {
                    "存档受损，已从上一份存档接续",
                    "最新的存档文件无法读取。游戏已从上一份存档和其后的记录接续，进度应当无损。受损的文件原样留存："};
            case From::Nothing:
                return {"存档无法读取，游戏重新开始",
                        "存档文件无法读取，也没有可用的上一份存档。\n只得重新开始。原来的文件原样留存，可以找回："};
            case From::Newest: break;
        }
        return {"存档中有记录受损", "存档中有记录无法读取，最近的少许改动可能已经丢失。受损的部分原样留存："};
    }();
    // A line for each copy of a save, and one for the journals, which only make sense together with it.
    std::vector<std::string> lines;
    std::vector<std::string> journals;
    for (const std::filesystem::path& copy : repair.keptAside) {
        std::string name = copy.filename().string();
        (name.starts_with("settings.journal.") ? journals : lines).push_back(std::move(name));
    }
    if (journals.size() == 1) lines.push_back(journals.front());
    if (journals.size() > 1) lines.push_back(format("%s 等 %zu 份记录", journals.front().c_str(), journals.size()));
    lines.push_back("存于：" + repair.keptAside.front().parent_path().string());
    setText(notice, "SaveNoticeHeading", heading);
    setText(notice, "SaveNoticeText", text);
    setText(notice, "SaveNoticeFiles", joinStrings(lines, "\n"));
}

void LoginScene::askForNewGame() {
    showDialog("开始新的游戏，将会清除本地存档，开启全新的游戏之旅。你确定要重新开始吗？")
        ->setCancel("取消")
        ->setSure("新的开始", [this] {
            // A game begun before the new account exists would be wiped at the next start.
            ready_ = false;
            UpdateKey::removeAll();
            login(Then::Start);
        });
}

void LoginScene::showCundang() {
    removeChildByTag(PopupLayer);
    addChild(create<SaveCodeDialog>(startButton_->isVisible()), PopupLayer)->setTag(PopupLayer);
}

void LoginScene::checkId(std::function<void()> next) {
    const std::string code = BackCode.get();
    if (code.empty()) return next();

    ready_ = true;
    const std::string product = ProductId.get();
    const ServerRequest request = ServerRequest("userback/isLocalLockByBackCodeAction")
                                      .add("backCode", code)
                                      .sign(product, code)
                                      .add("productId", product);
    const auto checked = [this, next = std::move(next)](const ServerReply& reply) {
        if (reply.data["isLocalLock"].asInt() == 1) {
            const std::string message = reply.envelope["statusMessage"].asString();
            showDialog(message);
            // It says how long is left, which the message of the upload no longer does.
            BackCodeMessage.set(message);
            showLockNotice(true);
            return;
        }
        setShown(layout_, NewGameButton, true);
        BackCode.set("");
        next();
    };
    sendRequest(*this, request, checked, {}, {.retry = true});
}

void LoginScene::login(Then then) {
    initFirst();
    const auto loggedIn = [this, then](const ServerReply& reply) {
        BackCode.set("");
        const LoggedIn account = storeAccount(reply.data);
        if (account == LoggedIn::No) return;
        const auto upload = [this, then] {
            UpdateKey::autoUpLoad([this, then] {
                ready_ = true;
                if (then == Then::Start) startGame();
            });
        };
        if (account == LoggedIn::UnderTheSavesName) return nameTheAccount(*this, upload);
        upload();
    };
    sendRequest(*this, loginRequest(), loggedIn, {}, {.retry = true, .failToast = true});
}

void LoginScene::initFirst() {
    if (getUserID() != NoAccount) return;
    const SaveBatch together;
    UpdateKey::removeAll();
    // Without it the next start would pass for that of a new application, and drop the downloaded resources.
    AppVersion.set(getVesionStr());
    // Starting on the first level keeps the check from announcing it as one gained.
    setDaojuByName(item::Level, 1);
    UserData::getInstance()->judeLevel();
    UserId.set(NoAccount);
    EditNameCount.set(0);
    UserName.set(Unnamed);
    UserIcon.set(0);
    for (const auto& flag : {LevelsUpByItself, tutorial::TavernIsNew, tutorial::ExplorationIsNew}) flag.set(true);
    for (const auto& [name, count] : StartingGoods) setDaojuByName(name, count);
    // The server's clock and day went with the old save.
    CTimeTool::getInstance()->updateServerTime(*this);
}

void LoginScene::startGame() {
    DailyTasksAreNew.set(true);
    if (tutorial::StoryDue.get()) return appHooks().playOpeningStory();
    GoToScene(scene::MainCity);
}
