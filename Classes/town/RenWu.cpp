/*
 * Fills the task overlay, whose tabs are matched to task tables by their caption in the layout.
 * checkNew stores a counter per tab and init reads those counters for the red dots, so the dots
 * are as fresh as the last checkNew. Choosing a tab copies its tasks and empties the list; update
 * then adds rows until rowsBuilt_ reaches the number of tasks.
 */
#include "town/RenWu.h"

#include <algorithm>

#include "framework/Children.h"
#include "framework/Counters.h"
#include "town/TaskTool.h"

namespace {

struct Tab {
    const char* name;
    const char* table;
};
constexpr Tab Tabs[] = {{"每日任务", DailyTaskTable}, {"主线任务", MainTaskTable}};

constexpr float RowSpacing = 125;
constexpr Color ChosenTabText{227, 64, 0};
constexpr Color OtherTabText{144, 102, 82};
constexpr char TabCaption[] = "Text_22";
constexpr char TabRedDot[] = "Sprite_8";

/// The named counter that is 1 while the tab has something to claim.
std::string claimableCounter(const std::string& tabName) {
    return format("可领取%s", tabName.c_str());
}

std::string nameOf(Node* tab) {
    return widget<Text>(tab, TabCaption)->getString();
}

}  // namespace

bool RenWu::checkNew() {
    bool any = false;
    for (const Tab& tab : Tabs) {
        const std::vector<Task> tasks = TaskTool::getInstance()->getTasksByFile(tab.table);
        const bool claimable = std::any_of(tasks.begin(), tasks.end(), std::mem_fn(&Task::isCouldGet));
        // Written for every tab, without stopping at the first claimable one, as each has its own
        // dot.
        setCountByKey(claimableCounter(tab.name), claimable ? 1 : 0);
        any = any || claimable;
    }
    return any;
}

bool RenWu::init() {
    Node* layout = addChild(loadLayout("Huodong/MRRW.csb"));
    onClick(layout, "Button_29", [this] { closePopup(this); });
    list_ = widget<ScrollView>(widget(layout, "Panel_3"), "ScrollView_1");
    tabs_ = childrenOf<Widget>(widget(layout, "ListView_5"));
    for (Widget* tab : tabs_) {
        const std::string name = nameOf(tab);
        setShown(tab, TabRedDot, getCountByKey(claimableCounter(name)) > 0);
        onClick(tab, [this, name] { initType(name); });
    }
    scheduleUpdate();
    initType(Tabs[0].name);
    return true;
}

void RenWu::initType(const std::string& name) {
    bool hasTab = false;
    for (Widget* tab : tabs_) {
        const bool isChosen = nameOf(tab) == name;
        tab->setEnabled(!isChosen);
        widget<Text>(tab, TabCaption)->setTextColor(isChosen ? ChosenTabText : OtherTabText);
        // Only the view changes; the counter keeps its value, so the dot can return when the
        // overlay is opened again.
        if (isChosen) setShown(tab, TabRedDot, false);
        hasTab = hasTab || isChosen;
    }
    if (!hasTab) return;

    for (const Tab& tab : Tabs) {
        if (tab.name == name) tasks_ = TaskTool::getInstance()->getTasksByFile(tab.table);
    }
    list_->removeAllChildren();
    // The full height is set before any row exists, because update measures rows from the top.
    list_->setInnerContainerSize({list_->getContentSize().width, RowSpacing * static_cast<float>(tasks_.size())});
    rowsBuilt_ = 0;
}

void RenWu::update(float /*seconds*/) {
    if (rowsBuilt_ >= tasks_.size()) return;
    Node* row = list_->addChild(tasks_[rowsBuilt_++].getNode());
    // rowsBuilt_ already counts this row: in a container 375 high, three rows land at 250, 125 and
    // 0.
    row->setPositionY(list_->getInnerContainerSize().height - RowSpacing * static_cast<float>(rowsBuilt_));
}
