// The page of daily dungeons: a carousel of the money tree's levels, each to challenge or to sweep.
#include <algorithm>
#include <cstdlib>

#include "data/DailyReset.h"
#include "data/HeroCards.h"
#include "data/MoneyTree.h"
#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/GiveTool.h"
#include "modes/FBChoose.h"

namespace {

// Around level 5, levels 3 to 7 get cards. At least one to each side is needed, as `slideTo` moves
// only to a level that has a card.
constexpr int CardsToEachSide = 2;
constexpr float SlideSeconds = 0.5f;
constexpr Color SideTint{105, 105, 105};
/// Holds a card's buttons and today's count.
constexpr char Controls[] = "Panel_1";

// Shows the first reward alone, and leaves the card as laid out if there is none. Whole multiples
// of ten thousand are shortened: 50000 becomes "5万", while 12345 is written in full.
void showFirstReward(const NodePtr& card, const std::string& rewards) {
    constexpr int Myriad = 10000;
    const std::vector<GiveInfo> lines = GiveTool::getGivesByStrAndCount(rewards);
    if (lines.empty()) return;
    const int count = lines.front().count;
    setPicture(card, "Image_1231", getDaojuByName(lines.front().name)->getFile());
    setText(card, "Text_3_012", count % Myriad == 0 ? format("%d万", count / Myriad) : std::to_string(count));
}

}  // namespace

// The centre stands at x 524 and each level 300 further on: around level 3, level 2 is at 224 and
// level 4 at 824.
Vec2 FBChoose::getPosByIndex(int level, int centre) {
    return {524 + 300 * (level - centre), 230};
}

// Gives 1, 0.8 and 0.6 for the cards that are built, and 0.4 for the one that a slide carries
// three places out. Five places out it would reach zero.
float FBChoose::getScaleByIndex(int level, int centre) {
    return static_cast<float>(1.0 - 0.2 * std::abs(level - centre));
}

void FBChoose::chooseRC() {
    const int last = static_cast<int>(moneytree::levels().size()) - 1;
    // An empty table makes `last` -1. Taking the maximum last still gives centre 0, the loop below
    // then builds no card, and both arrows are hidden.
    const int centre = std::max(0, std::min(moneytree::ChosenLevel.get(), last));
    // Ends a slide that is under way, whose last step would otherwise build the carousel a second
    // time.
    carousel_->stopAllActions();
    carousel_->removeAllChildren();
    for (int level = std::max(0, centre - CardsToEachSide); level <= std::min(last, centre + CardsToEachSide);
         ++level) {
        // The nearer to the centre, the higher the card is drawn: 2 for the centre, 1 beside it, 0
        // at the edge.
        Node* card = carousel_->addChild(createLevelCard(level), CardsToEachSide - std::abs(level - centre));
        card->setTag(level);
        card->setPosition(getPosByIndex(level, centre));
        card->setScale(getScaleByIndex(level, centre));
        card->setColor(level == centre ? Color::White : SideTint);
        setShown(card, Controls, level == centre);
    }
    // The centre is fixed in the handlers, so they hold only until the next rebuild, which binds
    // them again.
    onClick(layout_, "Button_18_0", [this, centre] { slideTo(centre + 1); });
    onClick(layout_, "Button_18", [this, centre] { slideTo(centre - 1); });
    showArrows(centre, last + 1);
}

NodePtr FBChoose::createLevelCard(int index) {
    const moneytree::Level& level = moneytree::levels()[index];
    NodePtr card = loadLayout("FuBen/DayFuBen/FBNode_1.csb");
    setPicture(card, "Grove", level.background);
    setText(card, "Text_1512", replaced(level.title, ",", "\n"));
    setText(card, "Text_222", format("%d/%d", MoneyTreeRunsToday.get(), getMaxRCFBSD()));
    showFirstReward(card, level.rewards);

    // The number of beaten levels is also the index of the next one: with 3 beaten, levels 0 to 2
    // can be swept, 3 can only be challenged and 4 is locked.
    const int next = moneytree::LevelsBeaten.get();
    setText(card, "Text_1811", index < next ? "已通关" : level.lockedText);
    setShown(card, "Button_95_0_0_0_0_0", index != next);

    const bool hasRunsLeft = MoneyTreeRunsToday.get() < getMaxRCFBSD();
    Node* challengeButton = onClick(card, "Button_95_0_0_0", [this, index] { challenge(index); });
    challengeButton->setVisible(hasRunsLeft && index <= next);
    // The next level has no sweep button beside it, so its challenge button takes another place.
    if (index == next) challengeButton->setPositionX(200);
    onClick(card, "Button_95_0_0_0_1", [this, index] { sweep(index); })->setVisible(hasRunsLeft && index < next);
    // Used-up runs come before the lock: a locked level shows its lock only while there are runs
    // left today.
    setShown(card, "UsedUp", !hasRunsLeft);
    setShown(card, "Lock", hasRunsLeft && index > next);

    widget(card, "Node_21234")->addChild(createBodyByDaoju(getDaojuByName(level.enemy)));
    return card;
}

void FBChoose::challenge(int index) {
    // The run is spent before the battle starts; if it can't be, the screen stays and the choice
    // is unchanged.
    if (!moneytree::spendRun()) return;
    // During a slide, the card that is pressed is not the chosen one.
    moneytree::ChosenLevel.set(index);
    GoToScene(moneytree::levels()[index].battleScene);
}

void FBChoose::sweep(int index) {
    // Holds the spent run and its rewards in one batch. The cards are rebuilt even if no run could
    // be spent, which brings their counts up to date.
    const SaveBatch together;
    if (moneytree::spendRun()) GiveTool::showGive(GiveTool::getGivesByStrAndCount(moneytree::levels()[index].rewards));
    chooseRC();
}

void FBChoose::slideTo(int centre) {
    const bool isSliding = carousel_->getNumberOfRunningActions() > 0;
    // Beyond either end there is no card with that tag, so the call does nothing there.
    if (isSliding || !carousel_->getChildByTag(centre)) return;
    moneytree::ChosenLevel.set(centre);
    for (const NodePtr& card : carousel_->getChildren()) {
        const int level = card->getTag();
        card->runAction(act::together({act::moveTo(SlideSeconds, getPosByIndex(level, centre)),
                                       act::scaleTo(SlideSeconds, getScaleByIndex(level, centre)),
                                       act::tintTo(SlideSeconds, level == centre ? Color::White : SideTint)}));
        // The arriving controls are hidden until now. They are made transparent before they are
        // shown, or they would flash up at full strength before fading in.
        widget(card, Controls)
            ->runAction(level == centre ? act::sequence({act::fadeOut(0), act::show(), act::fadeIn(SlideSeconds)})
                                        : act::fadeOut(SlideSeconds));
    }
    Node* arriving = carousel_->getChildByTag(centre);
    // Running on the carousel itself, this sequence is what marks a slide as under way. The
    // arriving card rises above the others halfway, when the cards have partly changed places. The
    // rebuild at the end adds the outer card that the slide did not have and resets the drawing
    // order.
    carousel_->runAction(act::sequence({
        act::delay(SlideSeconds / 2),
        act::call([arriving] { arriving->setLocalZOrder(10); }),
        act::delay(SlideSeconds / 2),
        act::call([this] { chooseRC(); }),
    }));
}
