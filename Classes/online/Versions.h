// The versions of the application and of the resources on this device.
#pragma once

#include <string>

#include "engine/net/ResourceUpdater.h"
#include "framework/StoredKey.h"

/// The application's version at the last start.
inline const StoredKey<std::string> AppVersion{"version"};
inline const StoredKey<std::string> ResourceVersion{std::string(engine::ResourceUpdater::VersionKey)};
/// One of the two has changed, and the player has not read the news yet.
inline const StoredKey<bool> WhatsNewDue{"isNeedShowItellyou", false};
