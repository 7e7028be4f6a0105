/*
 * Runs a scripted battle around one flag, isYDStop, which holds the fight while it is set. init
 * stores both line-ups and opens the first page; gameSatr, turnAdd and setMyHunCount then add talk
 * and lessons to the base's work through holdFor, which sets the flag and clears it once the last
 * step is dismissed. gameWin sets it a last time, to keep the closing page's button without effect
 * until its text has unrolled.
 */
#include "tutorial/XSYD_ZhanDou.h"

#include <algorithm>
#include <array>
#include <utility>

#include "battle/BattleSpeed.h"
#include "framework/Sound.h"
#include "tutorial/SceneDengChang.h"
#include "tutorial/XSYD.h"

namespace {

constexpr std::array<const char*, LineUpSize> Brothers{
    "关羽:8000,2000,500,500:1J青龙斩", "张飞:8000,2000,500,600", "刘备:8000,2000,500,400", "", "",
};
constexpr std::array<const char*, LineUpSize> Rebels{
    "黄巾军:5000,800,200,180", "黄巾军:5000,800,200,190", "黄巾军:3000,800,200,200",
    "黄巾军:3000,800,200,210", "黄巾军:3000,800,200,220",
};

/// The talk starts under the opening text.
constexpr int TalkLayer = 90;
/// With this much of the bar, the first souls come between the two other lessons.
constexpr int HeadStart = 3;
constexpr int SoulsForTheLesson = 9;

// What the lessons point at.
constexpr Vec2 SoulBar{500, 12};
constexpr Vec2 SoulOrbs{320, 30};
constexpr Vec2 FirstCardCost{285, 110};
constexpr Vec2 FirstCardCooldown{220, 110};

/// The story's layer with only its button and one of its two texts, which unrolls from the left.
NodePtr createStoryText(std::string_view textName, std::function<void(Node& layer)> onUnrolled) {
    constexpr float WidthPerFrame = 15;
    NodePtr layer = loadLayout("TextLayer.csb");
    layer->setTag(PopupLayer);
    for (const NodePtr& child : layer->getChildren()) {
        child->setVisible(child->getName() == textName || child->getName() == "Button_1");
    }

    Node* text = widget(layer, textName);
    const Size full = text->getContentSize();
    text->setContentSize({0, full.height});
    // The width grows by 15 a call, capped at the full one: a text 100 wide goes 15, 30 and so on
    // to 90, then 100, and onUnrolled runs in that seventh call.
    text->schedule("unroll", 0, [text, full, &page = *layer, onUnrolled = std::move(onUnrolled)] {
        text->setContentSize({std::min(text->getContentSize().width + WidthPerFrame, full.width), full.height});
        if (text->getContentSize().width < full.width) return;
        text->unschedule("unroll");
        onUnrolled(page);
    });
    return layer;
}

}  // namespace

bool XSYD_ZhanDou::init() {
    // Stored ahead of the base's init, so that whatever it reads of line-ups and speed is already
    // this battle's. Each slot is written, so no unit of an earlier line-up stays in one.
    for (int slot = 0; slot < LineUpSize; ++slot) {
        ownUnitKey(slot).set(Brothers[slot]);
        enemyUnitKey(slot).set(Rebels[slot]);
    }
    AddSpeed.set(3);
    if (!FBBattleScene::init()) return false;
    setBackground("FuBen/3.jpg");
    isYDStop = true;
    showOpeningText();
    return true;
}

void XSYD_ZhanDou::showOpeningText() {
    const auto enableButton = [](Node& page) { widget<Widget>(&page, "Button_1")->setEnabled(true); };
    openingText_ = addChild(createStoryText("Text_1", enableButton), PopupLayer);
    onClick(openingText_, "Button_1", [this] {
        openingText_->removeFromParent();
        // gameSatr takes null to mean that the page is closed. The callback is moved out before it
        // runs, so it cannot run twice.
        openingText_ = nullptr;
        if (const auto then = std::exchange(afterOpeningText_, {})) then();
    })->setEnabled(false);
}

void XSYD_ZhanDou::holdFor(std::vector<YDItem> steps, int layer) {
    isYDStop = true;
    XSYD* overlay = XSYD::addTo(*this, layer);
    // The last step's own callback runs first, while the fight is still held: the music starts, or
    // the skill is cast, before the flag is cleared.
    steps.back().fun = [this, overlay, lastWord = steps.back().fun] {
        if (lastWord) lastWord();
        isYDStop = false;
        overlay->removeFromParent();
    };
    overlay->addItems(std::move(steps));
    overlay->doNext();
}

void XSYD_ZhanDou::gameSatr() {
    BaseZDScene::gameSatr();
    my_.souls.hunProgress = HeadStart;

    const auto strikeUp = [] { playMusic("sound/zhandou.mp3"); };
    std::vector<YDItem> talk = step::fromTable("XSYD_zd0", strikeUp);
    if (!talk.empty()) return holdFor(std::move(talk), TalkLayer);
    // With no talk to hold it, the fight waits for the page, or it would start unseen and its lessons cover the page.
    const auto begin = [this, strikeUp] {
        strikeUp();
        isYDStop = false;
    };
    // An open page runs `begin` from its button. Once it is closed nothing else would, so the
    // fight is released here.
    if (openingText_) {
        afterOpeningText_ = begin;
    } else {
        begin();
    }
}

void XSYD_ZhanDou::turnAdd() {
    BaseZDScene::turnAdd();
    if (getTurnCount() == 1) {
        holdFor({step::look(SoulBar, "每一次出击和被攻击都会增加能量进度")});
    } else if (getTurnCount() == 4) {
        holdFor({
            step::narrate("当英雄释放技能之后会进入一定回合的冷却,在冷却状态下武将是无法释放技能的"),
            step::look(FirstCardCooldown, "冷却回合数"),
        });
    }
}

void XSYD_ZhanDou::setMyHunCount(int count) {
    // Zero or less passes through without using up the lesson. The first positive count starts it
    // and is replaced: 1 becomes 9.
    if (count <= 0 || isSkillYDOver_) return BaseZDScene::setMyHunCount(count);
    BaseZDScene::setMyHunCount(SoulsForTheLesson);
    const auto castSkill = [this] {
        // Set before the cast, so that counts set from here on reach the base unchanged instead of
        // starting the lesson again.
        isSkillYDOver_ = true;
        doRoleHelloSkill(getRole(Side::Own, 0));
    };
    holdFor({
        step::look(SoulOrbs, "已经获得足够能量槽，英雄们可以释放大技能了"),
        step::click(FirstCardCost, "右下角的数值是武将释放技能所需要消耗的能量点").then(castSkill),
    });
}

Node* XSYD_ZhanDou::gameWin(bool /*win*/) {
    AddSpeed.set(1);
    isYDStop = true;
    Node* layer = popIn(createStoryText("Text_1_0", [this](Node& /*page*/) { isYDStop = false; }));
    onClick(layer, "Button_1", [this] {
        if (!isYDStop) SceneDengChang::open(&SceneDengChang::part2);
    });
    return nullptr;
}
