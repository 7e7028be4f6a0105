/*
 * Shows a long column of heroes while keeping nodes only for the rows near the scroll position. A
 * repeating action works out the first row of that window and has moveToRoleIndex drop the heads
 * outside it and build those that are missing. There is nothing to show or choose until
 * createHeadList has filled the rows and made the marker. Choices by id, by row and by tap all end
 * in chooseRole.
 */
#include "data/RoleList.h"

#include <algorithm>

#include "data/Role2.h"
#include "items/CIcon.h"

namespace {

constexpr Size ViewSize{87, 442};
constexpr float RowHeight = 120;
/// The centre of the first row: from the left edge, and down from the top.
constexpr Vec2 FirstRow{45.7F, 50};
constexpr int WindowRows = 10;
constexpr float TapTolerance = 20;
constexpr int MarkerLayer = 10;

}  // namespace

bool RoleList::init() {
    ScrollView::init();
    setContentSize(ViewSize);
    setScrollBarEnabled(false);
    tapFilter_ = TapFilter(this, TapTolerance);
    // Because this repeats, scrolling, reshView and changes to markRoles take effect without a
    // further call.
    runAction(act::forever(act::call([this] { moveToRoleIndex(firstRowInWindow()); })));
    return true;
}

void RoleList::createHeadList(std::vector<Role2*> heroes) {
    roles_ = std::move(heroes);
    // Old heads must go, since their tags are row numbers and would pass for rows of the new list.
    // The old marker goes with them.
    removeAllChildren();
    setInnerContainerSize({0, RowHeight * static_cast<float>(roles_.size())});

    chooseSprite_ = addChild(create<Sprite>("RoleInfo/wupinxuanzhong.png"), MarkerLayer);
    chooseSprite_->setName("HeadSelection");
    chooseSprite_->setVisible(false);

    const int storedId = ChosenHeadId.get();
    for (int row = 0; row < std::ssize(roles_); ++row) {
        if (roles_[row]->getObjectID() == storedId) moveToRoleIndex(row);
    }
}

void RoleList::chooseRoleID(int objectID) {
    for (int row = 0; row < std::ssize(roles_); ++row) {
        if (roles_[row]->getObjectID() == objectID) chooseRole(roles_[row], getChildByTag(row));
    }
}

void RoleList::chooseRoleIndex(int row) {
    if (row < 0 || row >= std::ssize(roles_)) return;
    chooseIndex = row;
    chooseRole(roles_[row], getChildByTag(row));
}

void RoleList::chooseRole(Role2* hero, Node* head) {
    const auto listed = std::find(roles_.begin(), roles_.end(), hero);
    if (listed == roles_.end()) return;
    // The place comes from the row and not from the head, which may be null.
    chooseSprite_->setPosition(getPosByIndex(static_cast<int>(listed - roles_.begin())));
    chooseSprite_->setVisible(true);
    // A copy, since the callback may replace itself.
    if (const ChoiceCallback callback = clickNodeCallBack_) callback(hero, head);
}

Vec2 RoleList::getPosByIndex(int row) const {
    // Heights count up from the bottom, so lower rows have smaller ones: with 10 rows the
    // container is 1200 high, and row 2 lies at 1200 - 240 - 50 = 910.
    return {FirstRow.x, getInnerContainerSize().height - RowHeight * static_cast<float>(row) - FirstRow.y};
}

void RoleList::moveToRoleIndex(int first) {
    first = std::max(first, 0);
    const int end = std::min(first + WindowRows, static_cast<int>(roles_.size()));
    // The loop walks a copy, because removing a child changes the list of children.
    for (const NodePtr& child : std::vector(getChildren())) {
        const int row = child->getTag();
        // Children without a row tag, such as the marker, are kept.
        if (row != NoTag && (needResh_ || row < first || row >= end)) child->removeFromParent();
    }
    needResh_ = false;

    for (int row = first; row < end; ++row) {
        Node* head = getChildByTag(row);
        const bool marked = std::find(markRoles.begin(), markRoles.end(), roles_[row]) != markRoles.end();
        setShown(head ? head : addHead(row), "mengban_2", marked);
    }
}

int RoleList::firstRowInWindow() const {
    // The scrolled distance is 0 at the top, which gives -1 and is raised to 0 by moveToRoleIndex.
    // At 600 it gives 600 / 120 - 1 = 4, so one row above the view is kept ready.
    const float scrolled = getInnerContainerPosition().y - (getContentSize().height - getInnerContainerSize().height);
    return static_cast<int>(scrolled / RowHeight - 1);
}

Node* RoleList::addHead(int row) {
    Role2* hero = roles_[row];
    Node* head = addChild(loadLayout("RoleInfo/Head.csb"));
    head->setTag(row);
    head->setUserData(hero);
    head->setPosition(getPosByIndex(row));
    setText(head, "Text_1", hero->getName());

    const CIcon* icon = widget(head, "Node_1")->addChild(hero->getIcon2());
    tapFilter_.onClick(icon->getClickBtn(), [this, hero, head] { chooseRole(hero, head); });
    return head;
}
