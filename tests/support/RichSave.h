// A player who is far into the game.
#pragma once

/// Raises the running game's player to level 45, near the end of the campaign, with every hero, equipment of every kind
/// and plenty of every item.
void makePlayerRich();
