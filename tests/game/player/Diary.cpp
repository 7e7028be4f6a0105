/*
 * Gathers the figures of a playthrough and prints them as a table. Visits, losses and playing time
 * pile up until endChapter files them as a finished chapter and starts the next from zero; only
 * the current run of losses carries over. Times are in seconds, and beginVisit has to come before
 * endVisit, which counts from the mark it sets.
 */
#include "tests/game/player/Diary.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "engine/base/Format.h"

using engine::format;

void Diary::beginVisit(std::int64_t now) {
    if (chapterBegan_ == 0) chapterBegan_ = now;
    playingSince_ = now;
    ++current_.visits;
}

void Diary::endVisit(std::int64_t now) {
    // Moving the mark along lets endChapter call this in mid-visit without counting time twice: a
    // visit from 100 to 400 with a chapter won at 250 gives 150 seconds to each chapter.
    secondsPlayed_ += now - std::exchange(playingSince_, now);
}

void Diary::noteNewStage(bool isWon) {
    lossesInARow_ = isWon ? 0 : lossesInARow_ + 1;
    current_.losses += !isWon;
    current_.worstRun = std::max(current_.worstRun, lossesInARow_);
}

void Diary::endChapter(std::int64_t now, Chapter reached) {
    endVisit(now);
    // Days include the time between visits, minutes do not: 129600 seconds on the clock are 1.5
    // days.
    reached.days = static_cast<double>(now - std::exchange(chapterBegan_, now)) / 86400;
    reached.minutesPlayed = static_cast<int>(std::exchange(secondsPlayed_, 0) / 60);
    reached.visits = current_.visits;
    reached.losses = current_.losses;
    reached.worstRun = current_.worstRun;
    chapters.push_back(reached);
    current_ = {};
}

int Diary::shareOf(const std::string& source) const {
    std::int64_t total = 0;
    for (const auto& entry : income) total += entry.second;
    // Fractions are cut off, so shares may add up to less than 100: incomes of 2 and 1 give 66 and
    // 33.
    return static_cast<int>(income.at(source) * 100 / total);
}

std::ostream& operator<<(std::ostream& out, const Diary& diary) {
    out << "chapter  days  visits  minutes  losses  in a row  level  stars   power  hero\n";
    for (int number = 1; const Diary::Chapter& chapter : diary.chapters) {
        out << format("%7d %5.1f %7d %8d %7d %9d %6d %6.1f %7d  %s\n", number++, chapter.days, chapter.visits,
                      chapter.minutesPlayed, chapter.losses, chapter.worstRun, chapter.level, chapter.stars,
                      chapter.power, chapter.hero.toString().c_str());
    }
    out << "income:";
    for (const auto& entry : diary.income) out << ' ' << entry.first << ' ' << diary.shareOf(entry.first) << '%';
    return out << format("\narena won %d/%d, money trees felled %d/%d, idle visits %d\n", diary.arena.won,
                         diary.arena.fought, diary.moneyTrees.won, diary.moneyTrees.fought, diary.idleVisits);
}
