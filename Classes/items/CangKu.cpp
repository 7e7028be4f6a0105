/*
 * Runs the backpack screen: tabs, a grid of owned items and a panel that describes the chosen one.
 * Choosing a tab rebuilds the grid and clears the panel; choosing a cell fills the panel and
 * readies the action button. listed_ runs parallel to the grid's icons, so an index into one is
 * valid for the other. described_ and describedIcon_ are set together by showDecs and cleared
 * together by clearDesc. Once an action has used up items, reshCounts brings grid and panel up to
 * date.
 */
#include "items/CangKu.h"

#include <algorithm>

#include "data/Equip2.h"
#include "framework/Children.h"
#include "items/CIcon.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"

namespace {

constexpr char ItemsTab[] = "道具";
// Remembers the tab between visits; the items tab is the default.
const StoredKey<std::string> LastTab{"lastBeiBaoChooseType", ItemsTab};

Text* captionOf(Node* tab) {
    return widget<Text>(tab, "Text_1");
}

void markTab(Button* tab, bool chosen) {
    // The chosen tab is disabled, so tapping it again does not rebuild the list.
    tab->setEnabled(!chosen);
    Text* caption = captionOf(tab);
    caption->setPosition({chosen ? 77 : 84, 38});
    caption->setTextColor(chosen ? Color::White : Color{211, 177, 150});
    caption->enableOutline(chosen ? Color{199, 129, 80} : Color{120, 77, 50}, 2);
}

}  // namespace

// Only the fragment caption is told apart; every other one gets the list of types below.
std::vector<const Daoju*> CangKu::getObjectByType(const std::string& caption) {
    if (caption == itemtype::Fragment) return getDaojusByType(itemtype::Fragment);
    return getDaojusByType("礼包,食物,道具,消耗品,宝石,武将培养,打造材料,打造晶石");
}

bool CangKu::init() {
    CScene::init();
    Node* root = addChild(loadLayout("backpack/Beibao_2.csb"));
    grid_ = ItemGrid(*widget<ScrollView>(root, "ScrollView_1"), {.first = {44, 44}});
    iconHolder_ = widget(root, "Node_1_99");
    title_ = widget<Text>(root, "Text_6");
    description_ = widget<Text>(root, "Text_6_0");
    statLines_ = widget<ListView>(root, "ListView_222");
    actionButton_ = widget<Button>(root, "Button_2_3_0_2");
    actionCaption_ = widget<Text>(root, "Text_1812");

    onClick(root, "Button_24", [] { GoToScene(scene::MainCity); });
    tabs_ = childrenOf<Button>(widget(root, "ListView_1"));
    for (Button* tab : tabs_) {
        onClick(tab, [this, tab] { initByType(captionOf(tab)->getString()); });
    }
    // Comes last, because it uses the tabs, the grid and the panel's widgets set up above.
    initByType(LastTab.get());
    return true;
}

void CangKu::initByType(const std::string& caption) {
    // The caption may be a reference to currentType_ itself, as when a list is rebuilt after an
    // action. Assigning a string to itself is harmless.
    currentType_ = caption;
    LastTab.set(caption);
    for (Button* tab : tabs_) {
        const bool chosen = captionOf(tab)->getString() == caption;
        markTab(tab, chosen);
        if (chosen) reshByObjects(getObjectByType(caption));
    }
    // Follows the refill, because the hint is shown only if the grid now has entries.
    clearDesc();
}

void CangKu::reshByObjects(const std::vector<const Daoju*>& items) {
    listed_.clear();
    std::vector<NodePtr> icons;
    for (const Daoju* item : items) {
        const int owned = getDaojuCount(item);
        if (owned == 0) continue;
        const std::shared_ptr<CIcon> icon = item->getIcon2(owned);
        // The index is taken before the icon is added, so it is the place that the icon is about
        // to get. Items not owned are skipped and use up no index.
        onClick(icon->getClickBtn(), [this, index = static_cast<int>(icons.size())] { chooseWuPinIndex(index); });
        icons.push_back(icon);
        listed_.push_back(item);
    }
    grid_.fill(icons, static_cast<int>(items.size()));
}

void CangKu::chooseWuPinIndex(int index) {
    // Also guards the access to listed_ below, which has no check of its own.
    if (!grid_.entry(index)) return;
    grid_.select(index);
    showDecs(listed_[index]);
}

void CangKu::clearDesc() {
    described_ = nullptr;
    // The icon belongs to iconHolder_, so the pointer is dropped along with the children.
    describedIcon_ = nullptr;
    grid_.clearSelection();
    iconHolder_->removeAllChildren();
    title_->setString(ItemsTab);
    description_->setString("");
    setShown(this, "ChoiceHint", grid_.size() > 0);
    statLines_->removeAllChildren();
    actionButton_->setEnabled(false);
}

void CangKu::showDecs(const Daoju* item) {
    described_ = item;
    setShown(this, "ChoiceHint", false);
    iconHolder_->removeAllChildren();
    describedIcon_ = iconHolder_->addChild(item->getIcon2());
    title_->setString(item->getName());
    description_->setString(item->getDesc());

    // Equipment is described by its stats instead.
    const std::shared_ptr<Equip2> sample = Equip2::createNew(item);
    // Only equipment yields a sample. For anything else the pointer is null, and the description
    // stays visible with no stat lines.
    description_->setVisible(!sample);
    statLines_->removeAllChildren();
    if (sample) {
        for (const std::shared_ptr<Text>& line : sample->getAttrTexts()) statLines_->addChild(line);
    }
    // Must come last: depending on the type it rewrites the description set above or the count
    // text of describedIcon_.
    offerActionFor(*item);
}

// Always enables the button. A caller that wants it disabled has to do so afterwards, as
// showFragmentProgress does.
void CangKu::offer(const char* caption, std::function<void()> action) {
    actionCaption_->setString(caption);
    actionButton_->setEnabled(true);
    onClick(actionButton_, std::move(action));
}

// Reads the count of described_ and writes on describedIcon_, so showDecs must have set both.
// Owning 12 of 30 needed gives "12/30". The button is enabled even then, and compose does nothing
// while there are too few.
void CangKu::showFragmentProgress(const Daoju_Role& hero) {
    const bool composable = hero.getHCSPCount() != Daoju_Role::NotComposable;
    Text* progress = describedIcon_->getCountText();
    progress->setAnchorPoint({0.5F, 0.5F});
    progress->setPosition({39, -15});
    progress->setString(composable ? format("%d/%d", getDaojuCount(described_), hero.getHCSPCount()) : "不可合成");
    actionButton_->setEnabled(composable);
}

// Needs a described item. While some are left only the numbers change, so the grid and the
// selection stay as they are.
void CangKu::reshCounts() {
    const int owned = getDaojuCount(described_);
    if (owned < 1) {
        // The last unit is gone, so the item must leave the grid. Rebuilding the tab also clears
        // described_, hence the return.
        initByType(currentType_);
        return;
    }
    const auto cell = std::find(listed_.begin(), listed_.end(), described_) - listed_.begin();
    if (auto* icon = dynamic_cast<CIcon*>(grid_.entry(static_cast<int>(cell)))) {
        // Writes the plain number, so a remaining 1 is shown here, although a newly filled icon
        // leaves it out.
        icon->getCountText()->setString(std::to_string(owned));
    }
    if (const auto* fragment = described_->as<Daoju_SuiPian>()) {
        showFragmentProgress(*fragment->getHero());
    } else {
        describedIcon_->getCountText()->setString(std::to_string(owned));
    }
}
