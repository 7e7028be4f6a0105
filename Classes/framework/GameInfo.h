// The few facts that every subsystem asks for: the time, the account, the version and the named settings.
#pragma once

#include <string>
#include <string_view>

#include "framework/StoredKey.h"

/// The game clock: the server's Unix second as last heard, counted on by the running screen. -1 while it is unknown.
inline const StoredKey<int> ServerTimeSec{"serverTimeSec", 0};
/// The player's account on the server, which the first login makes.
inline constexpr int NoAccount = -1;
inline const StoredKey<int> UserId{"userId", NoAccount};

/// The game clock, or the device's while the server's is unknown.
int getContentTime();

/// The `createTime` of a signed request: the user id directly followed by the server second.
std::string getOrder();

/// The application's version, as a number and as a text.
inline constexpr int VersionCode = 218;
std::string getVesionStr();

/// A named constant of the table "WJ_GameSet"; 0 when it has none of that name.
int getGameSetByKey(std::string_view name);
