/*
 * Runs the mystery shop on the listing code of Shop and adds a page for decomposing heroes, shown
 * on its own tab. In init, loadShop has to come before the other wiring, since it sets rootNode_,
 * and page_ must be set before initType uses it.
 */
#include "town/ShenMiShop.h"

#include "data/DailyReset.h"
#include "items/Inventory.h"

namespace {

constexpr char ExchangeTab[] = "兑换";
constexpr char DecompositionTab[] = "分解";

}  // namespace

bool ShenMiShop::init() {
    CScene::init();  // NOLINT(bugprone-parent-virtual-call): the shop's own would load the shop's layout
    loadShop("jiuguan/smsd.csb", "ListView_109", "ScrollView_123");
    page_ = widget(rootNode_, "Panel_19_0");
    onClick(rootNode_, "Button_240", [] { GoToScene(scene::Tavern); });
    initType(ExchangeTab, {});
    return true;
}

void ShenMiShop::initType(const std::string& type, const std::string& smallType) {
    page_->setVisible(type == DecompositionTab);
    setShown(rootNode_, "Image_4", type != DecompositionTab);
    // Entering the tab again starts with an empty selection.
    if (type == DecompositionTab) initFJ();
    markTab(type);
    showListing(type, listGoods(MysteryShopTable, type, smallType));
    ShopRefreshDue.set(false);
}

// Read every frame, so the amounts follow purchases and decomposing without a notice from them.
void ShenMiShop::update(float /*seconds*/) {
    Node* bar = widget(rootNode_, "ListView_1001_1000_100111");
    setText(widget(bar, "Button_1"), "Text_2", getDaojuCountByNmme(item::Silver));
    setText(widget(bar, "Button_1_0"), "Text_2", getDaojuCountByNmme(item::Ingots));
    setText(widget(bar, "Button_1_1"), "Text_2", getDaojuCountByNmme(item::SoulBeads));
}
