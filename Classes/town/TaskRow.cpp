// A task as a row of the task list.
#include <algorithm>

#include "framework/Clicks.h"
#include "framework/Navigation.h"
#include "town/RewardIcons.h"
#include "town/Task.h"

namespace {

constexpr char ClaimButton[] = "Button_14_0_0_0";
/// Leads to the task's scene, or says why there is nothing to do.
constexpr char StateButton[] = "Button_14_0_0";
constexpr Color InactiveOutline{77, 77, 77};
constexpr IconRow RowIcons{.first = {0, 0}, .spacing = 84};

void showInactive(Node* row, std::string_view state) {
    setShown(row, ClaimButton, false);
    auto* button = widget<Button>(row, StateButton);
    button->setVisible(true);
    button->setEnabled(false);
    auto* label = widget<Text>(button, "Text_5");
    label->setString(state);
    label->enableOutline(InactiveOutline, 1);
}

void showAction(Node* row, const Task& task) {
    const bool isDone = task.getProgress() >= task.target;
    if (!isDone && task.goTo.empty()) return showInactive(row, "未达成");
    if (isDone && task.isGeted()) return showInactive(row, "已领取");

    onClick(row, StateButton, [scene = task.goTo] { GoToScene(scene); })->setVisible(!isDone);
    onClick(row, ClaimButton, [row, task] {
        // The day may have turned since the row was built, and taken the progress with it.
        if (!task.isCouldGet()) return showInactive(row, "未达成");
        task.doGet();
        showInactive(row, "已领取");
    })->setVisible(isDone);
}

}  // namespace

NodePtr Task::getNode() const {
    NodePtr layout = loadLayout("Huodong/TaskItem.csb");
    Node* row = layout.get();
    const int shownProgress = std::min(getProgress(), target);
    setText(row, "Text_1", name);
    setText(row, "Text_1_0", format("%d/%d", shownProgress, target));
    setText(row, "Text_1_1", description);
    widget<LoadingBar>(row, "Progress")->setPercent(target > 0 ? 100.f * shownProgress / target : 100);
    showAction(row, *this);
    showRewardIcons(widget(row, "Node_5"), rewards, RowIcons);
    return layout;
}
