/*
 * Lists heroes in a grid, either the player's own or the atlas, and keeps the detail panel and the
 * preset panel in step with it. Every choice of key or order goes through reshBySort, which
 * rebuilds roles_, picks the hero to show and refills the grid. Cards and grid entries refer to
 * heroes by their index in roles_, so the list and the grid must change together. A tapped hero
 * goes to the preset panel while that is open, otherwise to the detail panel.
 */
#include "heroes/HeloPan.h"

#include <utility>

#include "data/Quality.h"
#include "data/RoleTool.h"
#include "heroes/ChosenHero.h"
#include "heroes/PresetPanel.h"
#include "items/DaojuTool.h"

namespace {

constexpr char AtlasKey[] = "图鉴";
constexpr int UsualAtlasLabel = 3;

constexpr GridShape CardGrid{.columns = 4,
                             .pitch = {95, 140},
                             .first = {52, 66},
                             .minRows = 0,
                             .framesEmptyCells = false,
                             .selectionPicture = "RoleInfo/xuanzekuang.png"};

}  // namespace

bool HeloPan::init() {
    CScene::init();
    layout_ = addChild(loadLayout("RoleInfo/HeloPan.csb"));
    onClick(layout_, "Button_100", [] { GoToScene(scene::MainCity); });
    onClick(layout_, "Button_2412d", [this] { showDuiWu(); });
    wireSortControls();
    wireDetail();

    auto* view = widget<ScrollView>(layout_, "ScrollView_1");
    grid_ = ItemGrid(*view, CardGrid);
    taps_ = TapFilter(view);

    // The list shows and sorts by the scores, so it does not count on whoever last changed a hero.
    for (Role2* hero : RoleTool::getInstance()->getHeloByType(herofilter::All)) hero->reshScore();
    // The first listing needs the tabs, the sort panel, the pages and the grid, so it comes after
    // all of them are set up.
    reshBySort(herofilter::Stars, herofilter::Descending);
    return true;
}

void HeloPan::wireSortControls() {
    sortPanel_ = widget(layout_, "Panel_112");
    onClick(layout_, "Button_212", [this] { sortPanel_->setVisible(true); });
    onClick(sortPanel_, "SortVeil", [this] { sortPanel_->setVisible(false); });
    onClick(layout_, "Button_51", [this] { closePanels(); });
    // A new key starts with an empty order, since an order chosen under one key may mean nothing
    // under another.
    keyTabs_ = {widget(sortPanel_, "ListView_1111"), "Text_11_0_0_0",
                [this](const std::string& key) { reshBySort(key, {}); }};

    const auto chooseOrder = [this](const std::string& order) { reshBySort(key_, order); };
    starList_ = {widget(layout_, "ListView_6_0"), "Text_49", chooseOrder};
    labelList_ = {widget(layout_, "ListView_6_1"), "Text_49", chooseOrder};
    guoList_ = {widget(layout_, "ListView_6_2"), "Text_49", chooseOrder};
}

const CaptionTabs* HeloPan::orderTabsOf(const std::string& key) const {
    if (key == herofilter::Stars || key == herofilter::Power) return &starList_;
    if (key == herofilter::Kingdom) return &guoList_;
    if (key == herofilter::Quality || key == AtlasKey) return &labelList_;
    // For a key without orders of its own, null makes reshBySort hide all three order lists.
    return nullptr;
}

bool HeloPan::isAtlas() const {
    return key_ == AtlasKey;
}

