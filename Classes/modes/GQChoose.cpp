/*
 * Shows the entered chapter as a page of stage slots and a bar with its star chests. `init` takes
 * the chapter from the stored keys, so it must have been entered before, and turns to the first
 * stage that is not cleared yet. `stage::Index` holds the position: the arrows step it, and a
 * pressed slot sets it before the detail screen opens. The slots are filled anew at each turn,
 * while the star bar is built once.
 */
#include "modes/GQChoose.h"

#include <algorithm>

#include "data/HeroCards.h"
#include "framework/SaveBatch.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "items/ProgressChest.h"
#include "modes/Campaign.h"
#include "modes/Swell.h"

namespace {

constexpr int StagesOnAPage = 6;
/// How many stages a page shows before the one that it is turned to.
constexpr int StagesBefore = 4;
constexpr int StarsPerStage = 3;
constexpr Color Silhouette{52, 44, 40};

/// Who stands for a stage: the last of its enemies who is a hero, else the last of all. Null for none.
const Daoju_Role* leaderOf(const campaign::Stage& stage) {
    const Daoju_Role* leader = nullptr;
    for (const std::string& entry : splitByString(stage.enemyIcons, ",")) {
        // Cuts off what follows the colon; an entry without one is taken whole.
        const auto* enemy = findDaoju<Daoju_Role>(entry.substr(0, entry.find(':')));
        // A hero replaces whoever was found before, anyone else only another who is no hero. Hero,
        // monster gives the hero; monster, monster gives the second. Names that are not found are
        // passed over.
        if (enemy && (!leader || enemy->isPlayable() || !leader->isPlayable())) leader = enemy;
    }
    return leader;
}

/// Lights so many of the layout's dark stars, from the left.
void showStars(Node* holder, int stars) {
    constexpr float HalfPitch = 11.5f;
    holder->removeAllChildren();
    Node* row = holder->addChild(getHeloLevelSatrString(stars, false));
    // Each missing star moves the row 11.5 to the left: three stars stay at 0, one star goes to
    // 11.5 * (1 - 3) = -23.
    row->setPositionX(HalfPitch * static_cast<float>(stars - StarsPerStage));
}

void showOpened(Node* chest) {
    showChestState(chest, /*isReached=*/true, /*isClaimed=*/true);
    setText(chest, ChestCaption, "已领取");
}

void offerChest(Node* node, const campaign::StarChest& chest, int stars, const StoredKey<bool>& opened) {
    const bool canOpen = stars >= chest.starsNeeded;
    auto* button = widget<Button>(node, ChestButton);
    setText(node, ChestCaption, format("%d/%d", stars, chest.starsNeeded));
    showChestState(node, canOpen, /*isClaimed=*/false);
    // Bound for closed chests too, so that holding one tells what it needs and gives. The chest is
    // captured by value, because the parsed list is gone once the bar is built.
    showWhileHeld(button, [chest] {
        return popIn(getTextToast(format("%d星可领取:%s", chest.starsNeeded, chest.reward.c_str())));
    });
    onClick(button, [node, chest, canOpen, opened] {
        if (!canOpen) return;
        // The mark and the reward belong in one batch: saved apart, a chest could be marked
        // without its reward, or pay out twice.
        const SaveBatch together;
        opened.set(true);
        GiveTool::showGive(GiveTool::getGivesByStrAndCount(chest.reward));
        showOpened(node);
    });
}

}  // namespace

bool GQChoose::init() {
    CScene::init();
    layout_ = addChild(loadLayout("FuBen/FBChoose_0.csb"));
    chapter_ = stage::ChapterIndex.get();
    // Done on entering, so that the sweep counts are renewed before a stage of the chapter is
    // opened from here.
    campaign::resetSweepsIfDue(chapter_);

    if (const std::string image = campaign::ChapterImage.get(); !image.empty())
        setPicture(layout_, "ScreenPicture", image);
    setText(layout_, "Text_13", campaign::ChapterName.get());
    onClick(layout_, "Button_18_0", [this] { chooseGQ(stage::Index.get() + 1); });
    onClick(layout_, "Button_18", [this] { chooseGQ(stage::Index.get() - 1); });
    onClick(layout_, "Button_100", [] { GoToScene(scene::Chapters); });
    // The number of cleared stages is also the index of the first one that is not.
    chooseGQ(stage::clearedKey(chapter_).get());
    showStarBar();
    return true;
}

