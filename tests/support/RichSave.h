// A player who is far into the game.
#pragma once

#include <filesystem>
#include <string_view>

/// Raises the running game's player to level 45, near the end of the campaign, with every hero, equipment of every kind
/// and plenty of every item.
void makePlayerRich();

/// Makes a new save of such a player in `dataDir`, a folder for `./play --data-dir`, with the real game and the server
/// that `./play` starts there: named `name`, and with the best pieces worn by the campaign's line-up.
void writeRichSave(const std::filesystem::path& dataDir, std::string_view name);
