#include "desktop/Host.h"

#include <stdexcept>

#include "engine/app/JavaVm.h"
#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "framework/HostValues.h"
#include "framework/JavaJni.h"
#include "framework/Signing.h"
#include "jni/NativeEntry.h"
#include "server/GameServer.h"

namespace desktop {
namespace {

/// The game reads the addresses from resources. Here they change from start to start, so the files are written anew
/// into a folder of their own on the search paths.
void publishAddresses(const std::string& serverUrl, const std::string& downloadUrl) {
    const std::filesystem::path folder = engine::files::getWritablePath() + "host";
    if (!engine::files::write(folder / "url.txt", serverUrl) ||
        !engine::files::write(folder / "downloadUrl.txt", downloadUrl.empty() ? serverUrl : downloadUrl)) {
        throw std::runtime_error("cannot write to " + folder.string());
    }
    std::vector<std::string> paths = engine::files::getSearchPaths();
    paths.push_back(folder);
    engine::files::setSearchPaths(std::move(paths));
}

void standInForJava() {
    PackageName.set("tenzari.desktop");
    IsEmulator.set(0);
    ClientAddress.set("127.0.0.1");
    // The player has confirmed already, so the stand-in agrees to quit at once.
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
    publishAddresses(server_ ? server_->url() : installation.serverUrl, installation.downloadUrl);
    director_ = std::make_unique<engine::Director>();
    standInForJava();
    application_ = engine::createApplication();
}

Host::~Host() = default;

}  // namespace desktop
