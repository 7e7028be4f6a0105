/*
 * Runs the entry screen of the campaign, with three chapter cards on one page and the daily
 * dungeon on the other. Both pages use the same two arrows, so the page that was built last owns
 * their handlers and visibility. The chapter in the centre is kept in `stage::ChapterIndex`:
 * `chooseZj` moves it and fills the cards anew around it. Only the enter button of the centre card
 * stores the chapter through `campaign::enterChapter` and goes on to the stages.
 */
#include "modes/FBChoose.h"

#include <algorithm>

#include "data/DailyReset.h"
#include "framework/Counters.h"
#include "heroes/LineUpButton.h"
#include "modes/Campaign.h"

namespace {

/// The chapter that was last asked for, which may lie beyond either end.
const StoredKey<int> RequestedChapter{"FBChoose_indexChoose"};
// `chooseZj` brings it down to the last chapter, which works for up to 101 of them.
constexpr int BeyondTheLastChapter = 100;

constexpr char ChaptersTabButton[] = "Button_95_0_0_0_12345";
constexpr char DailyTabButton[] = "Button_95_0_0_0_123456";
constexpr char EnterButton[] = "Button_95_0_0_0";
constexpr char ProgressGround[] = "Button_95_0_0_0_0";
constexpr Color Grey{166, 166, 166};

// The same three cards serve one chapter after another, so everything is set for both states; a
// property set only for locked chapters would stay on the card when it shows an open one.
void showOpenOrLocked(Node* card, bool open) {
    setText(card, "Text_1811", open ? "已开启" : "未开启");
    const std::pair<const char*, Color> colours[] = {
        {"Text_15", {255, 242, 229}}, {"Text_1811", Grey}, {"Text_222", Color::White}, {"Text_18333", {131, 81, 41}}};
    for (const auto& [text, colour] : colours) widget<Text>(card, text)->setTextColor(open ? colour : Grey);
    for (const char* part : {"Button_1", "Button_95_0_0_0_0_0", ProgressGround, "Button_12"}) {
        widget<Widget>(card, part)->setEnabled(open);
    }
    setShown(card, ProgressGround, open);
    setShown(card, "Lock", !open);
    // The button of a locked chapter is moved far down instead of being hidden.
    widget(card, EnterButton)->setPositionY(open ? 102 : -1000);
}

std::string requirementOf(const campaign::Chapter& chapter) {
    return chapter.isReleased ? format("通关前一章且达到%d级", chapter.userLevel) : "敬请期待";
}

}  // namespace

void FBChoose::openDailyPage(Node& screen) {
    // Any other kind of screen is left as it is.
    if (auto* chapterList = dynamic_cast<FBChoose*>(&screen)) chapterList->chooseFBType(DailyTab, false);
}

bool FBChoose::init() {
    CScene::init();
    layout_ = addChild(loadLayout("FuBen/FBChoose.csb"));
    carousel_ = widget(layout_, "ScrollView_12");
    onClick(layout_, ChaptersTabButton, [this] { chooseFBType(ChaptersTab, true); });
    onClick(layout_, DailyTabButton, [this] { chooseFBType(DailyTab, true); });
    onClick(layout_, "Button_100", [] { GoToScene(scene::MainCity); });
    chooseZj(RequestedChapter.get(), false);
    return true;
}

void FBChoose::chooseFBType(std::string_view tab, bool animate) {
    const bool daily = tab == DailyTab;
    // An unknown tab is dropped here, before anything on the screen has changed.
    if (!daily && tab != ChaptersTab) return;
    playClip(*layout_, "animation0");
    auto* pages = widget<PageView>(layout_, "PageView_1");
    const int page = daily ? 1 : 0;
    animate ? pages->scrollToPage(page) : pages->setCurrentPageIndex(page);
    // The button of the page that is shown is disabled, and the other one leads back.
    widget<Widget>(layout_, ChaptersTabButton)->setEnabled(daily);
    widget<Widget>(layout_, DailyTabButton)->setEnabled(!daily);

    if (daily) {
        offerLineUp(layout_, teammode::MoneyTree);
        chooseRC();
    } else {
        // A slide that is still under way would hand the arrows back to the carousel.
        carousel_->stopAllActions();
        chooseZj(BeyondTheLastChapter, false);
    }
}

void FBChoose::showArrows(int centre, int count) {
    // An arrow with nothing beyond it would be drawn and do nothing.
    setShown(layout_, "Button_18", centre > 0);
    setShown(layout_, "Button_18_0", centre < count - 1);
}

Node* FBChoose::getZJNode(int position) {
    return widget(layout_, format("FileNode_1_%d", position));
}

void FBChoose::chooseZj(int index, bool store) {
    // Stored as it was asked for, not as it is clamped below: a stored 100 still means the last
    // chapter when the table has grown by the next visit.
    RequestedChapter.set(index);
    // The daily page puts its own handlers on these arrows, so they are claimed back at each call.
    // They read the centre when pressed and not now, since it is only settled further down.
    onClick(layout_, "Button_18_0", [this] { chooseZj(stage::ChapterIndex.get() + 1, false); });
    onClick(layout_, "Button_18", [this] { chooseZj(stage::ChapterIndex.get() - 1, false); });

    const int count = static_cast<int>(campaign::chapters().size());
    // Without chapters the upper bound of the clamp would be -1, below the lower one, which
    // `std::clamp` does not allow.
    if (count == 0) return;
    ChapterCount.set(count);
    // Keeps the cleared count within the table: with 12 chapters, a stored 15 becomes 12.
    if (getCountByKey(stage::ChaptersCleared) > count) setCountByKey(stage::ChaptersCleared, count);

    const int centre = std::clamp(index, 0, count - 1);
    stage::ChapterIndex.set(centre);
    showArrows(centre, count);
    if (store) campaign::enterChapter(centre);
    for (int position = 0; position < 3; ++position) {
        // With centre 0 the cards stand for chapters -1, 0 and 1, and the left one is hidden.
        const int chapter = centre - 1 + position;
        Node* card = getZJNode(position);
        card->setVisible(chapter >= 0 && chapter < count);
        if (card->isVisible()) showChapter(card, chapter, chapter == centre);
    }
}

void FBChoose::showChapter(Node* card, int index, bool isCentre) {
    const campaign::Chapter& chapter = campaign::chapters()[index];
    setText(card, "Text_15", chapter.title);
    setText(card, "Text_18333", chapter.name);
    setPicture(card, "Button_12", chapter.image);
    setText(card, "Text_222", format("%d/%d", stage::clearedKey(index).get(), chapter.stageCount));
    setText(card, "Requirement", requirementOf(chapter));
    showOpenOrLocked(card, campaign::isChapterOpen(index));

    onClick(card, "Button_22212", [this, index] { chooseZj(index, false); });
    onClick(card, EnterButton, [this, index, isCentre] {
        // On a side card the button only brings its chapter to the centre; a second press there
        // enters it.
        if (!isCentre) return chooseZj(index, false);
        campaign::enterChapter(index);
        GoToScene(scene::Stages);
    });
}
