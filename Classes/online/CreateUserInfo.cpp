/*
 * Shows the player's profile and lets them change name and portrait, level up or log out. Two
 * panels of one layout take turns: their buttons are wired once in init, and turnTo shows one and
 * hides the other. A rename passes from checkRename through objectionTo to sendRename, and the
 * stored name and icon change only when the server's reply arrives. initInfo redraws the profile
 * from stored values, so it has to run again after they change.
 */
#include "online/CreateUserInfo.h"

#include <algorithm>

#include "data/Account.h"
#include "data/UserData.h"
#include "framework/Clicks.h"
#include "framework/Counters.h"
#include "framework/HttpNode.h"
#include "framework/Navigation.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "items/Inventory.h"
#include "online/NameRequest.h"
#include "online/UpdateKey.h"

namespace {

// This is put into the field as ordinary text, so objectionTo has to treat it as no name at all.
constexpr char NamePrompt[] = "点此输入名字 ";
constexpr char LevelUpButton[] = "Button_2_0";
constexpr RequestOptions WaitAndReport{.loading = true, .failToast = true};

bool renameCostsACard() {
    // updateSuccess raises the count after each successful change, so the first one is free.
    return EditNameCount.get() > 0;
}

/// What keeps this name and head from being sent, or null.
const char* objectionTo(const std::string& name, int icon) {
    // The first objection found is the one shown, so a missing card is reported before a missing
    // portrait or name.
    if (renameCostsACard() && getDaojuCountByNmme(item::RenameCard) <= 0) return "改名卡不足";
    if (icon < 0) return "请选择头像";
    if (name.empty() || name == NamePrompt) return "请取一个名字";
    // Only an unchanged pair is refused. The old name with a new portrait passes, and checkRename
    // then asks for confirmation.
    if (name == UserName.getOr("") && icon == UserIcon.get()) return "修改信息与原信息相同，无需修改";
    return nullptr;
}

void askToExit() {
    showDialog("确定要退出游戏吗")->setCancel("取消")->setSure("确定", [] {
        // The change of scene is handed to the upload as its callback, not made right away.
        UpdateKey::autoUpLoad([] { GoToScene(scene::Login); });
    });
}

}  // namespace

bool CreateUserInfo::init() {
    Node* layout = addChild(loadLayout("user/CreateUserInfo.csb"));
    infoPanel_ = widget(layout, "Image_12");
    editPanel_ = widget(layout, "Image_1");
    wireInfoPanel();
    wireRenamePanel();
    initInfo();
    turnTo(infoPanel_);
    return true;
}

void CreateUserInfo::wireInfoPanel() {
    for (const char* help : {"Button_14", "Button_214_0_0"}) showHelpWhileHeld(infoPanel_, help);
    Widget* rename = onClick(infoPanel_, "Button_2", [this] { showXiuGai(); });
    setText(rename, "Text_1_0", UserName.get() == "未参战" ? "取名" : "修改");
    onClick(infoPanel_, LevelUpButton, [this] { levelUp(); });
    onClick(infoPanel_, "Button_2_0_0", askToExit);
    onClick(infoPanel_, "Button_1", [] { GoToScene(scene::MainCity); });
    setText(infoPanel_, "zhandouliscore", getCountByKey(PlayerPower));
}

void CreateUserInfo::wireRenamePanel() {
    for (const NodePtr& head : widget(editPanel_, "ScrollView_1")->getChildren()) {
        // The id is the head's position in the layout, taken before the button is added, so the
        // first is 0. It is also what gets sent and stored as the icon, so reordering the heads
        // would change its meaning.
        const int icon = static_cast<int>(headButtons_.size());
        headButtons_.push_back(onClick(head.get(), "Button_54", [this, icon] { pickHead(icon); }));
    }
    nameField_ = widget<TextField>(editPanel_, "TextField_1");
    // Not behind the click guard: any tap takes the keyboard, and typing would then add to the prompt.
    nameField_->setClickListener([this] { nameField_->setString(""); });
    // The info panel uses the same widget name for its level-up button, so the search has to start
    // from the edit panel.
    onClick(editPanel_, "Button_2_0", [this] { fetchRandomName(); });
    onClick(editPanel_, "Button_2_1", [this] { checkRename(); });
    onClick(editPanel_, "Button_112", [this] { turnTo(infoPanel_); });
}

void CreateUserInfo::turnTo(Node* panel) {
    for (Node* each : {infoPanel_, editPanel_}) each->setVisible(each == panel);
    playPopIn(panel);
}

