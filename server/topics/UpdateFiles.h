// The download side of resource updates.
#pragma once

#include <filesystem>

#include "server/core/HttpServer.h"

namespace server {

/// "version.txt" from the folder. Without one, the version on offer is lower than any that is installed.
HttpReply versionFileReply(const std::filesystem::path& folder);

/// "res.zip" from the folder, or a 404.
HttpReply packageReply(const std::filesystem::path& folder);

}  // namespace server
