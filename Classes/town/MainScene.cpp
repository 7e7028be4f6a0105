/*
 * Builds the city's screen, links its menu to the other scenes and runs the checks due on
 * entering. init works out the power, shows the player and fills menu_, then leaves check to the
 * scheduler. check updates VIP and level, refreshes the panel, and starts the tick that renews the
 * experience and sets one red dot at a time. The menu's names serve as keys of menu_, as scene
 * names for GoToScene and as the cases of deservesRedDot.
 */
#include "town/MainScene.h"

#include <algorithm>
#include <cstdint>

#include "data/Account.h"
#include "data/DailyReset.h"
#include "data/LineUp.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "engine/scene/RadialProgress.h"
#include "framework/AppHooks.h"
#include "framework/Counters.h"
#include "framework/HttpNode.h"
#include "framework/SaveBatch.h"
#include "items/GiveTool.h"
#include "items/ItemNames.h"
#include "town/CityGifts.h"
#include "town/MealPanel.h"
#include "town/RenWu.h"
#include "town/SevenDays.h"

namespace {

// The two entries of the menu that open no screen.
constexpr char FeastGift[] = "节日礼包";
constexpr char Collapse[] = "收缩";

constexpr char BottomRow[] = "ListView_1";
constexpr char LeftColumn[] = "ListView_1_0_0_0";
constexpr char RightColumn[] = "ListView_1_1";
constexpr char TopRow[] = "ListView_1_0";

// Button names repeat from list to list, as Button_1 does, so a button is identified only together
// with its list.
struct MenuEntry {
    const char* name;
    const char* list;
    const char* button;
};
constexpr MenuEntry MenuEntries[] = {
    {scene::HeroList, BottomRow, "Button_1"},
    {scene::Backpack, BottomRow, "Button_1_0"},
    {"宠物", BottomRow, "Button_1_0_0"},
    {scene::LineUp, BottomRow, "Button_1_0_1"},
    {scene::Blacksmith, BottomRow, "Button_1_1"},
    {"成就", BottomRow, "Button_1_0_3"},
    {scene::Rankings, BottomRow, "Button_1_1_0"},
    {scene::WorldBoss, BottomRow, "Button_1_1_0_0"},
    {scene::Shop, LeftColumn, "Button_1"},
    {scene::Tavern, LeftColumn, "Button_1_0"},
    {scene::Exploration, RightColumn, "Button_1"},
    {scene::Tower, RightColumn, "Button_1_0_3"},
    {scene::Chapters, RightColumn, "Button_1_0_4_0_0"},
    {scene::Arena, RightColumn, "Button_1_0_4_0"},
    {scene::SevenDays, TopRow, "Button_1_0_0"},
    {scene::SignIn, TopRow, "Button_1_0_1"},
    {scene::Events, TopRow, "Button_1_0_2"},
    {FeastGift, TopRow, "Button_1_0_4"},
    {scene::Tasks, TopRow, "Button_1_0_1_0"},
};

/// The version of the game that the save has last been through the city with.
const StoredKey<int> SavedVersionCode{"oldVersionCode", VersionCode};

// A button without such a node is left as it is.
void showRedDot(Node* button, bool shown) {
    if (Node* dot = seekNodeByName(button, "hongdian")) dot->setVisible(shown);
}

// An entry without a rule here gets false, which hides its dot.
bool deservesRedDot(const std::string& entry) {
    if (entry == scene::SignIn) return SignInsToday.get() == 0;
    if (entry == scene::Tasks) return RenWu::checkNew();
    if (entry == scene::Events) return VipGiftDue.get();
    if (entry == scene::SevenDays) return hasSevenDayGiftToClaim();
    if (entry == FeastGift) return isFeastGiftDue();
    return false;
}

/// The ring's two ends lie under the level's tag, so only this span of its turn shows experience.
int ringPercentage(int experience, int needed) {
    constexpr int Start = 13;
    constexpr std::int64_t Span = 79;
    // Experience 50 of 200 gives 13 + 50 * 79 / 200 = 13 + 19 = 32, and a full level gives 92.
    // Experience beyond the need is capped, and a need of 0 leaves the ring at its start.
    return needed > 0 ? Start + saturate(std::min(experience, needed) * Span / needed) : Start;
}

}  // namespace