void CreateUserInfo::initInfo() {
    editPanel_->setVisible(false);
    Node* portrait = widget(infoPanel_, "Node_111");
    // initInfo runs again after a level-up or a rename, and the portraits would otherwise pile up.
    portrait->removeAllChildren();
    portrait->addChild(create<Sprite>(headPicture(UserIcon.get())));

    Node* namePlate = widget(infoPanel_, "Button_67");
    setText(namePlate, "Text_1", UserName.get());
    setText(namePlate, "Text_1_0_1", UserId.getOr(0));
    setText(namePlate, "Text_1_0_0", getUserLevel());
    setText(namePlate, "Text_1_0_0_0", format("VIP%d", getUserVipLevel()));

    const int experience = getDaojuCountByNmme(item::Experience);
    const int needed = LevelExp.get();
    // The first condition keeps the button off when both numbers are 0.
    const bool isFull = experience > 0 && experience >= needed;
    // Experience beyond the need still shows as 100, and std::max prevents a division by zero. 30
    // of 120 gives 25.
    const double percent = isFull ? 100 : 100.0 * experience / std::max(needed, 1);
    setText(infoPanel_, "Text_23", format("%d/%d", experience, needed));
    widget<LoadingBar>(infoPanel_, "LoadingBar_1")->setPercent(static_cast<float>(percent));
    widget<Widget>(infoPanel_, LevelUpButton)->setEnabled(isFull);
}

/// The level check does all the spending. It has usually run already, just after this panel was built.
void CreateUserInfo::levelUp() {
    UserData::getInstance()->judeLevel();
    initInfo();
    showMessage(format("恭喜等级提升,当前等级:%d", getUserLevel()), 1);
}

void CreateUserInfo::showXiuGai() {
    nameField_->setString(NamePrompt);
    // Forgets the choice of an earlier visit, so that a portrait must be picked each time before
    // the name can be sent.
    pickHead(NoIcon);
    turnTo(editPanel_);
}

void CreateUserInfo::pickHead(int icon) {
    selectIconId_ = icon;
    // The chosen head is the one that is disabled, which also keeps it from being picked twice.
    for (std::size_t i = 0; i < headButtons_.size(); ++i) headButtons_[i]->setEnabled(static_cast<int>(i) != icon);
}

void CreateUserInfo::fetchRandomName() {
    // Only fills the field. The suggestion still goes through checkRename like a typed name.
    const auto fillIn = [this](const ServerReply& reply) { nameField_->setString(reply.data["autoName"].asString()); };
    sendRequest(*this, ServerRequest("name/getUserAutoNameAction").add("userId", UserId.getOr(0)), fillIn, {},
                WaitAndReport);
}

void CreateUserInfo::checkRename() {
    const std::string name = nameField_->getString();
    if (const char* objection = objectionTo(name, selectIconId_)) {
        showMessage(objection, 1);
    } else if (name == UserName.getOr("")) {
        // The name is captured by value, so what is sent is the text that was checked, whatever
        // the field holds by then.
        showDialog("您的名字和原名字相同,确定要进行修改吗？")->setCancel("取消")->setSure("修改", [this, name] {
            sendRename(name);
        });
    } else {
        sendRename(name);
    }
}

void CreateUserInfo::sendRename(const std::string& name) {
    // The icon is captured as it was sent, because selectIconId_ may change before the reply
    // comes.
    const auto renamed = [this, name, icon = selectIconId_](const ServerReply& reply) {
        const SaveBatch together;
        // Must precede updateSuccess, which raises the count that renameCostsACard reads. The
        // other way round, the free first naming would cost a card.
        if (renameCostsACard()) deleteDaojuByName(item::RenameCard, 1);
        // The server's form of the name takes precedence, and the name sent is used only if the
        // reply has none.
        UserName.set(reply.data["userName"].asString(name));
        UserIcon.set(icon);
        updateSuccess();
        onRenameEnded();
    };
    const auto failed = [this] {
        showDialog("改名失败");
        onRenameEnded();
    };
    sendRequest(*this, nameRequest(name, selectIconId_), renamed, failed, WaitAndReport);
}

void CreateUserInfo::updateSuccess() {
    turnTo(infoPanel_);
    initInfo();
    // Chosen before the count goes up, so that a count of 0 still announces a first naming.
    showDialog(EditNameCount.get() != 0 ? "改名成功" : "取名成功");
    EditNameCount.add(1);
}
