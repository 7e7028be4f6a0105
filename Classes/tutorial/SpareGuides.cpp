// Guides to the town and the modes, ready for the dispatcher but not started by it.
#include "data/UserData.h"
#include "framework/Counters.h"
#include "items/ItemNames.h"
#include "modes/TanSuo.h"
#include "town/Shop.h"
#include "tutorial/CityPoints.h"
#include "tutorial/XSYD.h"

using cast::DiaoChan, cast::Player;
using step::click, step::gift, step::left, step::right;

namespace {

constexpr int ArenaLevel = 10;

// The three stages of the shop's guide.
const StoredKey<bool> HasSighed{"无力叹息"};
// Set by the purchase step, this flag moves the shop's guide on from teachBuying to
// meetShopkeeper.
const StoredKey<bool> HasTriedBuying{"购买体验"};
const StoredKey<bool> HasMetShopkeeper{"商店赠礼"};

// createSpeaker draws the shopkeeper as a blackened figure borrowed from a hero, so the name
// before the line is what tells the player who speaks.
YDItem shopkeeperSays(const std::string& line) {
    return right(cast::Shopkeeper, "商店老板:\n" + line);
}

}  // namespace

void XSYD::Part1_JML(const std::string& sceneName, Node& screen) {
    baseID_ = 1000;
    if (sceneName != scene::MainCity) return;
    const auto handOver = [] { showMessage("收到【貂蝉的礼物】", 1.5f); };
    // Asks for the guide of this same screen again once the gift is dismissed. The scene name is
    // captured as a copy, because the parameter is a reference that may no longer be valid when
    // the step ends.
    const auto goOn = [this, sceneName, &screen] { initScene(sceneName, screen); };
    addItems({
        right(DiaoChan, "主公可算来啦！小女子貂蝉，从今往后，这乱世的路就由我陪你走。"),
        right(DiaoChan, "初次见面，备了一份薄礼，可不许嫌弃哦。").then(handOver),
        gift("初级召唤令,中级召唤令,高级召唤令,元宝*100").numbered(2).then(goOn),
    });
}

void XSYD::Part_STSYD(const std::string& sceneName, Node& screen) {
    baseID_ = 6000;
    if (sceneName == scene::MainCity) {
        addItems({
            left(DiaoChan, "除了征战副本，出城【探索】也能得到经验和道具呢。"),
            click(city::Exploration).thenOpen(scene::Exploration),
        });
    } else if (sceneName == scene::Exploration) {
        // The screen must be a TanSuo, or the cast throws before a step is queued. The last step
        // keeps the reference and starts the exploration on the tap.
        auto& wilds = dynamic_cast<TanSuo&>(screen);
        addItems({
            right(DiaoChan, "每次探索都是一场奇遇，山野之间到处藏着宝贝，就看主公的手气啦。"),
            click({755, 130}, "", {120, 35}).then([&wilds] { wilds.startTansuo(); }),
        });
    }
}

void XSYD::Part_CKRW(const std::string& sceneName, Node& /*screen*/) {
    baseID_ = 7000;
    if (sceneName == scene::MainCity) {
        addItems({left(DiaoChan, "这里有个任务列表"), click(city::Tasks).thenOpen(scene::Tasks)});
    } else if (sceneName == scene::Tasks) {
        addItem(left(DiaoChan, "每天把日常任务做完，可是稳赚不赔的好买卖。"));
    }
}

void XSYD::Part_SCGM(const std::string& sceneName, Node& screen) {
    baseID_ = 8000;
    if (sceneName == scene::MainCity) {
        // Once the talk has been heard, later visits to the city only point the way to the shop.
        if (HasSighed.get()) return addItem(click(city::Shop).thenOpen(scene::Shop));
        // The flag is set before initScene, which comes back to this method and would otherwise
        // queue the same talk again.
        const auto goOn = [this, sceneName, &screen] {
            HasSighed.set(true);
            initScene(sceneName, screen);
        };
        addItems({
            left(Player, "唉……"),
            right(DiaoChan, "主公好端端的，叹什么气呀？"),
            left(Player, "出去闯了一圈才知道，我这点本事根本不够看。我要变强！"),
            right(DiaoChan, "想变强还不容易？法子多着呢。"),
            right(DiaoChan, "城里就有一家【商店】，挑对了道具，事半功倍。").then(goOn),
        });
    } else if (sceneName == scene::Shop) {
        // The order of the tests is the order of the guide: buying first, then the shopkeeper.
        // With both flags set nothing is queued.
        if (!HasTriedBuying.get()) return teachBuying(sceneName, screen);
        if (!HasMetShopkeeper.get()) meetShopkeeper();
    }
}

