/*
 * Grants a batch of rewards at once and then reveals them row by row. `grantAndReveal` builds the
 * rows while granting and puts them into one action sequence on the panel, in which `append` adds
 * and scrolls. The close button returns only as the last step.
 */
#include "items/SweepPanel.h"

#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "framework/SaveBatch.h"
#include "items/CIcon.h"
#include "items/Daoju.h"
#include "items/Inventory.h"

namespace {

NodePtr createRow(const std::string& caption, const Daoju& item, int count) {
    NodePtr row = loadLayout("FuBen/SweepRow.csb");
    setText(row, "Caption", caption);
    // The icon's own name label is restyled and moved to the right of the picture to serve as the
    // row's text.
    Text* name = widget(row, "Icon")->addChild(item.getIcon2(count, {}, true))->getNameText();
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({70, 0});
    name->setFontSize(27);
    name->setFitWidth(250);
    name->setTextColor(themeColor("ink"));
    name->enableOutline(Color::Clear, 0);
    return row;
}

}  // namespace

bool SweepPanel::init() {
    panel_ = widget(addChild(loadLayout(layoutFile_)), "Button_76");
    panel_->setVisible(false);
    list_ = widget<ListView>(panel_, "ListView_2");
    closeButton_ = onClick(panel_, "Button_2872", [this] {
        panel_->setVisible(false);
        if (onClose_) onClose_();
    });
    return true;
}

void SweepPanel::grantAndReveal(const std::vector<Line>& lines, const std::function<void(int tag)>& onReveal) {
    const SaveBatch together;
    std::vector<Action> steps;
    for (const Line& line : lines) {
        const GiveInfo& reward = line.reward;
        // The grant happens here, before the animation runs, so stopping the sequence loses no
        // reward. The row is made from the returned item, which for a random draw is the one
        // drawn.
        const NodePtr row = createRow(line.caption, *addDaojuByName(reward.name, reward.count), reward.count);
        // The steps run after this method has returned, so they hold copies of the row, the tag
        // and the callback.
        steps.push_back(act::call([this, row, tag = line.tag, onReveal] {
            append(row);
            if (onReveal) onReveal(tag);
        }));
        steps.push_back(act::delay(stepSeconds_));
    }
    steps.push_back(act::call([this] { closeButton_->setVisible(true); }));

    list_->removeAllChildren();
    closeButton_->setVisible(false);
    panel_->setVisible(true);
    playPopIn(widget(panel_, "Image_1_0"));
    // Ends a reveal still in progress, which would otherwise add its rows to the new list.
    panel_->stopAllActions();
    panel_->runAction(act::sequence(std::move(steps)));
}

void SweepPanel::append(const NodePtr& row) {
    list_->addChild(row);
    list_->scrollTo({0, 0}, stepSeconds_);
}
