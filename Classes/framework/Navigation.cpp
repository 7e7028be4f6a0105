#include "framework/Navigation.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/AppHooks.h"
#include "framework/DongHuaTool.h"
#include "framework/Popup.h"
#include "framework/Sound.h"

namespace {

constexpr float SwitchDelay = 0.2f;

std::vector<SceneEntry> sceneTable;
/// Where the pending switch leads: one name for all, so the latest request wins.
std::string pendingScene;

/// Before the game proper there is no player to level up or to guide.
bool isPartOfTheGame(std::string_view name) {
    return name != scene::Update && name != scene::Login && name != scene::Story;
}

/// Builds and shows the screen; null when the name has none.
NodePtr openScreen(std::string_view name) {
    const auto entry =
        std::find_if(sceneTable.begin(), sceneTable.end(), [name](const SceneEntry& row) { return row.name == name; });
    if (entry == sceneTable.end()) return nullptr;
    if (entry->battleMode) ZDType.set(static_cast<int>(*entry->battleMode));
    NodePtr screen = entry->build();
    if (!screen) return nullptr;
    createSceneAnimate(name);

    if (entry->mode == SceneEntry::Mode::Overlay) {
        runningScene()->addChild(screen);
    } else {
        pauseMusic(false);
        Director::get().replaceScene(std::dynamic_pointer_cast<Scene>(screen));
        if (!entry->music.empty()) playMusic("sound/" + entry->music);
    }
    return screen;
}

/// Shows the transition, then makes the switch. It hangs on the scene that was running, and goes if that does.
class SceneChangeTool : public Layer {
public:
    void toScene(std::string_view name, ScreenCallback configure) {
        pendingScene = name;
        configure_ = std::move(configure);
        scheduleOnce("change", SwitchDelay, [this] { change(); });
    }

private:
    bool init() override {
        playClip(*addChild(loadLayout("SceneChange.csb")), "animation0", Playback::Loop);
        return true;
    }

    void change() {
        const std::string name = pendingScene;
        Director::get().setTimeScale(1);
        NowScene.set(name);
        if (const NodePtr screen = openScreen(name)) {
            if (isPartOfTheGame(name)) {
                UserData::getInstance()->judeLevel();
                appHooks().addTutorialOverlay(name, *screen);
            }
            if (configure_) configure_(*screen);
        } else {
            showMessage(format("[%s]暂未开放,敬请期待", name.c_str()), 1);
        }
        removeFromParent();
    }

    ScreenCallback configure_;
};

}  // namespace

void GoToScene(std::string_view name, ScreenCallback configure) {
    // A paused screen would hold the switch's timer for good, and whoever leaves a paused battle wants to go.
    Director::get().resume();
    runningScene()->addChild(create<SceneChangeTool>())->toScene(name, std::move(configure));
}

void setSceneTable(std::vector<SceneEntry> table) {
    sceneTable = std::move(table);
}

const std::vector<SceneEntry>& getSceneTable() {
    return sceneTable;
}
