#include "desktop/Host.h"

#include <stdexcept>

#include "engine/app/JavaVm.h"
#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "framework/JavaJni.h"
#include "framework/Signing.h"
#include "jni/NativeEntry.h"
#include "server/GameServer.h"

namespace desktop {
namespace {

/// The game reads the address from the resource "url.txt". Here it changes from start to start, so the file is written
/// anew into a folder of its own on the search paths.
void publishServerAddress(const std::string& url) {
    const std::filesystem::path folder = engine::files::getWritablePath() + "host";
    if (!engine::files::write(folder / "url.txt", url)) throw std::runtime_error("cannot write to " + folder.string());
    std::vector<std::string> paths = engine::files::getSearchPaths();
    paths.push_back(folder);
    engine::files::setSearchPaths(std::move(paths));
}

/// The player has confirmed already, so the stand-in agrees to quit at once.
void standInForJava() {
    engine::java::registerStaticMethod("qox/tool/JavaJNI", "doJavaAction", "(I)V", [](int code) {
        if (code == JavaJni::Quit) Java_qox_tool_JavaJNI_doCAction(nullptr, nullptr, code);
    });
}

}  // namespace

Host::Host(const Installation& installation) : lock_(installation.dataDir) {
    const std::filesystem::path serverDir = installation.dataDir / "server";
    const std::string salt = installation.signSalt.empty() ? server::loadSignSalt(serverDir) : installation.signSalt;
    setSignSalt(salt);
    if (installation.serverUrl.empty()) {
        server_ = std::make_unique<server::GameServer>(server::Options{.dataDir = serverDir, .signSalt = salt});
    }

    engine::files::setFolders(installation.packagedDir, installation.dataDir);
    publishServerAddress(server_ ? server_->url() : installation.serverUrl);
    standInForJava();
    director_ = std::make_unique<engine::Director>();
    application_ = engine::createApplication();
}

Host::~Host() = default;

}  // namespace desktop
