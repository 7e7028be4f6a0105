// Opens every screen with a new save and a rich one, and presses each of its buttons, and those of the tabs and popups
// that they open. Every view that comes up is inspected and written to build/screens/all/.
#include <deque>
#include <set>

#include "battle/BaseZDScene.h"
#include "data/Registries.h"
#include "data/RoleTool.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Input.h"
#include "framework/Children.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "framework/Text.h"
#include "server/topics/BossRound.h"
#include "tests/game/Inspection.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

struct Stop {
    const char* name;
    const char* sceneName;
    /// The screens that need what this one stores, and so are reached only by its buttons.
    std::vector<std::string> leadsTo;
};

const Stop Tour[] = {
    {"login", scene::Login},
    {"city", scene::MainCity},
    {"profile", scene::Profile},
    {"tasks", scene::Tasks},
    {"sign_in", scene::SignIn},
    {"seven_days", scene::SevenDays},
    {"events", scene::Events},
    {"vip", scene::Vip},
    {"shop", scene::Shop},
    {"mystery_shop", scene::MysteryShop},
    {"backpack", scene::Backpack},
    {"supply_silver", scene::SupplySilver},
    {"supply_ingots", scene::SupplyIngots},
    {"supply_stamina", scene::SupplyStamina},
    {"tavern", scene::Tavern},
    {"line_up", scene::LineUp},
    {"hero_list", scene::HeroList},
    {"hero_equipment", scene::HeroEquipment},
    {"hero_development", scene::HeroDevelopment},
    {"hero_attributes", scene::HeroAttributes},
    {"blacksmith", scene::Blacksmith},
    {"decomposition", scene::HeroDecomposition},
    {"campaign", scene::Chapters, {scene::Stages, scene::StageDetail, scene::StageBattle, scene::MoneyTreeBattle}},
    {"tower", scene::Tower, {scene::TowerBattle}},
    {"exploration", scene::Exploration},
    {"exploration_battle", scene::ExplorationBattle},
    {"boss", scene::WorldBoss, {scene::WorldBossBattle}},
    {"arena", scene::Arena, {scene::ArenaBattle}},
    {"rankings", scene::Rankings},
    {"mail", scene::Mail},
    {"reports", scene::BattleReports},
};

constexpr int DeepestPopup = 3;

bool isBattle() {
    return dynamic_cast<BaseZDScene*>(runningScene()) != nullptr;
}

std::string withoutDigits(std::string text) {
    std::erase_if(text, [](char letter) { return letter >= '0' && letter <= '9'; });
    return text;
}

/// Tells the buttons of a view apart: tabs by their captions, while the rows of a list count as one.
std::string labelOf(const Widget& button) {
    const std::vector<Text*> texts = childrenOf<Text>(&button);
    const bool hasOneCaption = !texts.empty() && texts.front()->getString() == texts.back()->getString();
    return screen::describe(button) + " " +
           withoutDigits(hasOneCaption ? texts.front()->getString() : screen::captionOf(button));
}

using View = std::multiset<std::string>;

/// Two views are the same when they offer the same buttons and have the same tab chosen. Which of a numbered set of
/// pictures is chosen makes no difference.
View currentView() {
    std::set<std::string> labels;
    for (const Widget* button : offeredButtons()) {
        if (button->isBright()) labels.insert(labelOf(*button));
    }
    View view;
    for (const std::string& label : labels) view.insert(withoutDigits(label));
    return view;
}

class EveryScreenTest : public GameTest, public testing::WithParamInterface<Stop> {
protected:
    /// Returns the scene names that it has been through.
    std::set<std::string> explore(const std::string& saveName) {
        save_ = Director::get().store().toXml();
        std::set<std::string> visited;
        std::set<std::pair<std::string, View>> seen;
        std::set<std::string> tried;
        for (std::deque<Route> routes(1); !routes.empty(); routes.pop_front()) {
            const Route route = routes.front();
            if (!follow(route)) continue;
            const std::string here = NowScene.get();
            const bool isFurther = std::count(GetParam().leadsTo.begin(), GetParam().leadsTo.end(), here) > 0;
            if (here != GetParam().sceneName && !isFurther) continue;
            const bool isBackInTheCity = here != scene::MainCity && currentView() == city_;
            if (isBackInTheCity || !seen.emplace(here, currentView()).second) continue;

            const std::string picture = format("all/%s-%s-%02zu", GetParam().name, saveName.c_str(), seen.size());
            screenshot(picture);
            // The back key closes the top popup or leaves the screen, as the phone's would: on every view but the
            // title's, the city's and a battle's, whose controls come and go with the fight.
            const bool needsAWayBack = here != scene::Login && here != scene::MainCity && !isBattle();
            EXPECT_TRUE(!needsAWayBack || Director::get().input().backButton())
                << picture << ": the back key finds nothing";

            const int depth = visited.insert(here).second ? 0 : route.depth;
            for (const Widget* button : offeredButtons()) {
                if (depth == DeepestPopup || !tried.insert(here + labelOf(*button)).second) continue;
                routes.push_back({route.presses, depth + 1});
                routes.back().presses.push_back(labelOf(*button));
            }
            EXPECT_EQ(lastingBlemishes(), "") << picture << " after " << joinStrings(route.presses, ", ");
        }
        return visited;
    }

private:
    struct Route {
        std::vector<std::string> presses;
        int depth = 0;
    };

