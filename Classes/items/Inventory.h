// What the player owns: a count for each item of the catalogue. Currencies, stamina, experience and the level are items
// too, so all spending and granting goes through here.
//
// Heroes and equipment are owned as instances (RoleTool, Equip2Tool). Granting one makes an instance, and the item's
// count is only the mark of its save slots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GiveInfo.h"
#include "items/Daoju.h"
#include "items/DaojuTool.h"
#include "items/ItemNames.h"

int getDaojuCount(const Daoju* item);
int getDaojuCountByNmme(std::string_view name);

/// Sets a count outright, without totals or a line in the log.
void setDaojuCount(const Daoju* item, int count);
void setDaojuByName(std::string_view name, int count);

/// Grants so many, silently, and returns what was granted: for a random-draw item that is what it turned into. A
/// negative count takes, without any check. `GiveTool::showGive` grants and shows.
const Daoju* addDaoju(const Daoju* item, int count);
const Daoju* addDaojuByName(std::string_view name, int count);

/// How many of so many heroes or pieces a grant makes: no more than the save has room for, since the rest would be
/// gone on the next start. A reward string from outside may ask for billions. Other items are granted in full.
int copiesToGrant(const Daoju& item, int count);

/// Spends so many. When the player has too few it takes nothing, says so, offers to supply stamina, and returns false.
/// Heroes and equipment cannot be spent this way, nor can null.
bool deleteDaoju(const Daoju* item, int count);
bool deleteDaojuByName(std::string_view name, int count);

/// Whether the player has all of a cost. Lines that name the same item add up.
bool canPay(const std::vector<GiveInfo>& cost);
/// Whether the player has less of an item than the lines of a cost that name it add up to.
bool isShortOf(const std::vector<GiveInfo>& cost, std::string_view itemName);
/// Spends all of a cost. When something is short it takes nothing, says so as `deleteDaoju` does, and returns false.
bool payCost(const std::vector<GiveInfo>& cost);

/// How many of an item have ever been granted, and spent. Tasks read these as named counters.
StoredKey<int> totalGainedKey(const std::string& itemName);
StoredKey<int> totalSpentKey(const std::string& itemName);

/// Plain stored ints that involve no item. Adding returns the new value.
int getGameCount(const std::string& key);
void setGameCount(const std::string& key, int value);
int addGameCount(const std::string& key, int amount);