bool MainScene::init() {
    CScene::init();
    // Must precede showPlayer, which prints the stored power.
    judeZDL();
    // The time scale belongs to the shared Director, so a speed set elsewhere would otherwise
    // carry over into the city.
    Director::get().setTimeScale(1);
    layout_ = addChild(loadLayout("MainScene/MainScene.csb"));
    playClip(*layout_, "animation0", Playback::Loop);
    showPlayer();

    // Must precede showOpenFeatures: looking up a missing name in menu_ would insert a null
    // button.
    findMenu();
    showOpenFeatures();
    for (const auto& [entry, button] : menu_) {
        // The feast gift's dot is right from the start. The others begin hidden and wait for their
        // turn in showNextRedDot.
        showRedDot(button, entry == FeastGift && isFeastGiftDue());
        onClick(button, [this, name = entry] { press(name); });
    }
    addChild(appHooks().createMailbox(*widget(layout_, "FileNode_2")));

    scheduleOnce("check", 0, [this] { check(); });
    return true;
}

void MainScene::showPlayer() {
    widget(layout_, "Node_1011")->addChild(create<Sprite>(headPicture(UserIcon.get())));
    onClick(layout_, "Button_67", [] { GoToScene(scene::Profile); });

    playerPanel_ = widget(layout_, "Button_67_0");
    setText(playerPanel_, "Text_1", UserName.get());
    setText(playerPanel_, "Text_1_0_1", getCountByKey(PlayerPower));

    experienceRing_ = layout_->addChild(create<engine::RadialProgress>("xiaoquanquan.png"), 1);
    experienceRing_->setColor({61, 226, 61});
    experienceRing_->setReverseDirection(true);
    experienceRing_->setPosition({32, 512});
    // The negative scale mirrors the ring as well as halving it.
    experienceRing_->setScale(-0.5f);
    // Needs both playerPanel_ and experienceRing_, so it comes last.
    judeExp();
}

void MainScene::findMenu() {
    for (const MenuEntry& entry : MenuEntries) {
        menu_[entry.name] = widget<Widget>(widget(layout_, entry.list), entry.button);
    }
    menu_[Collapse] = widget<Widget>(layout_, "Button_33");
    // Set after the last insertion, so that the pass starts at the first key of the finished map.
    nextRedDot_ = menu_.begin();
}

void MainScene::showOpenFeatures() {
    menu_[scene::WorldBoss]->setVisible(false);

    Widget* tower = menu_[scene::Tower];
    tower->setEnabled(true);
    setShown(tower, "Text_3", false);

    Widget* arena = menu_[scene::Arena];
    const bool isOpen = getUserLevel() >= ArenaLevel;
    arena->setEnabled(isOpen);
    setShown(arena, "Text_3_0", !isOpen);
    setShown(arena, "qiaogu", isOpen);
}

void MainScene::press(const std::string& entry) {
    // Once the pass has gone by this entry, its dot stays off until the city is built again.
    showRedDot(menu_[entry], false);
    if (entry == FeastGift) return claimFeastGift();
    if (entry == Collapse) return toggleMenus();
    // Set before the scene changes, so that the line-up screen finds the mode in place.
    if (entry == scene::LineUp) NowAttType.set(teammode::PresetsOnly);
    GoToScene(entry);
}

void MainScene::toggleMenus() {
    // The bottom row's scale decides for both lists, which keeps them in step. A press while they
    // are still shrinking finds a scale above 0 and collapses them again.
    const float scale = widget(layout_, BottomRow)->getScaleX() == 0 ? 1 : 0;
    for (const char* list : {BottomRow, RightColumn}) widget(layout_, list)->runAction(act::scaleTo(0.3f, scale));
}

