// What the hero screens tell one another.
#pragma once

#include <string>

#include "framework/StoredKey.h"

class Role2;

/// The ObjectID of the hero that they open on, and the type of equipment that is listed first.
inline const StoredKey<int> ChooseRoleId{"chooseRoleId"};
inline const StoredKey<std::string> ChooseEquipType{"chooseEquipType"};

/// That hero or, when the id is no longer anyone's, the first owned one. Null when the player has none.
Role2* chosenHero();
