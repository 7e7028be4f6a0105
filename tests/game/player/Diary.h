// What the scripted player met on his way.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "data/BattleData.h"

struct Diary {
    /// From the end of the chapter before to the end of this one.
    struct Chapter {
        double days = 0;
        int visits = 0;
        int minutesPlayed = 0;
        int losses = 0;
        /// The most losses in a row.
        int worstRun = 0;
        // The player and his average hero at its end.
        int level = 0;
        int power = 0;
        double stars = 0;
        BattleData hero;
    };

    struct Tally {
        int won = 0;
        int fought = 0;

        void add(bool isWon) {
            won += isWon;
            ++fought;
        }
    };

    void beginVisit(std::int64_t now);
    void endVisit(std::int64_t now);
    void noteNewStage(bool isWon);
    /// Takes the player's level, power and hero from `reached`.
    void endChapter(std::int64_t now, Chapter reached);

    /// A source's part of all income, in percent.
    int shareOf(const std::string& source) const;

    /// Those that are cleared.
    std::vector<Chapter> chapters;
    /// In silver, by source.
    std::map<std::string, std::int64_t> income;
    Tally arena;
    Tally moneyTrees;
    /// Visits that left the team no stronger.
    int idleVisits = 0;

private:
    Chapter current_;
    int lossesInARow_ = 0;
    std::int64_t chapterBegan_ = 0;
    std::int64_t playingSince_ = 0;
    std::int64_t secondsPlayed_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Diary& diary);
