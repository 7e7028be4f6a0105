// Who the player is to the server and to other players. The account's id is in framework/GameInfo.h.
#pragma once

#include <string>

#include "engine/base/Format.h"
#include "framework/StoredKey.h"

/// What a player is called until they choose a name.
inline constexpr char Unnamed[] = "未命名";

inline const StoredKey<std::string> UserName{"userName", Unnamed};
/// The number of the head picture.
inline const StoredKey<int> UserIcon{"userIcon", 0};
/// How often the player has chosen a name. The first time is free.
inline const StoredKey<int> EditNameCount{"editNameCount", 0};

/// The named counter of the ten strongest heroes' power, which the main city keeps up to date.
inline constexpr char PlayerPower[] = "玩家战斗力";

inline std::string headPicture(int icon) {
    return engine::format("user/head%d.png", icon);
}
