/*
 * Builds the shop screen, including the parts that the mystery shop reuses. loadShop finds the
 * tabs and the grid and must run before anything that uses rootNode_. A tap on a tab or sub-tab
 * goes to initType, which marks the tab, asks listGoods what is on offer and hands the listing to
 * showListing for the cards and sub-tabs. goods_ and the cards share their order, so a card's
 * index is enough to open the popup for its good.
 */
#include "town/Shop.h"

#include <algorithm>

#include "framework/Children.h"
#include "framework/Counters.h"
#include "items/CIcon.h"
#include "items/DaojuTool.h"
#include "town/VipHeader.h"

namespace {

constexpr char PointsTab[] = "积分";
constexpr char PointsPanel[] = "Image_11111";
constexpr char TabLine[] = "Text_7";
constexpr float LongestTapDrag = 50;
constexpr Color SubTabColor{206, 164, 124};
constexpr Color CurrentSubTabColor{104, 38, 28};
/// Cards are placed by their bottom left corner.
constexpr GridShape CardGrid{
    .columns = 4, .pitch = {176, 200}, .first = {5, 203}, .minRows = 0, .framesEmptyCells = false};

const std::string& nameOfTab(Node* tab) {
    return widget<Text>(tab, "Text_3")->getString();
}

void showPicture(Node* card, const ShopGood& good) {
    const Size room = widget(card, "Image_1_1")->getContentSize();
    Node* picture = widget(card, "Node_1")->addChild(create<Sprite>(good.iconPath));
    // What the item forges is shown only on its own icon, not on another picture that the goods
    // table sets.
    if (const Daoju* item = getDaojuByName(good.name); good.iconPath == item->getFile())
        showWhatItForges(*picture, *item);
    const Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // The smaller ratio keeps the proportions: a 200 x 50 picture in a 100 x 100 room is scaled by
    // 0.5 to 100 x 25.
    picture->setScale(std::min(room.width / size.width, room.height / size.height));
}

NodePtr createCard(const ShopGood& good) {
    NodePtr card = loadLayout("shop/ShopGoods.csb");
    setText(card, "Text_1_0", good.name);
    setText(card, "Text_1", good.costOne);
    // The list price appears only beside a different asking price.
    setShown(card, "Text_1", good.costOne != good.unitPrice());
    setText(card, "Text_1_0_0", good.unitPrice());
    setShown(card, "Image_1", good.isDiscounted());
    setPicture(card, "Image_1_1_1", getDaojuByName(good.costName)->getFile());
    showPicture(card.get(), good);
    return card;
}

}  // namespace

// Lists no tab itself; the grid waits for a call of initType.
bool Shop::init() {
    CScene::init();
    loadShop("shop/Shop.csb", "ListView_1", "ScrollView_1");
    Node* vipButton = widget(rootNode_, "Button_211");
    onClick(rootNode_, "Button_211", [vipButton] {
        setShown(vipButton, "hongdian", false);
        GoToScene(scene::Vip);
    });
    onClick(rootNode_, "Button_100", [] { GoToScene(scene::MainCity); });
    showVipHeader(rootNode_);
    return true;
}

void Shop::loadShop(std::string_view layoutFile, std::string_view tabListName, std::string_view gridName) {
    rootNode_ = addChild(loadLayout(layoutFile));
    showHelpWhileHeld(rootNode_, "Button_14");
    wirePopup();

    tabs_ = widget(rootNode_, tabListName);
    for (Widget* tab : childrenOf<Widget>(tabs_)) {
        setShown(tab, "mailnew_1", false);
        // initType is virtual, so in a derived shop this reaches its own version.
        onClick(tab, [this, type = nameOfTab(tab)] { initType(type, {}); });
    }

    auto* view = widget<ScrollView>(rootNode_, gridName);
    grid_ = ItemGrid(*view, CardGrid);
    gridTaps_ = TapFilter(view, LongestTapDrag);
    scheduleUpdate();
}

