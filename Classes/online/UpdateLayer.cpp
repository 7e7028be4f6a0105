/*
 * Leads from the start of the application to the login screen, with a resource update on the way
 * if there is one. The updater reports through onProgress, onSuccess and onError; success and
 * failure both join changeToGame, which a start without an update enters at once. From there a
 * timer calls startGame, which loads the game data and lets the splash fade into the login scene.
 */
#include "online/UpdateLayer.h"

#include <filesystem>

#include "data/Registries.h"
#include "data/UserData.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "framework/Counters.h"
#include "framework/GameInfo.h"
#include "framework/Navigation.h"
#include "framework/SaveBatch.h"
#include "items/ItemNames.h"
#include "online/Versions.h"

namespace {

using ErrorCode = engine::ResourceUpdater::ErrorCode;

constexpr int ConnectionTimeout = 3;
/// The splash fades in, stays and fades out for this long each.
constexpr float SplashStep = 1;

const StoredKey<int> LastUserId{"lastUserId", -1};

/// Empty when the installation names no download server.
std::string downloadUrl(std::string_view path) {
    // A missing file counts as an empty one. The path is appended only to a real base, since alone
    // it would be no usable address.
    std::string base = engine::files::read("downloadUrl.txt").value_or("");
    return base.empty() ? base : base.append(path);
}

void reloadResources() {
    // The cache goes first, so that the theme and the data after it are not served from what the
    // old files left behind.
    Director::get().purgeCachedData();
    engine::loadTheme();
    resetGameData();
}

/// What was downloaded for another application must not shadow the resources that came with this one.
void adoptApplicationVersion(const std::filesystem::path& downloads) {
    std::error_code ignored;
    // The count is 0 when the folder does not exist, so nothing is reloaded then. On an error
    // remove_all returns the largest value of its type, which also leads to a reload.
    if (std::filesystem::remove_all(downloads, ignored) > 0) reloadResources();
    const SaveBatch together;
    AppVersion.set(getVesionStr());
    WhatsNewDue.set(true);
    // An application version of 2.5 gives a resource version of 2.5.0, standing for the resources
    // that came with the application.
    ResourceVersion.set(getVesionStr() + ".0");
}

const char* describe(ErrorCode code) {
    switch (code) {
        case ErrorCode::CreateFile: return "UpdateLayer error : create file failure";
        case ErrorCode::Network: return "UpdateLayer error : no network";
        case ErrorCode::NoNewVersion: return "UpdateLayer error : no new version";
        case ErrorCode::Uncompress: return "UpdateLayer error : uncompress file error";
    }
    return "";
}

void leaveForLogin() {
    // The next level check then reads the player's row afresh, from a table that may have changed.
    setCountByKey(item::ExperienceNeeded, 0);
    GoToScene(scene::Login);
}

}  // namespace

bool UpdateLayer::init() {
    const std::filesystem::path downloads = engine::files::getWritablePath() + "download/";
    // Has to come before the folder is created and the updater is built: it deletes that folder
    // and rewrites the resource version in the store that the updater is given.
    if (AppVersion.get() != getVesionStr()) adoptApplicationVersion(downloads);
    std::error_code ignored;
    std::filesystem::create_directories(downloads, ignored);

    updater_.emplace(Director::get().http(), Director::get().store(), downloadUrl("/zv/res.zip"),
                     downloadUrl("/zv/version.txt"), downloads);
    updater_->setDelegate(this);
    updater_->setConnectionTimeout(ConnectionTimeout);
    if (updater_->checkUpdate()) {
        // The layout exists only if the check found an update. showProgress relies on it, while
        // startGame, which runs on both paths, tests it for null.
        layout_ = addChild(loadLayout("UpdateLayer.csb"));
        showProgress(100, "准备更新");
    } else {
        changeToGame();
    }
    return true;
}

void UpdateLayer::showProgress(int percent, std::string_view text) {
    widget<LoadingBar>(layout_, "LoadingBar_1")->setPercent(static_cast<float>(percent));
    setText(layout_, "Text_1", text);
}

void UpdateLayer::onProgress(int percent) {
    showProgress(percent, format("%d%%", percent));
}

void UpdateLayer::onSuccess() {
    WhatsNewDue.set(true);
    reloadResources();
    changeToGame();
}

void UpdateLayer::onError(ErrorCode code) {
    engine::logDebug("%s", describe(code));
    changeToGame();
}

void UpdateLayer::changeToGame() {
    splash_ = addChild(create<Sprite>("warning1.jpg"));
    splash_->setAnchorPoint({0, 0});
    // Starts out transparent, or the picture would be seen at full strength before the fade
    // begins.
    splash_->setOpacity(0);
    splash_->runAction(act::fadeIn(SplashStep));
    LastUserId.set(getUserID());
    // The delay equals the fade-in, so the loading starts when the splash is fully visible. One
    // second in, one second of rest and one second out make about three seconds, plus whatever the
    // loading takes.
    scheduleOnce("startGame", SplashStep, [this] { startGame(); });
}

void UpdateLayer::startGame() {
    loadGameData();
    ResourceVersion.set(updater_->getVersion());
    // The splash fades to the bare landscape, on which the login screen then appears.
    if (layout_) setShown(layout_, "Progress", false);
    splash_->runAction(act::sequence({act::delay(SplashStep), act::fadeOut(SplashStep), act::call(leaveForLogin)}));
}
