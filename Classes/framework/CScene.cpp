/*
 * Gives a screen its recurring work through named timers, and a hidden message board laid over it.
 * Each second the stored game clock moves on by one, and that same reading drives both stamina and
 * the decision to upload. The time of the last upload is a stored key and not a member, so
 * changing screens does not restart the interval. The resource bar is looked up by name at every
 * refresh, so a subclass may add its layout after `init` has run.
 */
#include "framework/CScene.h"

#include "data/CTimeTool.h"
#include "data/Stamina.h"
#include "data/UserData.h"
#include "framework/AppHooks.h"
#include "framework/GameInfo.h"
#include "framework/LocalLog.h"
#include "items/Inventory.h"

namespace {

// In seconds, and it has to be exceeded: after an upload at 1000, the next starts at 1901, not
// 1900.
constexpr int UploadInterval = 900;
constexpr std::string_view ResourceBarTimer = "checkMessage";

// The click handler keeps the `supplyScene` pointer, not a copy of the text, so the string must
// outlive the entry.
void showResource(Node* bar, std::string_view entryName, const char* supplyScene, std::string_view amount) {
    Node* entry = widget(bar, entryName);
    onClick(entry, "Button_16", [supplyScene] { GoToScene(supplyScene); });
    setText(entry, "Text_2", amount);
}

}  // namespace

bool CScene::init() {
    startClickTick();
    updateServerTime();
    schedule("updateServerTime", 15, [this] { updateServerTime(); });
    schedule("updateTime", 1, [this] { updateTime(); });
    schedule(ResourceBarTimer, 0.2f, [this] { checkMessage(); });

    Node* board = addChild(loadLayout("MessageBoard.csb"), MessageLayer);
    board->setVisible(false);
    // Its list has done its work once found; without a name it cannot be taken for a screen's own "ListView_1".
    auto* messageList = widget<ListView>(board, "ListView_1");
    messageList->setSwallowTouches(false);
    messageList->setName("");
    return true;
}

void CScene::onEnter() {
    // Otherwise the bar would show its layout's figures until the first tick.
    if (isScheduled(ResourceBarTimer)) checkMessage();
}

void CScene::startClickTick() {
    setClickNum(10);
    schedule("checkClick", 0.1f, addClickNum);
}

void CScene::updateServerTime() {
    CTimeTool::getInstance()->updateServerTime(*this);
}

void CScene::updateTime() {
    const int now = ServerTimeSec.add(1);
    regenerateStamina(now);
    if (saturatingSubtract(now, LastUpLoadTimeSec.get()) > UploadInterval) {
        appHooks().uploadSave([] { writeLog("【定时上传存档】"); });
        // Set as soon as the upload is started, not when it ends, so a slow or failed one is not
        // started again every second.
        LastUpLoadTimeSec.set(now);
    }
}

void CScene::checkMessage() {
    auto* bar = dynamic_cast<ScrollView*>(findByName("ListView_1001_1000_100"));
    if (!bar) return;
    bar->setScrollBarEnabled(false);
    showResource(bar, "Button_1", scene::SupplySilver, std::to_string(getDaojuCountByNmme(item::Silver)));
    showResource(bar, "Button_1_0", scene::SupplyIngots, std::to_string(getDaojuCountByNmme(item::Ingots)));
    showResource(bar, "Button_1_1", scene::SupplyStamina,
                 format("%d/%d", getDaojuCountByNmme(item::Stamina), getMaxTili()));
}