void GQChoose::chooseGQ(int index) {
    const int count = stage::StageCount.get();
    // Of 10 stages, index 5 shows 1 to 6. Index 9 would start at 5 and run past the end, so the
    // page starts at 4 and the message appears. A chapter of fewer than six starts at 0.
    int first = std::max(0, index - StagesBefore);
    if (first + StagesOnAPage > count) {
        first = std::max(0, count - StagesOnAPage);
        // While the screen is built, a message would still go to the one before.
        scheduleOnce("noMore", 0, [] { showMessage("没有更多了", 1); });
    }
    stage::Index.set(index);

    int shown = first;
    for (const NodePtr& slot : widget(layout_, "ScrollView_1")->getChildren()) {
        // Slots left over in a short chapter are hidden.
        slot->setVisible(shown < count);
        if (shown < count) showStage(slot.get(), shown);
        ++shown;
    }
}

void GQChoose::showStage(Node* slot, int index) const {
    const int cleared = stage::clearedKey(chapter_).get();
    // With 3 cleared stages, 0 to 3 are open, and 3 is the one marked as next.
    const bool open = index <= cleared;
    auto* button = widget<Button>(slot, "Button_1");
    button->setEnabled(open);
    swellWhilePressed(button);
    onClick(button, [index] {
        stage::Index.set(index);
        GoToScene(scene::StageDetail);
    });

    auto* number = widget<Text>(button, "Text_15");
    number->setString(format("第%d关", index + 1));
    number->setTextColor(open ? themeColor("cream") : Silhouette);
    number->enableOutline(open ? Color{93, 41, 22} : Color{166, 166, 166}, 1);
    setShown(slot, "Lock", !open);
    setShown(slot, "Next", index == cleared);

    showStars(widget(slot, "Node_1"), open ? stage::starsKey(chapter_, index).get() : 0);

    // Null if the stage table is shorter than the chapter's stage count; the slot then has neither
    // name nor figure.
    const campaign::Stage* row = campaign::findStage(index);
    setText(slot, "StageName", row ? row->name : "");
    Node* figure = widget(slot, "Leader");
    // The slot may still hold the figure of the stage it showed before the page was turned.
    figure->removeAllChildren();
    figure->setColor(open ? Color::White : Silhouette);
    if (const Daoju* leader = row ? leaderOf(*row) : nullptr) figure->addChild(createBodyByDaoju(leader));
}

void GQChoose::showStarBar() {
    // At least 1, so that a chapter without stages does not divide by zero here or at the chests.
    const int most = std::max(1, StarsPerStage * stage::StageCount.get());
    const int stars = campaign::starsInChapter(chapter_);
    // Whole-number division rounds down: 10 stars of 36 give 27, and 100 is reached only with
    // every star.
    const int percent = stars * 100 / most;
    auto* bar = widget<LoadingBar>(layout_, "LoadingBar_3");
    bar->setPercent(static_cast<float>(percent));
    setText(layout_, "StarTotal", format("%d/%d", stars, most));

    constexpr int ChestLooks = 3;
    int number = 0;
    for (const campaign::StarChest& chest : campaign::parseChests(campaign::ChapterChests.get())) {
        Node* node = bar->addChild(loadLayout("BaoXiangNode.csb"));
        // A chest stands where the bar will reach when it can be opened: 18 stars of 36 put it in
        // the middle.
        const float share = static_cast<float>(chest.starsNeeded) / static_cast<float>(most);
        node->setPosition({bar->getContentSize().width * share, 20});
        auto* button = widget<Button>(node, ChestButton);
        button->loadTexture(format("shilianta/bxguan%d.png", number % ChestLooks));
        button->loadTextureDisabled(format("shilianta/bxkai%d.png", number % ChestLooks));

        // The count goes up only here, after both pictures have used it. As part of the key, it
        // ties the opened mark to the chest's place in the list.
        const StoredKey<bool> opened = campaign::chestOpenedKey(chapter_, number++);
        opened.get() ? showOpened(node) : offerChest(node, chest, stars, opened);
    }
}
