// The blacksmith's page that drills sockets into equipment, and sets gems and takes them out again.

#include <algorithm>

#include "data/Equip2.h"
#include "data/Role2.h"
#include "forge/EquipmentDetail.h"
#include "forge/TieJiangPuScene.h"
#include "framework/Children.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "items/CIcon.h"
#include "items/Daoju_Baoshi.h"
#include "items/Inventory.h"

namespace {

constexpr char DrillButton[] = "Button_6_0";
constexpr char RemovalButton[] = "Button_6_0_099";
constexpr char KindTabTick[] = "gou_3";

std::vector<Widget*> kindTabsOf(Node* page) {
    return childrenOf<Widget>(widget(widget(page, "Image_14_0_0_0"), "ListView_1"));
}

// The caption doubles as the key: `showBaoshi` compares it with each gem's `getBaoshiType`, so a
// caption changed in the layout must still match that text exactly.
const std::string& kindOf(Node* tab) {
    return widget<Text>(tab, "Text_11_0_0_0")->getString();
}

// Only ids above zero count as gems, and an empty list of ids gives false.
bool holdsGem(const Equip2& piece) {
    return std::ranges::any_of(piece.getEquipData()->baoshiIDs, [](int id) { return id > 0; });
}

}  // namespace

void TieJiangPuScene::initXQ() {
    openPage(Page::Gems, "TJP/A_XQ.csb");
    for (Widget* tab : kindTabsOf(pageNode_)) {
        onClick(tab, [this, tab] { showBaoshi(kindOf(tab)); });
        // The tab ticked in the layout decides which kind is listed first. `showBaoshi` can be
        // called here because `openPage` has already set `page_`; otherwise its `turnToGemPage`
        // would call `initXQ` again without end.
        if (widget(tab, KindTabTick)->isVisible()) showBaoshi(kindOf(tab));
    }
    onClick(pageNode_, "Button_2_0_2_2_0", [this] { doXiangQian(); });
    onClick(pageNode_, DrillButton, [this] { doHotle(); });
    onClick(pageNode_, RemovalButton, [this] {
        showDialog("你是否要卸下此装备上的宝石？", this)->setCancel("否")->setSure("是", [this] { removeGems(); });
    });

    const auto choose = [this](Node* row, Equip2* piece) {
        EquipmentList::buttonOf(row)->setEnabled(false);
        xqShowEquip(row, piece);
    };
    equipList_.show(widget(pageNode_, "Image_5"),
                    {.rowTapped = choose,
                     .rebuilt = [this] { chooseNode_ = nullptr; },
                     .isTicked = [](const Equip2& piece) { return piece.getEquipData()->tickMark > 0; }});
}

void TieJiangPuScene::turnToGemPage() {
    // The test matters even when the gem page is shown, because `initXQ` would discard the chosen
    // piece and gem.
    if (page_ != Page::Gems) initXQ();
}

void TieJiangPuScene::chooseEquipByIndex(int index) {
    turnToGemPage();
    Equip2* piece = equipList_.piece(index);
    if (!piece) return;
    equipList_.highlight(equipList_.row(index));
    xqShowEquip(equipList_.row(index), piece);
}

// Accepts a null row, as after a rebuild: the socket marks are skipped, but the detail and both
// buttons are still brought up to date.
void TieJiangPuScene::xqShowEquip(Node* row, Equip2* piece) {
    chooseNode_ = row;
    chooseEquip_ = piece;
    if (row) showSocketMarks(row, *piece);
    showEquipmentDetail(pageNode_, *piece);
    setShown(pageNode_, RemovalButton, holdsGem(*piece));

    const std::optional<int> price = drillPrice(*piece);
    Node* drill = widget(pageNode_, DrillButton);
    drill->setVisible(price.has_value());
    // The 0 is never seen, since the button is hidden when there is no price.
    setText(drill, "Text_11_0", price.value_or(0));
}

/// Gems count towards the wearer's power.
void TieJiangPuScene::showChangedPiece() {
    if (Role2* wearer = chooseEquip_->getPutRole()) wearer->reshScore();
    xqShowEquip(chooseNode_, chooseEquip_);
}