void MainScene::check() {
    UserData::getInstance()->judeVip();
    UserData::getInstance()->judeLevel();
    // A level reached on the way here renews the heroes' power after the panel showed it.
    judeZDL();
    setText(playerPanel_, "Text_1_0_1", getCountByKey(PlayerPower));
    judeExp();
    checkNew();
    showEvent();
    checkVersion();
    refillChallengeTokens();
}

void MainScene::checkNew() {
    // The tick goes on after the red dots are done, because the experience still has to be kept
    // current.
    schedule("tick", 0.5f, [this] {
        judeExp();
        showNextRedDot();
    });
    const ServerRequest summary = ServerRequest("zv/saveUserInfoAction")
                                      .add("userId", getUserID())
                                      .add("userLevel", getUserLevel())
                                      .add("userExp", getCountByKey(item::Experience))
                                      .add("userBattleNum", getCountByKey(PlayerPower))
                                      .add("goldNum", getCountByKey(item::Silver))
                                      .add("zuanNum", getCountByKey(item::Ingots))
                                      .add("clientPrice", getCountByKey(item::VipPoints));
    // The reply is ignored, as nothing in the city depends on it.
    sendRequest(*this, summary, [](const ServerReply&) {});
}

void MainScene::showEvent() {
    showMealPanel(widget(layout_, "FileNode_1"));
}

void MainScene::checkVersion() {
    // The gifts given here and the new version number are saved as one. Saved apart, an
    // interruption between them could hand out the same gifts again on the next entry.
    const SaveBatch together;
    const int saved = SavedVersionCode.get();
    // The steps add up: a save at 200 with an account passes all three, one at 203 only the last.
    if (saved < 201 && getUserID() != NoAccount) showCompensation();
    if (saved < 202) GiveTool::showGive({{item::LevelPack, 1}});
    if (saved < 206) GiveTool::showGive({{item::ChallengeToken, getLeitaiMaxCount()}});
    SavedVersionCode.set(VersionCode);
}

void MainScene::showCompensation() {
    constexpr int AboveEverything = 2000;
    Node* notice = addChild(loadLayout("Version/VersionText_201.csb"), AboveEverything);
    onClick(notice, "Button_2231", [notice] {
        showMessage("系统补偿", 1);
        // The gift is read from the layout's own text, so changing that text changes what is
        // given. It has to be read before the notice is removed.
        GiveTool::showGive(GiveTool::getGivesByStrAndCount(widget<Text>(notice, "DoGetText")->getString()));
        notice->removeFromParent();
    });
}

void MainScene::judeExp() {
    experienceRing_->setPercentage(static_cast<float>(ringPercentage(getCountByKey(item::Experience), LevelExp.get())));
    setText(playerPanel_, "Text_1_0_0", getUserLevel());
    setText(playerPanel_, "Text_1_0_0_0", format("VIP%d", getUserVipLevel()));
}

void MainScene::judeZDL() {
    constexpr std::size_t HeroesCounted = 10;
    std::vector<Role2*> heroes = RoleTool::getInstance()->getHeloByType(herofilter::Power, herofilter::Descending);
    // The smaller of the two sizes matters: growing a list of three heroes to ten would add null
    // pointers, which the loop below would follow.
    heroes.resize(std::min(heroes.size(), HeroesCounted));
    int power = 0;
    // A sum too large for an int stays at the limit instead of overflowing.
    for (const Role2* hero : heroes) power = saturatingAdd(power, hero->getScore());
    setCountByKey(PlayerPower, power);
}

void MainScene::showNextRedDot() {
    if (nextRedDot_ == menu_.end()) return;
    // The iterator moves on at once, while entry and button still refer to the element it left.
    // The order is that of the map's keys, not of MenuEntries.
    const auto& [entry, button] = *nextRedDot_++;
    showRedDot(button, deservesRedDot(entry));
    // The button of the seven days stays visible until the pass reaches it.
    if (entry == scene::SevenDays && areSevenDaysOver()) button->setVisible(false);
}
