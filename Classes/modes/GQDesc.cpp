/*
 * Shows one stage, read through the stored chapter and stage indices, and lets the player spend
 * stamina on it by battle or by sweep. init() loads the stage first and wires the start and the
 * sweep only if it was found. A start leaves the stage's data in the stored stage keys before the
 * scene changes. A sweep passes from askForSweep(), which settles the price, to saoDang(), which
 * pays, counts it and hands the loot to the panel.
 */
#include "modes/GQDesc.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "heroes/LineUpButton.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "items/SweepPanel.h"

namespace {

constexpr float IconScale = 0.9f;
constexpr int StarsToSweep = 3;
constexpr char SweepButton[] = "Button_303";

/// Where so many portraits go. Placeholders 0 to 2 are the lower row, 3 and 4 the upper; a lone row moves to the
/// middle.
struct Arrangement {
    // Child indices of the scroll view, one for each portrait. Entries left out are zero and are
    // not read, as the loop in showEnemies() ends at the number of portraits.
    std::array<int, LineUpSize> placeholders;
    // Set on the portrait, not the placeholder: 20 raises a lone lower row, -20 lowers a lone
    // upper one, and two rows stay at 0.
    float y;
};
// Indexed by the number of portraits less one: two portraits use entry 1, so they go to
// placeholders 3 and 4 at -20.
constexpr std::array<Arrangement, LineUpSize> Arrangements{
    {{{1}, 20}, {{3, 4}, -20}, {{0, 1, 2}, 20}, {{0, 2, 3, 4}, 0}, {{0, 1, 2, 3, 4}, 0}}};

}  // namespace

bool GQDesc::init() {
    CScene::init();
    layout_ = addChild(loadLayout("FuBen/ChooseScene_0.csb"));
    sweepPanel_ = addChild(create<SweepPanel>());
    showHelpWhileHeld(layout_, "Button_214_0_0");
    onClick(layout_, "Button_100", [] { GoToScene(scene::Stages); });

    chapterIndex_ = stage::ChapterIndex.get();
    stageIndex_ = stage::Index.get();
    const campaign::Stage* row = campaign::findStage(stageIndex_);
    // Still a success, so the screen opens with its way back working. stage_ stays empty, which
    // doStart() tests for.
    if (!row) return true;
    stage_ = campaign::joinedWithChapter(*row);

    const std::string place = campaign::placePicture(chapterIndex_, stageIndex_);
    for (const char* picture : {"ScreenPicture", "Scenery"}) setPicture(layout_, picture, place);
    setText(layout_, "ScreenTitle", campaign::ChapterName.get());
    setText(layout_, "Text_1_0_0_21", stage_->title);
    setText(layout_, "Text_1_0_0_1X", stage_->name);
    setText(layout_, "Text_22", stage_->desc);
    setText(layout_, "Text_1811", stage_->stamina);
    showRewards();
    showEnemies();
    showSweepsLeft();

    // Wired after stage_ is filled, because askForSweep() and saoDang() read it without a test.
    offerLineUp(layout_, teammode::Campaign);
    onClick(layout_, SweepButton, [this] { askForSweep(); });
    onClick(layout_, "Button_20202", [this] { doStart(); });
    return true;
}

void GQDesc::showRewards() {
    layOutIcons(*widget<ScrollView>(layout_, "ScrollView_1_0"), getIcons(stage_->rewardIcons), {50, 30}, 80, IconScale);
}

void GQDesc::showEnemies() {
    const std::vector<std::shared_ptr<CIcon>> portraits = getIcons(stage_->enemyIcons);
    const std::vector<NodePtr>& placeholders = widget(layout_, "ScrollView_1")->getChildren();
    // Portraits after the fifth are dropped. With none, the loop body does not run, so count - 1
    // is not reached with a zero count.
    const std::size_t count = std::min(portraits.size(), Arrangements.size());
    if (placeholders.size() < Arrangements.size()) return;
    for (std::size_t index = 0; index < count; ++index) {
        const Arrangement& arrangement = Arrangements[count - 1];
        Node* portrait = placeholders[arrangement.placeholders[index]]->addChild(portraits[index]);
        portrait->setScale(IconScale);
        portrait->setPositionY(arrangement.y);
    }
}

void GQDesc::doStart(const std::function<void()>& continuation) {
    // The payment comes last in this test, so a second tap or an empty stage costs no stamina. If
    // the payment fails, started_ stays false and the player can try again.
    if (!stage_ || started_ || !deleteDaojuByName(item::Stamina, stage_->stamina)) return;
    started_ = true;
    stage::Stamina.set(stage_->stamina);
    stage::Name.set(stage_->name);
    stage::Rewards.set(stage_->rewards);
    stage::WaveTable.set(stage_->waveTable);
    continuation ? continuation() : GoToScene(scene::StageBattle);
}

void GQDesc::showSweepsLeft() {
    const int done = sweepsToday().get();
    const bool hasTheStars = stage::starsKey(chapterIndex_, stageIndex_).get() >= StarsToSweep;
    setText(layout_, "Text_18_0", format("%d/%d", done, getFBSDCount()));
    // The text counts against the free sweeps alone, the button against free and bought ones
    // together. With 3 free and 2 to buy, the text reads 4/3 after the fourth sweep, and the
    // button goes dead after the fifth.
    widget<Widget>(layout_, SweepButton)->setEnabled(hasTheStars && done < getFBSDCount() + getFBBuySDCount());
    setShown(layout_, "SweepCount", hasTheStars);
    setShown(layout_, "SweepHint", !hasTheStars);
}

void GQDesc::askForSweep() {
    if (getDaojuCountByNmme(item::Stamina) < stage_->stamina) {
        showMessage("体力不足", 1);
        return;
    }
    const int price = campaign::sweepPrice(sweepsToday().get(), getFBSDCount(), stage_->sweepPriceUnit);
    // A free sweep needs no consent and skips the dialog. Otherwise the price is captured by
    // value, so the player pays the sum the dialog named.
    if (price == 0) return saoDang(0);
    showDialog(format("您是否需要消耗【%d元宝】购买一次扫荡", price))
        ->setSure("购买", [this, price] { saoDang(price); })
        ->setCancel("不买");
}

void GQDesc::saoDang(int price) {
    // Kept as a named local so that it spans the payment, the count and the loot up to the end of
    // the method.
    const SaveBatch together;
    // Ingots go first: if they cannot be paid, the method ends before stamina or the day's count
    // has changed.
    if (price > 0 && !deleteDaojuByName(item::Ingots, price)) return;
    deleteDaojuByName(item::Stamina, stage_->stamina);
    sweepsToday().add(1);
    showSweepsLeft();

    std::vector<GiveInfo> loot = GiveTool::getGivesByStrAndCount(stage_->rewards, getFuBenGiveCount());
    // Experience is not part of the reward string; it is added as the last line of the loot.
    loot.emplace_back(item::Experience, stage::Experience.get());
    std::vector<SweepPanel::Line> lines;
    for (const GiveInfo& reward : loot) lines.push_back({"扫荡获得", reward});
    sweepPanel_->grantAndReveal(lines);
}