void Shop::update(float /*seconds*/) {
    checkMessage();
}

void Shop::initType(const std::string& type, const std::string& smallType) {
    setShown(rootNode_, PointsPanel, type == PointsTab);
    setShown(rootNode_, VipHeaderName, type != PointsTab);
    // The title picture is numbered by the tab's place: the third child gives shop/title2.png. An
    // unknown tab leaves the picture as it was.
    if (const int tab = markTab(type); tab >= 0) setPicture(rootNode_, "Image_333", format("shop/title%d.png", tab));

    const ShopListing listing = listGoods(ShopTable, type, smallType);
    // Cleared first, as showListing writes the line only for goods that have one.
    setText(rootNode_, TabLine, "");
    showListing(type, listing);
    chageNumByNode(listing.smallType);
}

// The current tab is the disabled one, which also keeps it from being tapped again. The index
// counts all children, also those that are no widgets.
int Shop::markTab(const std::string& type) {
    int marked = -1;
    for (int index = 0; index < tabs_->getChildrenCount(); ++index) {
        auto* tab = dynamic_cast<Widget*>(tabs_->getChildren()[index].get());
        if (!tab) continue;
        tab->setEnabled(nameOfTab(tab) != type);
        if (!tab->isEnabled()) marked = index;
    }
    return marked;
}

void Shop::showListing(const std::string& type, const ShopListing& listing) {
    goods_ = listing.goods;
    std::vector<NodePtr> cards;
    for (const ShopGood* good : goods_) {
        const int index = static_cast<int>(cards.size());
        Node* card = cards.emplace_back(createCard(*good)).get();
        showPurchases(card, *good);
        gridTaps_.onClick(widget<Widget>(card, "Button_1"), [this, index] { showWuPinIndex(index); });
        // The last good with a description wins.
        if (!good->typeDesc.empty()) setText(rootNode_, TabLine, good->typeDesc);
    }
    grid_.fill(cards);
    showSubTabs(type, listing);
}

void Shop::showPurchases(Node* card, const ShopGood& good) {
    for (const char* part : {"LimitLabel", "Text_1_1"}) setShown(card, part, good.maxCount > 0);
    setText(card, "Text_1_1", format("%d/%d", good.boughtTodayKey().get(), good.maxCount));
    // Goods without a limit report the largest int and so do not get this mark.
    setShown(card, "Image_1_0", good.unitsLeft() == 0);
}

/// Sub-tabs beyond the layout's buttons are left out.
void Shop::showSubTabs(const std::string& type, const ShopListing& listing) {
    auto* list = widget<ListView>(rootNode_, "ListView_2");
    list->setVisible(listing.smallTypes.size() > 1);
    float height = 0;
    int index = 0;
    for (const std::string& smallType : listing.smallTypes) {
        auto* button = dynamic_cast<Widget*>(list->getItem(index++));
        if (!button) break;
        const bool isCurrent = smallType == listing.smallType;
        button->setEnabled(!isCurrent);
        auto* label = widget<Text>(button, "Text_4");
        label->setString(smallType);
        label->setTextColor(isCurrent ? CurrentSubTabColor : SubTabColor);
        // Both names are copied, since the listing is gone by the time of the tap.
        onClick(button, [this, type, smallType] { initType(type, smallType); });
        height += button->getContentSize().height + list->getItemsMargin();
    }
    // The list is as high as its buttons: three of 60 with a margin of 5 give 195.
    list->setContentSize({list->getContentSize().width, height});
    list->jumpToTop();
}

void Shop::chageNumByNode(const std::string& itemName) {
    Node* panel = seekNodeByName(rootNode_, PointsPanel);
    if (!panel) return;
    setPicture(panel, "Image_12", getDaojuByName(itemName)->getFile());
    // The amount is a named counter, not a number of items owned.
    setText(panel, "Text_1666", getCountByKey(itemName));
}
