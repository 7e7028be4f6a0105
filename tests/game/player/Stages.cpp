// The player fights and sweeps the campaign's stages.
#include <algorithm>

#include "data/Role2.h"
#include "data/Stage.h"
#include "data/UserData.h"
#include "framework/Counters.h"
#include "framework/Table.h"
#include "items/Inventory.h"
#include "modes/Campaign.h"
#include "tests/game/player/Player.h"

namespace {

// Plays the campaign through its screens: advance() fights the next uncleared stage, while
// sweepStages() repeats cleared ones, first those that drop wanted fragments and then the latest.
// What to do is decided from counters, keys and the stage tables; openChapter() and openStage()
// then bring up the right screen, in that order. powerAtDefeat_ carries the result of the last new
// fight from one call of advance() to the next. Both advance() and sweepStages() finish in the
// city.
constexpr char Back[] = "Button_100";
constexpr char AfterVictory[] = "Panel_1/Button_3_0";
constexpr char AfterDefeat[] = "Button_13";
constexpr char Sweep[] = "Button_303";
constexpr int AllStars = 3;

const campaign::Stage& stageAt(int chapter, int index) {
    return table<campaign::Stage>(campaign::chapters().at(chapter).stageTable).at(index);
}

bool hasStaminaFor(int chapter, int index) {
    return getDaojuCountByNmme(item::Stamina) >= stageAt(chapter, index).stamina;
}

// Power is a total over the team, whereas stars and the stats in hero are averages.
Diary::Chapter standingOf(const std::vector<Role2*>& team) {
    Diary::Chapter standing{.level = getUserLevel()};
    const int size = static_cast<int>(team.size());
    for (const Role2* hero : team) {
        standing.power += hero->getDataWithEquip().getSorce();
        // The cast keeps the fraction: 3 and 4 stars in a team of two add 1.5 and 2, which gives
        // 3.5.
        standing.stars += static_cast<double>(hero->getStar()) / size;
        standing.hero.add2(hero->getDataWithEquip());
    }
    for (const Stat& stat : AllStats) standing.hero.*stat.value /= size;
    return standing;
}

}  // namespace

void Player::openChapter(int chapter) {
    if (NowScene.get() == scene::Stages && stage::ChapterIndex.get() == chapter) return;
    goBackToCity();
    pressText("征战");
    // ChapterIndex is read anew after each press, so the loop follows the screen and can turn
    // either way.
    while (stage::ChapterIndex.get() != chapter)
        press(stage::ChapterIndex.get() < chapter ? "Button_18_0" : "Button_18");
    press("FileNode_1_1/Button_95_0_0_0");
}

void Player::openStage(int index) {
    // Indices count from 0 and captions from 1, so index 4 is looked for as "第5关". The loop below
    // turns pages until that caption exists.
    const std::string caption = format("第%d关", index + 1);
    while (screen::findByCaption(caption).empty()) press(index < stage::Index.get() ? "Button_18" : "Button_18_0");
    pressText(caption);
}

/// From the stage's screen back to the list of stages.
bool Player::fightStage() {
    formTeam(teammode::Campaign);
    press("Button_20202");
    fightUntil([this] { return game_.isShown(AfterDefeat) || game_.isShown(AfterVictory); });
    const bool isWon = game_.isShown(AfterVictory);
    press(isWon ? AfterVictory : AfterDefeat);
    // A defeat leaves him one screen further from the list than a victory does.
    if (!isWon) press(Back);
    return isWon;
}

/// Takes new stages until one beats him. That one he tries again only with a noticeably stronger team.
void Player::advance() {
    // After a defeat at power 1000 he needs more than 1040 to try again. A victory resets the mark
    // to 0, so any positive power goes on.
    while (!isDone() && teamPower() > powerAtDefeat_ * 104 / 100) {
        const int chapter = getCountByKey(stage::ChaptersCleared);
        // The number of cleared stages is also the index of the next one: with 3 cleared, 0 to 2
        // are done and 3 is new.
        const int index = stage::clearedKey(chapter).get();
        // The chapter is checked first, so the stage table is not read for one that is not open.
        if (!campaign::isChapterOpen(chapter) || !hasStaminaFor(chapter, index)) break;
        openChapter(chapter);
        openStage(index);
        const bool isWon = fightStage();
        diary_.noteNewStage(isWon);
        powerAtDefeat_ = isWon ? 0 : teamPower();
        pressEach("Button_95");
        // chapter still holds the count from before the fight, so a larger count now means that
        // this victory completed the chapter.
        if (getCountByKey(stage::ChaptersCleared) > chapter) diary_.endChapter(game_.now(), standingOf(favourites()));
    }
    goBackToCity();
}

/// As often as stamina and the day's allowance permit.
void Player::sweep(int chapter, int index) {
    if (stage::starsKey(chapter, index).get() < AllStars || !hasStaminaFor(chapter, index)) return;
    openChapter(chapter);
    // Returning here leaves the chapter's list open, and openChapter() then has nothing to do for
    // the next stage of the same chapter.
    if (campaign::sweepsTodayKey(chapter, index).get() >= getFBSDCount()) return;
    openStage(index);
    while (offers(Sweep) && hasStaminaFor(chapter, index)) {
        press(Sweep);
        dismissPopups();
    }
    press(Back);
}

/// The stages that drop the two kinds of fragments that he is closest to having enough of.
void Player::sweepForFragments() {
    std::vector<GiveInfo> missing = missingFragments();
    // The minimum matters because resize() would pad a shorter list with blank entries.
    missing.resize(std::min<std::size_t>(missing.size(), 2));
    for (const GiveInfo& fragments : missing) {
        for (int chapter = getCountByKey(stage::ChaptersCleared); chapter >= 0; --chapter) {
            for (int index = 0; index < stage::clearedKey(chapter).get(); ++index) {
                if (stageAt(chapter, index).rewards.find(fragments.name) != std::string::npos) sweep(chapter, index);
            }
        }
    }
}

/// The latest stages first. Of a chapter's stages that lack the stars for a sweep, he replays the earliest.
void Player::sweepStages() {
    sweepForFragments();
    for (int chapter = getCountByKey(stage::ChaptersCleared); chapter >= 0; --chapter) {
        const int cleared = stage::clearedKey(chapter).get();
        int imperfect = 0;
        while (imperfect < cleared && stage::starsKey(chapter, imperfect).get() == AllStars) ++imperfect;
        // With stars 3, 3, 2 the search stops at index 2, which is fought again. If all are
        // perfect, or none is cleared, imperfect equals cleared and there is no fight.
        if (imperfect < cleared && hasStaminaFor(chapter, imperfect)) {
            openChapter(chapter);
            openStage(imperfect);
            fightStage();
            pressEach("Button_95");
        }
        // sweep() reads the stars again, so a stage that has just earned its third star can be
        // swept in this same pass.
        for (int index = cleared - 1; index >= 0; --index) sweep(chapter, index);
    }
    goBackToCity();
}