void TieJiangPuScene::doHotle() {
    turnToGemPage();
    if (!chooseEquip_) {
        showMessage("请选择装备", 1);
        return;
    }
    const SaveBatch together;
    const std::optional<int> price = drillPrice(*chooseEquip_);
    // Payment comes before the socket is opened, so a piece that cannot be drilled, or a player
    // short of ingots, leaves the piece unchanged.
    if (!price || !deleteDaojuByName(item::Ingots, *price)) return;
    chooseEquip_->doHolte();
    showMessage("开孔成功,孔槽+1", 1);
    showChangedPiece();
}

void TieJiangPuScene::showBaoshi(const std::string& kind) {
    turnToGemPage();
    baoshiType_ = kind;
    for (Widget* tab : kindTabsOf(pageNode_)) setShown(tab, KindTabTick, kindOf(tab) == kind);

    Node* strip = widget(pageNode_, "ListView_117");
    strip->removeAllChildren();
    // These are bare pointers to icons that the strip owns, so they and the chosen icon are
    // dropped along with its children.
    baoshiIcons_.clear();
    chooseBaoshiIcon_ = nullptr;
    for (const Daoju_Baoshi* gem : getDaojusByType<Daoju_Baoshi>(itemtype::Gem)) {
        const int owned = getDaojuCount(gem);
        if (gem->getBaoshiType() != kind || owned < 1) continue;
        const std::shared_ptr<CIcon> icon = gem->getIcon2(owned, gem->getDesc());
        // Taken before the icon is added, so it equals the icon's place in `baoshiIcons_`. Gems
        // that are skipped use up no number: if the second of three is not owned, the others get 0
        // and 1.
        const int index = static_cast<int>(baoshiIcons_.size());
        onClick(addStripCell(strip, icon), [this, index] { chooseBaoshiByIndex(index); });
        baoshiIcons_.push_back(icon.get());
    }
    setShown(pageNode_, "NoGems", baoshiIcons_.empty());
}

void TieJiangPuScene::chooseBaoshiByIndex(int index) {
    turnToGemPage();
    if (index < 0 || index >= std::ssize(baoshiIcons_)) return;
    chooseBaoshiIcon_ = baoshiIcons_[index];
    for (CIcon* icon : baoshiIcons_) icon->getSelectKuang()->setVisible(icon == chooseBaoshiIcon_);
}

void TieJiangPuScene::doXiangQian() {
    turnToGemPage();
    if (!chooseEquip_ || !chooseBaoshiIcon_) {
        // When both are missing, the equipment is asked for first.
        showMessage(chooseEquip_ ? "请选择宝石" : "请选择装备", 1);
        return;
    }
    const auto* gem = chooseBaoshiIcon_->getItem()->as<Daoju_Baoshi>();
    const SaveBatch together;
    // The count is tested first, so `addBaoshi` is not tried with a gem that has run out. The gem
    // is deducted only once it has been set.
    if (getDaojuCount(gem) < 1 || !chooseEquip_->addBaoshi(gem)) {
        showMessage("无法镶嵌", 1);
        return;
    }
    deleteDaoju(gem, 1);
    showMessage("宝石镶嵌成功", 1);
    showChangedPiece();

    // With 3 owned, the count becomes 2 and the gem stays chosen, so another press sets the next
    // one. After the last, the strip is rebuilt and nothing is chosen.
    if (const int left = getDaojuCount(gem); left > 0) {
        chooseBaoshiIcon_->getCountText()->setString(std::to_string(left));
    } else {
        showBaoshi(gem->getBaoshiType());
    }
}

void TieJiangPuScene::removeGems() {
    if (!chooseEquip_) return;
    // The result only picks the message; the piece and the gem strip are refreshed either way.
    showMessage(chooseEquip_->deleteBaoshi() ? "成功卸下宝石" : "没有发现宝石", 1);
    showChangedPiece();
    // `kind` then refers to `baoshiType_` itself, and assigning a string to itself is harmless.
    showBaoshi(baoshiType_);
}
