// The star-up and advancement tabs of the development screen, which share their cost panel.

#include <algorithm>

#include "data/HeroCards.h"
#include "data/Quality.h"
#include "data/Role2.h"
#include "framework/ToastLayer.h"
#include "heroes/Development.h"
#include "heroes/HeloYangCheng.h"
#include "items/CIcon.h"
#include "items/Inventory.h"

namespace {

constexpr Color ShortageColor{225, 29, 40};
// What one star adds to each of the four attributes, used for the preview column.
constexpr BattleData AttributesOfAStar{5, 5, 5, 5};

/// Every star that the quality allows, centred, with those not yet gained dark.
void showStarRow(Node& row, int stars, int mostStars) {
    constexpr int Pitch = 22;
    // The row is drawn again each time the tab opens, so the old stars go first.
    row.removeAllChildren();
    for (int star = 0; star < mostStars; ++star) {
        const char* picture = star < stars ? "RoleInfo/xing.png" : "RoleInfo/yangcheng/xingxingan.png";
        // The offset centres the row on its node: five stars stand at -44, -22, 0, 22 and 44.
        row.addChild(create<Sprite>(picture))->setPosition({Pitch * star + Pitch / 2 * (1 - mostStars), 0});
    }
    // Short rows are enlarged: up to five stars by 1.5 and up to ten by 1.2, while longer ones
    // keep their size.
    row.setScale(mostStars <= 5 ? 1.5F : mostStars <= 10 ? 1.2F : 1);
}

void addCostIcon(Node& row, const GiveInfo& line, int owned, bool isShort) {
    const Daoju* item = getDaojuByName(line.name);
    // The place follows from the icons already in the row, at 43, 138, 233 and so on, so it must
    // be worked out before the new icon is added.
    const Vec2 place{95 * row.getChildrenCount() + 43, 55};
    CIcon* icon = row.addChild(item->getIcon2(line.count, item->getDesc()));
    icon->setPosition(place);
    if (!isShort) return;
    Text* count = icon->getCountText();
    // Only a shortage shows both figures: with 3 owned of 10 needed the icon reads 3/10.
    count->setString(format("%d/%d", owned, line.count));
    count->setTextColor(ShortageColor);
    count->setFontSize(24);
    count->enableOutline(Color::White, 3);
}

/// A shortage leaves the button enabled, so that it can say why nothing happens.
void showCost(Node* panel, const std::optional<DevelopmentCost>& cost) {
    Node* icons = widget(panel, "Panel_32");
    icons->removeAllChildren();
    // No cost means that there is no next step, so the button is disabled and the limit text
    // replaces the price.
    widget<Widget>(panel, "Button_3_231")->setEnabled(cost.has_value());
    for (const char* name : {"AfterStep", "Price"}) setShown(panel, name, cost.has_value());
    setShown(panel, "AtLimit", !cost);
    if (!cost) return;

    for (const GiveInfo& line : cost->materials) {
        addCostIcon(*icons, line, getDaojuCountByNmme(line.name), cost->isShortOf(line.name));
    }
    // Copies of the hero are counted by the candidates that could be given up, not by an item
    // count. A step that needs none gets no icon.
    if (cost->copies.count > 0) {
        addCostIcon(*icons, cost->copies, static_cast<int>(cost->candidates.size()), cost->isShortOfCopies());
    }
    setPicture(panel, "Image_1_21", getDaojuByName(cost->currency.name)->getFile());
    auto* amount = widget<Text>(panel, "Text_11_0");
    amount->setString(std::to_string(cost->currency.count));
    // The currency has no icon in the row, so a shortage of it shows in the colour of its amount.
    amount->setTextColor(cost->isShortOf(cost->currency.name) ? ShortageColor : themeColor("ink"));
}

/// One column of a tab's table: four figures, and the free points under them.
void showColumn(Node* panel, const std::string& namePrefix, const BattleData& figures, int freePoints) {
    setStatTexts(panel, namePrefix, figures);
    // The free points take the label after those of the four stats, which end in 0 to 3; for
    // star-up that is Text_sx_att_4.
    setText(panel, namePrefix + "4", freePoints);
}

}  // namespace

void HeloYangCheng::initSX() {
    Node* panel = openPanel("Image_15_0_0_0");
    const BattleData attributes = hero_->getAttrWithRole();
    const int freePoints = hero_->getRoleData()->getHaveAttr();
    showColumn(panel, "Text_sx_att_", attributes, freePoints);
    showColumn(panel, "Text_sx_att_1_", attributes + AttributesOfAStar,
               freePoints + RoleData::getStarAddAttr(hero_->getStar()));
    showStarRow(*widget(panel, "Node_123"), hero_->getStar(), hero_->getMaxStar());
    // Below the highest label an advancement can still raise the star limit, so the text points to
    // it. showCost decides whether the text is visible.
    setText(panel, "AtLimit", hero_->getLabel() < HighestLabel ? "已达本阶星级上限，进阶后可继续升星" : "已达最高星级");

    showCost(panel, costOfNextStep(*hero_, StarUpStep));
    onClick(panel, "Button_3_231", [this] { doSX(); });
}

void HeloYangCheng::initJJ() {
    Node* panel = openPanel("Image_15_0_0");
    const int label = hero_->getLabel();
    // At the highest label the next one equals the current one. The preview then repeats the
    // present figures, adds no free points and hides the second badge.
    const int nextLabel = std::min(label + 1, HighestLabel);
    const int freePoints = hero_->getRoleData()->getHaveAttr();
    showColumn(panel, "Text_jj_att_", hero_->getGrowData(), freePoints);
    showColumn(panel, "Text_jj_att_1_", hero_->getGrowData(nextLabel),
               freePoints + (nextLabel > label ? RoleData::getLabelAddAttr(label) : 0));
    setPicture(panel, "Image_197", qualityBadge(label));
    setPicture(panel, "Image_197_1", qualityBadge(nextLabel));
    setShown(panel, "Image_197_1", nextLabel > label);

    showCost(panel, costOfNextStep(*hero_, AdvancementStep));
    onClick(panel, "Button_3_231", [this] { doJJ(); });
}

void HeloYangCheng::doSX() {
    if (!takeStep(StarUpStep)) showToast("材料不足,升星失败");
}

void HeloYangCheng::doJJ() {
    if (!takeStep(AdvancementStep)) showToast("材料不足,进阶失败");
}

// The step's name is also its tab's name, so initType both opens that tab and redraws it with the
// hero's new figures and next cost. On failure the screen is left as it was.
bool HeloYangCheng::takeStep(const char* step) {
    if (!hero_ || !takeNextStep(*hero_, step)) return false;
    initType(step);
    playClip(*layout_, "stronger");
    return true;
}
