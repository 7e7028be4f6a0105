// Who the players are: login, and the summary that the main city uploads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct Call;
class Database;
class Rows;

/// What a player is called until they choose a name.
constexpr std::string_view DefaultName = "未命名";

/// No level above this is believed.
constexpr int MaxLevel = 999;

struct Player {
    int id = 0;
    std::string name{DefaultName};
    int icon = 0;
    /// In the arena.
    int wins = 0;
    int losses = 0;
};

/// From a row that begins with id, name, icon, wins and losses.
Player playerFrom(const Rows& row);

std::optional<Player> findPlayer(Database& database, int id);

/// The player whom the request's "userId" names. Refuses an unknown one.
Player caller(const Call& call);

void logIn(Call& call);
void saveSummary(Call& call);

}  // namespace server
