/*
 * Fills the list of an event page with one row for each task. showEventRows picks the tasks, finds
 * each one's claimed flag and progress, and has createRow build the row, which offers a claim
 * button once the target is reached and a button to another screen until then. The daily activity
 * shows at most one task, chosen by the day; other events show the tasks of their file.
 */
#include "town/EventRows.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "items/Inventory.h"
#include "town/HuoDongCenter.h"
#include "town/RewardIcons.h"
#include "town/TaskTool.h"

namespace {

constexpr float RoomPerTask = 140;
constexpr IconRow RowIcons{.first = {35, 35}, .spacing = 70, .scale = 0.77f};

/// The row is found by its place in the table, which neither the player's level nor his progress can shift.
std::vector<Task> taskOfTheDay(const HuoDong_Set& event, int today) {
    const std::vector<Task> week = TaskTool::getInstance()->getAllTasks(event.dataSrc);
    const std::optional<int> row = event.rowOfTheDay(today);
    // The order of the tests matters: the optional is checked before it is read, and the place is
    // compared with the table's size before it is used as an index. A week of 7 rows has no row 7,
    // so that place gives an empty list.
    if (!row || *row >= std::ssize(week) || getUserLevel() < week[*row].openLevel) return {};
    return {week[*row]};
}

NodePtr createRow(const Task& task, int progress, const StoredKey<bool>& claimed, bool isUnderWay) {
    NodePtr row = loadLayout("Huodong/HD_Item.csb");
    setText(row, "Text_1", task.name);
    setText(row, "Description", task.description);
    // A row without a reward only points the way to a screen.
    setText(row, "Progress", task.rewards.empty() ? "" : format("%d/%d", std::min(progress, task.target), task.target));
    showRewardIcons(widget(row, "Image_2"), task.rewards, RowIcons);

    // Progress beyond the target counts as reached: 12 of 10 is shown as 10/10 and brings up the
    // claim button.
    const bool isReached = progress >= task.target;
    auto* claim = widget<Widget>(row, "Button_14_0_0");
    claim->setVisible(isReached);
    // Once the target is reached the button stays visible, but it is disabled if the reward has
    // been taken or the event is not under way.
    claim->setEnabled(isUnderWay && !claimed.get());
    onClick(claim, [claim, task, claimed] {
        claim->setEnabled(false);
        // The flag is read again at the press, so a reward taken since this row was built is not
        // given twice.
        if (claimed.get()) return;
        const SaveBatch together;
        task.doGet();
        claimed.set(true);
    });

    Widget* go = onClick(row, "Button_14_1", [scene = task.goTo] { GoToScene(scene); });
    go->setVisible(!isReached);
    go->setEnabled(isUnderWay);
    return row;
}

}  // namespace

void showEventRows(ScrollView* list, const HuoDong_Set& event, const EventStanding& standing, int today) {
    const bool isDaily = event.name == eventpage::DailyActivity;
    const std::vector<Task> tasks =
        isDaily ? taskOfTheDay(event, today) : TaskTool::getInstance()->getTasksByFile(event.dataSrc);

    // This only sizes the scroll area, at 420 for three tasks. The rows themselves are stacked
    // from the top down by their own heights.
    list->setInnerContainerSize({0, RoomPerTask * static_cast<float>(tasks.size())});
    float bottom = list->getInnerContainerSize().height;
    for (const Task& task : tasks) {
        const StoredKey<bool> claimed = event.claimedKey(task.id);
        // Cleared before createRow reads it, or a claim from the last period would keep the button
        // disabled in the new one.
        if (standing.isNewPeriod) claimed.set(false);
        // The daily activity's counters are stored ints that the daily reset clears.
        const int progress = isDaily ? getGameCount(task.counter) : standing.progress;
        Node* row = list->addChild(createRow(task, progress, claimed, standing.window.isUnderWay(today)));
        bottom -= row->getContentSize().height;
        row->setPositionY(bottom);
    }
}
