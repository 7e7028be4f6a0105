// What the application around the game puts into the store before the launch.
#pragma once

#include <string>

#include "framework/StoredKey.h"

inline const StoredKey<std::string> PackageName{"packgeName"};
/// The edition of the game, which goes with most requests about the account.
inline const StoredKey<std::string> ProductId{"productId", "0"};
/// Whether the device is an emulator (模拟器), and the client's (客户端) address.
inline const StoredKey<int> IsEmulator{"isMoniqi", 0};
inline const StoredKey<std::string> ClientAddress{"khd_ip", "0.0.0.0"};
