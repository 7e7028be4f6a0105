// The figures of the attributes screen, and the points that can be tried out on them.

#include "data/Role2.h"
#include "framework/Counters.h"
#include "heroes/RoleEquip.h"

namespace {

/// The highest power score that a hero has been seen with.
constexpr char BestPowerCounter[] = "武将战斗力";

/// In the order of AllStats.
constexpr std::array AttributeRows{"Text_73_2_2", "Text_73_2_2_3", "Text_73_2_2_4", "Text_73_2_2_5"};
constexpr char PlusButton[] = "Button_28_0";
constexpr char MinusButton[] = "Button_28";
constexpr Color NoPointsColor{100, 100, 100};

/// Steps at once, and again and again while the button is held and enabled.
void repeatWhileHeld(Widget* button, const std::function<void()>& step) {
    constexpr float Pause = 0.2F;
    // Asked again at each step, because a step can disable its own button: with one point left,
    // the first step down reaches 0 and the later ones do nothing.
    const auto stepIfEnabled = [button, step] {
        if (button->isEnabled()) step();
    };
    button->setTouchListener([button, stepIfEnabled](const Touch& touch) {
        if (touch.phase == TouchPhase::Moved) return;
        // A new touch must not add a second repetition to a running one, and the end of a touch
        // stops it. Moves return earlier, so a finger that shifts does not interrupt the steps.
        button->stopAllActions();
        if (touch.phase != TouchPhase::Began) return;
        stepIfEnabled();
        // The delay comes before each repeated step, so holding for half a second gives three
        // steps: at 0, 0.2 and 0.4 s.
        button->runAction(act::forever(act::sequence({act::delay(Pause), act::call(stepIfEnabled)})));
    });
}

}  // namespace

void RoleEquip::wirePreviewButtons() {
    for (std::size_t i = 0; i < AllStats.size(); ++i) {
        const auto change = [this, i](int points) {
            // No limit is checked here; reshAttr keeps the points from falling below 0 by
            // disabling the minus button.
            addAttr_.*AllStats[i].value += points;
            reshAttr();
        };
        Node* row = widget(rootNode_, AttributeRows[i]);
        repeatWhileHeld(widget<Widget>(row, PlusButton), [change] { change(1); });
        repeatWhileHeld(widget<Widget>(row, MinusButton), [change] { change(-1); });
    }
}

void RoleEquip::reshAttr() {
    if (!showRole_) return;
    // The record takes the hero's own score, without the points being tried out.
    if (getCountByKey(BestPowerCounter) < showRole_->getScore()) setCountByKey(BestPowerCounter, showRole_->getScore());

    const BattleData preview = showRole_->getDataWithData(addAttr_);
    // The score of the points is added for display only; the hero stays unchanged.
    setText(infoNode_, "zhandouliscore", showRole_->getScore() + preview.getSorce());

    const BattleData stats = showRole_->getDataWithEquip() + preview;
    const BattleData attributes = showRole_->getAttrWithRole();
    for (std::size_t i = 0; i < AllStats.size(); ++i) {
        const auto value = AllStats[i].value;
        setText(infoNode_, format("Text_2_%zu_0", i), stats.*value);

        Node* row = widget(rootNode_, AttributeRows[i]);
        setText(row, "Text_2_3_0_0", showRole_->getRoleData()->selfGrow.*value);
        // Shown without the points, which have their own text in the row.
        setText(row, "Text_2_3_0_0_0", attributes.*value);
        const int points = addAttr_.*value;
        widget<Widget>(row, MinusButton)->setEnabled(points > 0);
        auto* pointsText = widget<Text>(row, "Text_2_3_1_0");
        pointsText->setString(std::to_string(points));
        pointsText->setTextColor(points > 0 ? Color::White : NoPointsColor);
    }
}
