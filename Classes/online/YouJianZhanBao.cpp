// The mailbox's page of battle reports, which offer revenge for a defeat and a reward for an attack beaten off.
#include "data/Account.h"
#include "engine/base/Random.h"
#include "framework/ToastLayer.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "online/LeiTaiChoose.h"
#include "online/PokerBoard.h"
#include "online/YouJianScene.h"

namespace {

constexpr char RowPicture[] = "mail/zhanBao/tiao1.png";
constexpr char RewardSet[] = "擂台邮件奖励";
constexpr int RevengeStamina = 1;

}  // namespace

void YouJianScene::initZhanBao() {
    Node* page = addChild(loadLayout("mail/zhanBao/ZhanBao.csb"));
    onClick(page, "Button_1", [page] { page->removeFromParent(); });
    setShown(page, "NoReports", arenaMails_.empty());
    auto* list = widget<ListView>(page, "ListView_1");
    const TapFilter taps(list);
    for (const Mail& report : arenaMails_) addReportRow(*list, report, taps);
}

void YouJianScene::addReportRow(ListView& list, const Mail& report, const TapFilter& taps) {
    Button* ground = list.addChild(engine::create<Button>(RowPicture, RowPicture));
    // Lets the touch pass on to the list, so that a drag which begins on a row still scrolls.
    ground->setSwallowTouches(false);
    Node* content = ground->addChild(loadLayout("mail/zhanBao/ZBItem.csb"));
    setText(content, "Text_2", report.title);
    setText(content, "Text_2_0_0", report.timeText);
    setPicture(content, "Image_1", headPicture(report.vsIconId));
    // A report has one type, so at most one of these two parts is visible; a report of another
    // type shows neither.
    setShown(content, "Image_20", report.type == Mail::RewardReport);
    setShown(content, "Image_20_0", report.type == Mail::RevengeReport);

    // The handlers run later, from a dialog or a server reply, when the row may already be gone.
    // They therefore hold a NodeRef, which deleteReport tests before use, and not the bare
    // pointer.
    const NodeRef<> row = ground;
    // Copied, as is the title below, because deleteReport erases from arenaMails_ and a reference
    // into it would then point to another report or past the end.
    const int id = report.id;
    taps.onClick(ground, [this, id, row, title = report.title] {
        showDialog(title)->setCancel("删除", [this, id, row] { deleteReport(id, row); })->setSure("确定");
    });
    taps.onClick(widget<Widget>(content, "Button_8"), [this, report, row] { takeRevenge(report, row); });
    // The cards are dealt only after the server has agreed to drop the report, so one report
    // cannot be cashed in twice.
    taps.onClick(widget<Widget>(content, "Button_8_1"),
                 [this, id, row] { deleteReport(id, row, [this] { dealRewardCards(); }); });
}

void YouJianScene::deleteReport(int id, NodeRef<> row, const std::function<void()>& onAgreed) {
    deleteMail(id, [this, id, row, onAgreed] {
        // Erased before the notice is updated, because the notice depends on the list being empty.
        // If the page was closed meanwhile, the row and the notice are skipped, but the list still
        // shrinks and onAgreed still runs.
        std::erase_if(arenaMails_, [id](const Mail& report) { return report.id == id; });
        if (row) row->removeFromParent();
        if (Node* notice = findByName("NoReports")) notice->setVisible(arenaMails_.empty());
        if (onAgreed) onAgreed();
    });
}

void YouJianScene::takeRevenge(const Mail& report, NodeRef<> row) {
    // Only a check: the stamina is not taken until the panel calls back, so a player who leaves
    // the panel before that has paid nothing.
    if (getDaojuCountByNmme(item::Stamina) < RevengeStamina) {
        showMessage("体力不足", 1);
        return;
    }
    // Nothing covers the page while the server is asked, and a second press must not be charged as well.
    revengePanel_.remove();
    LeiTaiChoose* panel = addChild(engine::create<LeiTaiChoose>());
    revengePanel_ = panel;
    // The charge and the removal of the report belong to the same moment, so that a report is used
    // up by the revenge it paid for. The id is copied because the report itself may be gone by
    // then.
    panel->chooseEnemy(report.vsUserId, [this, id = report.id, row] {
        deleteDaojuByName(item::Stamina, RevengeStamina);
        deleteReport(id, row);
    });
}

void YouJianScene::dealRewardCards() {
    const std::vector<GiveInfo> rewards = GiveTool::getGiveFileByKey(RewardSet, PokerBoard::CardCount);
    // The board needs one reward for each card, so a set that yields fewer deals nothing.
    // std::ssize is signed, which suits the comparison with an int.
    if (std::ssize(rewards) < PokerBoard::CardCount) return;
    addChild(engine::create<PokerBoard>())->setReward(rewards, engine::randomBelow(PokerBoard::CardCount));
}
