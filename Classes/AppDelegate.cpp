#include "AppDelegate.h"

#include "SceneTable.h"
#include "engine/base/Files.h"
#include "engine/base/MainThread.h"
#include "engine/store/SettingsStore.h"
#include "framework/LocalLog.h"
#include "framework/Sound.h"
#include "framework/ToastLayer.h"

namespace {

/// Has no content; it only asks for the first real screen.
class FirstScene : public Scene {
    bool init() override {
        scheduleOnce("start", 0, [] { GoToScene(scene::Update); });
        return true;
    }
};

/// What the hot update has unpacked wins over what came with the game.
void extendSearchPaths() {
    const std::string& writable = engine::files::getWritablePath();
    std::vector<std::string> paths = engine::files::getSearchPaths();
    paths.insert(paths.begin(), {writable + "download", writable + "download/res"});
    paths.emplace_back("res");
    engine::files::setSearchPaths(std::move(paths));
}

void reportFailedSave(const std::string& /*reason*/) {
    engine::postToMainThread([] { showToast("存档写入失败，请检查磁盘空间"); });
}

/// Dated when it is found: at the start, the game clock still stands where the damaged save left it.
void logDamagedSave(const std::string& note) {
    LocalLog::getInstance()->writeLogNow("【存档损坏】" + note);
}

}  // namespace

engine::ViewAttributes AppDelegate::getViewAttributes() const {
    return {
        .title = "Tenzari", .frameSize = DesignSize, .depthBits = 24, .stencilBits = 8, .surround = "ui/paperBand.png"};
}

bool AppDelegate::launch() {
    Director& director = Director::get();
    director.setDesignSize(DesignSize);
    extendSearchPaths();
    engine::loadTheme();
    director.store().setWriteFailureHandler(reportFailedSave);
    director.store().setDamageHandler(logDamagedSave);

    connectFeatures();
    director.replaceScene(create<FirstScene>());
    checkSound();
    MusicOn.get() ? openMusic() : closeMusic();
    return true;
}

void AppDelegate::enterBackground() {
    Director::get().stopAnimation();
}

void AppDelegate::enterForeground() {
    Director::get().startAnimation();
}
