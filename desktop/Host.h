// What a phone would provide around the game: folders, a server to talk to, and the application's Java part.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/FolderLock.h"
#include "engine/app/Application.h"

namespace engine {
class Director;
}
namespace server {
class GameServer;
}

namespace desktop {

struct Installation {
    /// The folder that holds "res".
    std::filesystem::path packagedDir;
    std::filesystem::path dataDir;
    /// Empty starts a server inside this process, with its database in the data folder.
    std::string serverUrl;
    /// Empty for TENZARI_SIGN_SALT, or else the data folder's own.
    std::string signSalt;
    /// Where resource updates come from. Empty for the game's server.
    std::string downloadUrl;
};

/// Stands everything up to the point where the application can be launched. Throws std::runtime_error.
class Host {
public:
    explicit Host(const Installation& installation);
    ~Host();

    engine::Application& getApplication() { return *application_; }

private:
    // In the order of their building; the game ends before its server does.
    FolderLock lock_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::Application> application_;
};

}  // namespace desktop
