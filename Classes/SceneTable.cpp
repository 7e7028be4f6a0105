/*
 * Builds the table that tells for each scene name how its screen is made and shown, and installs
 * it together with the hooks through which the core calls the features. The small builders make
 * one entry each, and withMusic and inMode take an entry, set one field and hand it on, so that
 * they nest in either order. Building the table creates no screen: an entry holds a closure that
 * makes one when it is called. AppDelegate::launch has to run connectFeatures before it starts the
 * first scene, whose first act is to go to a screen by name.
 */
#include "SceneTable.h"

#include "battle/BossZDScene.h"
#include "battle/FBBattleScene.h"
#include "battle/LTZDScene.h"
#include "battle/RC_YQS.h"
#include "battle/SLTZDScene.h"
#include "battle/Talk.h"
#include "battle/TanSuoBattleScene.h"
#include "forge/RoleFenJie.h"
#include "forge/TieJiangPuScene.h"
#include "framework/AppHooks.h"
#include "framework/DongHuaTool.h"
#include "framework/Ui.h"
#include "heroes/Duiwu.h"
#include "heroes/HeloEquip.h"
#include "heroes/HeloPan.h"
#include "heroes/HeloYangCheng.h"
#include "heroes/JiuGuanScene.h"
#include "heroes/RoleEquip.h"
#include "items/CangKu.h"
#include "items/ShowItem.h"
#include "modes/FBChoose.h"
#include "modes/GQChoose.h"
#include "modes/GQDesc.h"
#include "modes/ShijieBoosScene.h"
#include "modes/Shilian.h"
#include "modes/TanSuo.h"
#include "online/CreateUserInfo.h"
#include "online/LeiTaiChoose.h"
#include "online/LoginScene.h"
#include "online/RankScene.h"
#include "online/UpdateKey.h"
#include "online/UpdateLayer.h"
#include "online/YouJianScene.h"
#include "town/EveryDayGive.h"
#include "town/HuoDongCenter.h"
#include "town/LoginSong.h"
#include "town/MainScene.h"
#include "town/RenWu.h"
#include "town/ShenMiShop.h"
#include "town/Shop.h"
#include "town/TaskTool.h"
#include "town/VipScene.h"
#include "tutorial/SceneDengChang.h"
#include "tutorial/XSYD.h"