void XSYD::teachBuying(const std::string& sceneName, Node& screen) {
    constexpr Size Banner{300, 80};
    auto& shop = dynamic_cast<Shop&>(screen);
    // The flag is set whatever comes of the purchase, and before initScene, so that the next pass
    // through Part_SCGM finds the buying done and goes on to the shopkeeper.
    const auto buy = [this, sceneName, &shop] {
        HasTriedBuying.set(true);
        shop.doBuy();
        initScene(sceneName, shop);
    };
    // The two VIP steps have no callback and only point things out. The last two act on the shop:
    // the item at index 6 is brought up first, because doBuy is given no item of its own.
    addItems({
        click({640, 455}, "VIP积分", Banner),
        right(DiaoChan, "攒够【VIP积分】就能提升VIP等级，每一级都有自己的特权。"),
        click({233, 471}, "VIP特权"),
        right(DiaoChan, "现在我们用元宝购买道具看看吧"),
        click({600, 170}, "", Banner).numbered(11).then([&shop] { shop.showWuPinIndex(6); }),
        click({630, 178}).numbered(12).then(buy),
    });
}

// The flag falls due with the last line, so a player who leaves earlier meets the shopkeeper again
// from the start. Skipping passes over the talk but stops at the gift, and doNext still runs the
// final callback.
void XSYD::meetShopkeeper() {
    addItems({
        shopkeeperSays("这位客官，请留步！"),
        shopkeeperSays("我看你骨骼清奇，与小店甚是有缘。这点小玩意儿，就送给你了。"),
        gift("2级红宝石,2级绿宝石,2级蓝宝石,2级黄宝石").numbered(2),
        left(Player, "这怎么好意思……那我就不客气了，多谢老板！"),
        shopkeeperSays("客气什么，往后常来照顾生意就好。"),
        left(Player, "一定，一定。"),
        shopkeeperSays("那客官慢慢挑，我先去后头算账了。"),
        left(Player, "好嘞，您忙。"),
        right(DiaoChan, "逛个商店都能白得宝石，主公的运气也太好了吧。"),
        left(Player, "哈哈，主角嘛，都是这个待遇。").then([] { HasMetShopkeeper.set(true); }),
    });
}

void XSYD::Part_JXMX(const std::string& sceneName, Node& /*screen*/) {
    baseID_ = 14000;
    if (sceneName != scene::MainCity) return;
    // A spoken line opens the next scene here, so a tap anywhere in the whole-screen tap area is
    // enough.
    addItem(right(DiaoChan, "好了整装待发，少侠请继续您的征程吧。").thenOpen(scene::Tasks));
}

void XSYD::Part_LTYD(const std::string& sceneName, Node& /*screen*/) {
    baseID_ = 15000;
    // At level 9 nothing is queued, at level 10 the guide appears, and then only in the city.
    if (getUserLevel() < ArenaLevel || sceneName != scene::MainCity) return;
    addItems({
        right(DiaoChan, "主公的本事长得真快！不过天外有天，这世上的高手可多着呢。"),
        right(DiaoChan, "去擂台看一看吧。"),
        click(city::Arena).thenOpen(scene::Arena),
    });
}

void XSYD::Part_SYDJ(const std::string& sceneName, Node& /*screen*/) {
    baseID_ = 16000;
    if (sceneName == scene::MainCity) {
        // The rice ball is added before the backpack opens, so that there is something to show for
        // the advice that follows.
        const auto packLunch = [] {
            addCountByKey(item::RiceBall, 1);
            GoToScene(scene::Backpack);
        };
        addItems({
            right(DiaoChan, "体力不够了，或是缺什么道具，先翻翻【背包】准没错。"),
            click(city::Backpack).numbered(1).then(packLunch),
        });
    } else if (sceneName == scene::Backpack) {
        // Neither click carries a callback, so the guide itself uses up no item.
        addItems({
            click({527, 430}),
            right(DiaoChan, "没有体力的时候可以使用【饭团】【烤肉】等物品补充体力哦"),
            click({283, 87}),
        });
    }
}
