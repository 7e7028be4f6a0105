// The three leaderboards, and the scores behind them.
#pragma once

namespace server {

struct Call;
class Database;

/// Stored by number.
enum class Board { Power = 0, Level = 1, Prestige = 2 };

/// An account appears in the rankings and in others' lists once it has played: sent a summary, chosen a name or fielded
/// a team. Before, it may be one that a device made only to restore a save.
bool isListed(Database& database, int player);
void listPlayer(Database& database, int player);

int scoreOf(Database& database, int player, Board board);
/// A score is never negative.
void setScore(Database& database, int player, Board board, int value);
void addPrestige(Database& database, int player, int prestige);

void showRanking(Call& call, Board board);

}  // namespace server