namespace {

/// A row that builds a `Screen` and lets `prepare` set it up.
template <typename Screen>
SceneEntry row(const char* name, SceneEntry::Mode mode, void (*prepare)(Screen&)) {
    // The closure keeps only `prepare`, a plain function pointer. A lambda given in the table must
    // therefore capture nothing.
    return {name, mode, [prepare] {
                const std::shared_ptr<Screen> screen = create<Screen>();
                // A null screen is handed back as it is, so `prepare` can count on a screen that
                // exists.
                if (screen && prepare) prepare(*screen);
                return screen;
            }};
}

// The constraint makes the compiler reject a class that is no Scene, since this entry takes the
// place of the running one.
template <std::derived_from<Scene> Screen>
SceneEntry fullScreen(const char* name, void (*prepare)(Screen&) = nullptr) {
    // `Screen` is deduced from the type of `prepare`, which works for a null pointer too.
    return row(name, SceneEntry::Mode::Replace, prepare);
}

// Has no constraint on `Screen`, unlike fullScreen.
template <typename Screen>
SceneEntry overlay(const char* name, void (*prepare)(Screen&) = nullptr) {
    return row(name, SceneEntry::Mode::Overlay, prepare);
}

constexpr char ItsOwnMusic[] = "";

SceneEntry withMusic(const char* music, SceneEntry entry) {
    entry.music = music;
    return entry;
}

// The table sets a mode on the screen where that mode is entered, such as Tower or Arena. The
// battle screens, such as TowerBattle, keep the default of their entry.
SceneEntry inMode(BattleMode mode, SceneEntry entry) {
    entry.battleMode = mode;
    return entry;
}

// Written out instead of using fullScreen, because clearSceneAnimate has to run before MainScene
// is created, and `prepare` would run only after.
SceneEntry mainCity() {
    return {scene::MainCity, SceneEntry::Mode::Replace, [] {
                clearSceneAnimate();
                return create<MainScene>();
            }};
}

// The screen that the player comes back to arrives as a plain Node. Only a TanSuo gets the result;
// on any other screen the cast gives null and nothing happens.
void resumeExplorationAfter(TanSuoBattleScene& battle) {
    battle.setOnReturn([](Node& screen, bool win) {
        if (auto* exploration = dynamic_cast<TanSuo*>(&screen)) exploration->battleIsWin(win);
    });
}

// The name is both the key of the row and the argument that picks the popup. The closure keeps the
// pointer and not the text, so the text must live as long as the table.
SceneEntry supplyPopup(const char* name) {
    return {name, SceneEntry::Mode::Overlay, [name] { return ShowItem::showItme(name); }};
}

/// Menus and tables also use "宠物", "任务公告", "后山", "野外场景", "野外副本场景", "野外战斗", "边境" and "边境战斗",
/// which have no screen.
std::vector<SceneEntry> sceneTable() {
    // One class can serve several names: HeloPan stands under two without a difference, while
    // YouJianScene is opened as it is for Mail and after initZhanBao for BattleReports.
    return {
        // The way in.
        overlay<UpdateLayer>(scene::Update),
        withMusic("denglu.mp3", fullScreen<LoginScene>(scene::Login)),
        fullScreen<SceneDengChang>(scene::Story),

        // The town.
        mainCity(),
        overlay<RenWu>(scene::Tasks),
        overlay<EveryDayGive>(scene::SignIn),
        overlay<LoginSong>(scene::SevenDays),
        overlay<HuoDongCenter>(scene::Events, [](HuoDongCenter& centre) { centre.initType(eventpage::Notice); }),
        overlay<VipScene>(scene::Vip),
        fullScreen<Shop>(scene::Shop, [](Shop& shop) { shop.initType("道具", {}); }),
        fullScreen<ShenMiShop>(scene::MysteryShop),

        // The backpack, and where to get more.
        fullScreen<CangKu>(scene::Backpack),
        supplyPopup(scene::SupplySilver),
        supplyPopup(scene::SupplyIngots),
        supplyPopup(scene::SupplyStamina),

        // Heroes.
        fullScreen<JiuGuanScene>(scene::Tavern),
        overlay<Duiwu>(scene::LineUp),
        fullScreen<HeloPan>(scene::HeroList),
        fullScreen<HeloPan>(scene::HeroListAlias),
        fullScreen<HeloEquip>(scene::HeroEquipment),
        fullScreen<HeloYangCheng>(scene::HeroDevelopment),
        fullScreen<RoleEquip>(scene::HeroAttributes),

        // The forge.
        fullScreen<TieJiangPuScene>(scene::Blacksmith),
        fullScreen<RoleFenJie>(scene::HeroDecomposition),

        // The campaign.
        inMode(BattleMode::Campaign, fullScreen<FBChoose>(scene::Chapters)),
        fullScreen<GQChoose>(scene::Stages),
        fullScreen<GQDesc>(scene::StageDetail),
        fullScreen<RC_YQS>(scene::MoneyTreeBattle, [](RC_YQS& battle) { battle.setOnReturn(FBChoose::openDailyPage); }),
        withMusic("zhandou.mp3", fullScreen<FBBattleScene>(scene::StageBattle)),

        // The other modes.
        withMusic(ItsOwnMusic, inMode(BattleMode::WorldBoss, fullScreen<ShijieBoosScene>(scene::WorldBoss))),
        fullScreen<BossZDScene>(scene::WorldBossBattle),
        withMusic("xuanzheshilianta.mp3", inMode(BattleMode::Tower, fullScreen<Shilian>(scene::Tower))),
        withMusic("zhandou.mp3", fullScreen<SLTZDScene>(scene::TowerBattle)),
        inMode(BattleMode::Exploration, fullScreen<TanSuo>(scene::Exploration)),
        withMusic("zhandou.mp3", fullScreen<TanSuoBattleScene>(scene::ExplorationBattle, resumeExplorationAfter)),

        // The player among others.
        overlay<CreateUserInfo>(scene::Profile),
        overlay<RankScene>(scene::Rankings),
        inMode(BattleMode::Arena, overlay<LeiTaiChoose>(scene::Arena)),
        withMusic("zhandou.mp3", fullScreen<LTZDScene>(scene::ArenaBattle)),
        fullScreen<YouJianScene>(scene::Mail),
        fullScreen<YouJianScene>(scene::BattleReports, [](YouJianScene& mailbox) { mailbox.initZhanBao(); }),
    };
}

}  // namespace

void connectFeatures() {
    setSceneTable(sceneTable());
    talkOverlayFactory() = XSYD::createTalk;

    AppHooks& hooks = appHooks();
    // Clears every hook first, so that one not set below is back at its default even if this runs
    // a second time.
    hooks = {};
    hooks.createMailbox = YouJianScene::create;
    hooks.addTutorialOverlay = [](const std::string& sceneName, Node& screen) {
        // The overlay becomes a child of the screen it explains, and so leaves the scene together
        // with it.
        screen.addChild(XSYD::createXSYD(sceneName, screen), XSYD::ScreenZOrder);
    };
    hooks.playOpeningStory = [] { SceneDengChang::open(&SceneDengChang::part1); };
    hooks.uploadSave = UpdateKey::autoUpLoad;
    // The lambda fixes the argument at true, because the hook is called without any.
    hooks.restartDailyTasks = [] { TaskTool::getInstance()->getDayTasks(true); };
}
