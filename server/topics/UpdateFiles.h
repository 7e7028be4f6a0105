// The download side of resource updates.
#pragma once

#include <filesystem>

namespace httplib {
struct Response;
}

namespace server {

/// Serves "version.txt" from the folder. Without one, the version on offer is lower than any that is installed.
void serveVersionFile(const std::filesystem::path& folder, httplib::Response& response);

/// Serves "res.zip" from the folder.
void servePackage(const std::filesystem::path& folder, httplib::Response& response);

}  // namespace server
