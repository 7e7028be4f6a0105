// The three leaderboards, and the scores behind them.
#pragma once

namespace server {

struct Call;
class Database;

/// Stored by number.
enum class Board { Power = 0, Level = 1, Prestige = 2 };

int scoreOf(Database& database, int player, Board board);
/// A score is never negative.
void setScore(Database& database, int player, Board board, int value);
void addPrestige(Database& database, int player, int prestige);

void showRanking(Call& call, Board board);

}  // namespace server