    /// What is only sliding in or out of the window does not count.
    std::string lastingBlemishes() {
        std::vector<std::string> blemishes = findBlemishes();
        wait(1.5f);
        const std::vector<std::string> later = findBlemishes();
        std::erase_if(blemishes,
                      [&](const std::string& line) { return !std::count(later.begin(), later.end(), line); });
        return joinStrings(blemishes, "\n");
    }

    /// From the same save each time. False when what the server remembers has taken a button away.
    bool follow(const Route& route) {
        Director::get().resume();
        Director::get().replaceScene(create<Scene>());
        Director::get().store().adoptXml(save_);
        dropOwnedInstances();
        engine::seedRandom(1);
        setClock(server::BossRound::at(StartTime).opens());
        open(scene::MainCity);
        runningScene()->removeChildByTag(PopupLayer);  // The day's challenge tokens.
        city_ = currentView();
        open(GetParam().sceneName);
        wait(1);
        return std::all_of(route.presses.begin(), route.presses.end(),
                           [this](const auto& label) { return press(label); });
    }

    bool press(const std::string& label) {
        for (Widget* button : offeredButtons()) {
            if (labelOf(*button) != label || !screen::isReachable(*button)) continue;
            setClickNum(10);
            tapAt(button->getWorldBounds().center());
            wait(2.5f);
            return true;
        }
        return false;
    }

    std::string save_;
    View city_;
};

TEST_P(EveryScreenTest, New) {
    doGetRole("黄盖", 2);  // Nobody leaves the opening story without him.
    EXPECT_THAT(explore("new"), testing::Contains(GetParam().sceneName));
}

TEST_P(EveryScreenTest, Rich) {
    makePlayerRich();
    EXPECT_THAT(explore("rich"), testing::IsSupersetOf(GetParam().leadsTo));
}

INSTANTIATE_TEST_SUITE_P(Tour, EveryScreenTest, testing::ValuesIn(Tour),
                         [](const auto& test) { return std::string(test.param.name); });

/// The title as a start that had to set a damaged save aside shows it: going on from the save before, or anew, in a
/// folder with a long name.
TEST_F(GameTest, TheTitleTellsOfASaveSetAside) {
    for (const bool isPreviousLost : {false, true}) {
        const std::string device =
            isPreviousLost ? "home/zhang.fei/.local/share/tenzari-backups/第二台电脑的存档" : "phone";
        // Two runs, each ending with a fold, leave a previous file.
        enterGame(device);
        enterGame(device);
        quit();
        const std::filesystem::path damaged = dataDir() / (isPreviousLost ? "settings.previous.xml" : "settings.xml");
        std::string bytes = engine::files::read(damaged.string()).value();
        bytes[bytes.size() / 2] ^= 0x10;
        engine::files::write(damaged, bytes);
        if (isPreviousLost) engine::files::write(dataDir() / "settings.xml", "");
        launchToLogin(device);
        ASSERT_TRUE(isShown("SaveNotice"));
        screenshot(isPreviousLost ? "all/login-save-set-aside-anew" : "all/login-save-set-aside-older");
        EXPECT_EQ(joinStrings(findBlemishes(), "\n"), "") << isPreviousLost;
    }
}

TEST_F(GameTest, TheTourLeavesOutOnlyWhatPassesByItself) {
    std::set<std::string> untoured;
    for (const SceneEntry& entry : getSceneTable()) untoured.insert(entry.name);
    for (const Stop& stop : Tour) {
        EXPECT_EQ(untoured.erase(stop.sceneName), 1u) << stop.sceneName;
        for (const std::string& further : stop.leadsTo) EXPECT_EQ(untoured.erase(further), 1u) << further;
    }
    EXPECT_THAT(untoured, testing::IsSubsetOf({scene::Update, scene::Story, scene::HeroListAlias}))
        << "a screen of Classes/SceneTable.cpp that the tour does not open: add a row for it to Tour above, or, if "
           "only "
           "another screen's buttons can reach it, name it in that stop's leadsTo";
}

}  // namespace