void HeloPan::reshBySort(const std::string& key, std::string order) {
    key_ = keyTabs_.orFirst(key);
    keyTabs_.mark(key_);
    sortPanel_->setVisible(false);
    setText(layout_, "Text_11_0_0_0_111", key_);

    // This must precede orFirst below, which would otherwise turn an empty order into the first
    // tab instead of the usual atlas grade.
    if (isAtlas() && order.empty()) order = gradeOfLabel(UsualAtlasLabel);
    const CaptionTabs* orderTabs = orderTabsOf(key_);
    for (const CaptionTabs* tabs : {&starList_, &guoList_, &labelList_}) tabs->list()->setVisible(tabs == orderTabs);
    if (orderTabs) {
        order = orderTabs->orFirst(order);
        orderTabs->mark(order);
    }

    roles_.clear();
    // In the atlas, roles_ points at heroes owned by atlasRoles_, so the pointers are dropped
    // before their owners.
    atlasRoles_.clear();
    Role2* remembered = isAtlas() ? listAtlas(order) : listOwnedHeroes(order);
    setText(layout_, "Text_136_0", static_cast<int>(roles_.size()));
    // The remembered hero is shown if there is one, else the first in the list. With neither, null
    // reaches showRole, which shows the empty state.
    showRole(remembered || roles_.empty() ? remembered : roles_.front());
    fillGrid();
}

/// Like `listAtlas`, it returns the hero who was shown last, or null.
Role2* HeloPan::listOwnedHeroes(const std::string& order) {
    roles_ = RoleTool::getInstance()->getHeloByType(key_, order);
    return RoleTool::getInstance()->getRoleByID(ChooseRoleId.get());
}

Role2* HeloPan::listAtlas(const std::string& grade) {
    // The preset panel cannot stay open over the atlas, whose heroes do not belong to the player;
    // showDuiWu refuses to open it there for the same reason.
    closePanels();
    Role2* namesake = nullptr;
    for (const Daoju* item : getDaojusByType(itemtype::Hero)) {
        const std::shared_ptr<Role2> hero = Role2::createNewRole(item, labelOfGrade(grade).value_or(0));
        // An item that yields no hero is left out of the list and so out of the count shown above
        // it.
        if (!hero) continue;
        atlasRoles_.push_back(hero);
        roles_.push_back(hero.get());
        // The atlas creates its heroes anew for each listing, so the last one shown can be
        // recognised only by name, not by pointer.
        if (hero->getName() == nowRoleName_) namesake = hero.get();
    }
    return namesake;
}

void HeloPan::fillGrid() {
    std::vector<NodePtr> cards;
    for (int index = 0; index < std::ssize(roles_); ++index) {
        const NodePtr& card = cards.emplace_back(createRosterCard(*roles_[index], key_));
        // The card looks its hero up at the time of the tap. That holds because reshBySort refills
        // the grid whenever it changes roles_.
        taps_.onClick(widget<Widget>(card, "Button_1"), [this, index] {
            initRole(roles_[index]);
            grid_.select(index);
        });
    }
    grid_.fill(cards);
    // The marks are set on the grid's entries, so they can only follow the fill.
    if (presetPanel_) markPresetMembers();
}

void HeloPan::initRole(Role2* hero) {
    if (!hero) return;
    // The name is kept even when the hero goes to the preset panel, so the atlas can later open on
    // that hero.
    nowRoleName_ = hero->getName();
    presetPanel_ ? presetPanel_->place(*hero) : showRole(hero);
}

void HeloPan::chooseRoleId(int objectID) {
    initRole(RoleTool::getInstance()->getRoleByID(objectID));
}

void HeloPan::showDuiWu() {
    if (presetPanel_ || isAtlas()) return;
    presetPanel_ = popIn(create<PresetPanel>([this] { markPresetMembers(); }), this);
    onClick(presetPanel_, "Close", [this] { closePanels(); });
}

void HeloPan::markPresetMembers() {
    for (int index = 0; index < grid_.size(); ++index) {
        setShown(grid_.entry(index), "Button_2", presetPanel_->holds(*roles_[index]));
    }
}

void HeloPan::closePanels() {
    sortPanel_->setVisible(false);
    // The member is cleared before the panel is removed, so nothing that runs during the removal
    // finds the old pointer in it.
    if (presetPanel_) std::exchange(presetPanel_, nullptr)->removeFromParent();
}
