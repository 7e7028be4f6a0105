// Changing what a hero wears. Each of these saves, and renews the power score of every hero concerned.
#pragma once

#include <array>

#include "items/ItemNames.h"

class Equip2;
class Role2;

/// The type of equipment that goes into each of a hero's slots.
inline constexpr std::array SlotTypes{itemtype::Weapon, itemtype::Clothes, itemtype::Headwear, itemtype::Shoes};

/// Takes the piece from whoever wears it. The player's level is not checked.
void putOn(Role2& hero, Equip2& piece);
void takeOff(Role2& hero, Equip2& piece);

/// Fills each slot with the strongest free piece that the player's level allows, if that beats the one worn.
void putOnBestPieces(Role2& hero);
