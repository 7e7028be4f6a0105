/*
 * Switches the meal panel between two states: a dish on offer with its countdown, or a button that
 * opens the timetable. Each pass through showMealPanel asks serveMeals afresh, stops the running
 * countdown and wires the button for the state found. The countdown's end and a claimed meal both
 * lead back there, so the panel is rebuilt rather than patched.
 */
#include "town/MealPanel.h"

#include "framework/Clicks.h"
#include "framework/SaveBatch.h"
#include "items/GiveTool.h"
#include "town/Meals.h"

namespace {

constexpr char MealButton[] = "Button_192";
constexpr char Status[] = "Text_2";
constexpr char Timetable[] = "Button_4";
constexpr std::string_view Countdown = "countdown";

std::string timetableText() {
    std::string text;
    for (const Meal& meal : allMeals()) {
        const GiveInfo& dish = meal.rewards.front();
        if (!text.empty()) text += '\n';
        // Both hours are inclusive: a meal from 12 to 13 reads 12:00 - 13:59.
        text += format("%02d:00 - %02d:59　%sx%d", meal.firstHour, meal.lastHour, dish.name.c_str(), dish.count);
    }
    return text;
}

void offerTimetable(Node* panel) {
    setText(panel, "MealHours", timetableText());
    onClick(panel, MealButton, [panel] { setShown(panel, Timetable, true); });
    onClick(panel, "Button_3", [panel] { setShown(panel, Timetable, false); });
}

void showTimeLeft(Node* panel, int seconds) {
    // Minutes are not split into hours: 3725 seconds read 62:05.
    setText(panel, Status, format("%02d:%02d", seconds / 60, seconds % 60));
}

/// In a meal's last hour there is no countdown, and the panel looks every second whether the meal is over.
void startCountdown(Node* panel, int secondsLeft) {
    if (secondsLeft > 0) showTimeLeft(panel, secondsLeft);
    // Shared, so that copies of the callback count down the same number.
    const auto left = std::make_shared<int>(secondsLeft);
    panel->schedule(Countdown, 1, [panel, left] { --*left > 0 ? showTimeLeft(panel, *left) : showMealPanel(panel); });
}

void offerMeal(Node* panel, const Meal& meal) {
    setText(panel, "Text_1", format("x%d", meal.rewards.front().count));
    startCountdown(panel, meal.secondsLeft());
    onClick(panel, MealButton, [panel, &meal] {
        const SaveBatch together;
        GiveTool::showGive(meal.rewards);
        // Marked before the redraw, since serveMeals would otherwise offer the same meal again.
        meal.eatenKey().set(true);
        showMealPanel(panel);
    });
}

}  // namespace

void showMealPanel(Node* panel) {
    const MealService service = serveMeals();
    panel->unschedule(Countdown);
    // Written first, because a countdown overwrites it.
    setText(panel, Status, service.hasEaten ? "已食用" : "");
    setShown(panel, "Image_1", service.onOffer != nullptr);
    setShown(panel, Timetable, false);
    service.onOffer ? offerMeal(panel, *service.onOffer) : offerTimetable(panel);
}
