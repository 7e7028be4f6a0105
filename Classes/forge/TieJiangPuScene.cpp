#include "forge/TieJiangPuScene.h"

#include "framework/Sound.h"
#include "items/CBaseObject.h"
#include "items/CIcon.h"
#include "items/Inventory.h"

bool TieJiangPuScene::init() {
    CScene::init();
    rootNode_ = addChild(loadLayout("TJP/A_TJP.csb"));
    pagePanel_ = widget(rootNode_, "Panel_1");
    tabs_ = {onClick(rootNode_, "Button_1_DZ", [this] { initDZ2(); }),
             onClick(rootNode_, "Button_1_XQ", [this] { initXQ(); }),
             onClick(rootNode_, "Button_1_HC", [this] { initHC(); }),
             onClick(rootNode_, "Button_1_FJ", [this] { initFJ(); })};
    onClick(rootNode_, "Button_1_3", [] { GoToScene(scene::MainCity); });

    // The background. It goes without the click guard, which would then drop the tap that follows.
    widget<Widget>(rootNode_, "Button_38")->setClickListener([this] {
        playSound("sound/click.mp3");
        if (page_ == Page::Gems || page_ == Page::Decomposition) equipList_.hideDropDowns();
    });

    initXQ();
    scheduleUpdate();
    return true;
}

/// Every page spends, so the resource bar does not wait for its timer.
void TieJiangPuScene::update(float /*seconds*/) {
    checkMessage();
}

void TieJiangPuScene::showPageForItemType(const std::string& type) {
    type == itemtype::ForgingBook ? initDZ2() : turnToGemPage();
}

void TieJiangPuScene::openPage(Page page, std::string_view layoutFile) {
    page_ = page;
    for (int tab = 0; tab < std::ssize(tabs_); ++tab) tabs_[tab]->setEnabled(tab != static_cast<int>(page));
    recipe_.reset();
    // Nothing chosen on the page before outlives it, whatever the new page's layout lists at first.
    chooseEquip_ = nullptr;
    chooseNode_ = nullptr;
    baoshiIcons_.clear();
    chooseBaoshiIcon_ = nullptr;
    pagePanel_->removeAllChildren();
    pageNode_ = pagePanel_->addChild(loadLayout(layoutFile));
}

void TieJiangPuScene::fillGrid(const std::vector<CBaseObject>& stacks,
                               const std::function<void(const Daoju&)>& onChoice) {
    auto* view = widget<ScrollView>(pageNode_, "ScrollView_1");
    const TapFilter taps(view);
    std::vector<NodePtr> icons;
    for (const CBaseObject& stack : stacks) {
        const Daoju* item = stack.getDaoju();
        const std::shared_ptr<CIcon> icon = item->getIcon2(getDaojuCount(item));
        icon->getLockMark()->setVisible(stack.isLock());
        taps.onClick(icon->getClickBtn(), [this, onChoice, item, index = static_cast<int>(icons.size())] {
            grid_.select(index);
            onChoice(*item);
        });
        icons.push_back(icon);
    }
    grid_ = ItemGrid(*view, {.pitch = {83, 83}, .first = {43, 40}});
    grid_.fill(icons);
}

/// Appends the icon, a little smaller, to a horizontal list, and returns the invisible button around it.
Button* TieJiangPuScene::addStripCell(Node* strip, const NodePtr& icon) {
    const auto cell = create<Button>("touming.png");
    cell->setContentSize(icon->getContentSize());
    icon->setScale(0.9F);
    icon->setPosition(cell->getContentSize().center());
    cell->addChild(icon);
    return strip->addChild(cell);
}
