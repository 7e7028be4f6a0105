/*
 * Plays the opening story in two halves, each as a queue of spoken lines on an XSYD overlay above
 * a freshly loaded layout. A scene change comes first, and the half asked for is called on the new
 * screen. The first half runs a clip before its lines and gives way to the battle; in the second,
 * callbacks on single lines make the figures appear, turn and join. The last line hands over
 * through stored flags, which must be set before the city opens.
 */
#include "tutorial/SceneDengChang.h"

#include "data/HeroCards.h"
#include "data/Role2.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"
#include "tutorial/XSYD_ZhanDou.h"

using cast::DiaoChan, cast::HuangGai, cast::Player;
using step::left;

namespace {

constexpr char StoryLayout[] = "xsyd/Scene.csb";
constexpr float ManScale = 0.55f;

/// The story goes on without a figure that the catalogue lacks.
NodePtr createActor(const char* name) {
    // An empty node instead of null lets callers place and scale the result without a check.
    const auto* hero = findDaoju<Daoju_Role>(name);
    return hero ? createBodyByDaoju(hero) : create<Node>();
}

/// Stands a figure on the stage, facing right.
Node* placeActor(Node& stage, const char* name, Vec2 position, float scale) {
    Node* actor = stage.addChild(createActor(name));
    actor->setPosition(position);
    // The figures are drawn facing left, so a negative horizontal scale mirrors them.
    actor->setScale(-scale, scale);
    return actor;
}

// A replayed story finds the flag set and gives no second hero. That test comes before the overlay
// is hidden, since only the callback of doGetRole shows it again.
void grantHuangGai(XSYD* overlay) {
    if (tutorial::HasFirstHero.get()) return;
    overlay->setVisible(false);
    doGetRole(HuangGai, tutorial::GivenHeroLabel, true, [overlay] { overlay->setVisible(true); });
    tutorial::HasFirstHero.set(true);
}

void leaveForTheCity() {
    tutorial::RecruitGuideDue.set(true);
    tutorial::StoryDue.set(false);
    GoToScene(scene::MainCity);
}

}  // namespace

void SceneDengChang::open(void (SceneDengChang::*half)()) {
    // The half runs on the new screen, not on the caller's; if another kind of screen arrives,
    // nothing is played.
    GoToScene(scene::Story, [half](Node& screen) {
        if (auto* story = dynamic_cast<SceneDengChang*>(&screen)) (story->*half)();
    });
}

bool SceneDengChang::init() {
    startClickTick();
    return true;
}

void SceneDengChang::part1() {
    Node* layout = addChild(loadLayout(StoryLayout));
    widget(layout, "Node_2")->addChild(createActor(DiaoChan));

    XSYD* overlay = XSYD::addTo(*this, PopupLayer);
    overlay->setVisible(false);
    // The lines wait in the queue, out of sight, until the clip's end calls doNext, which also
    // shows the overlay.
    overlay->addItems(step::fromTable("XSYD_0", [] { Director::get().replaceScene(create<XSYD_ZhanDou>()); }));

    playClip(*layout, "zhenyan", Playback::Once, [layout, overlay] {
        setShown(layout, "FileNode_2", false);
        overlay->doNext();
        widget(layout, "Sprite_9")->runAction(act::scaleTo(0.1f, 1));
    });
}

void SceneDengChang::part2() {
    Node* layout = addChild(loadLayout(StoryLayout));
    setShown(layout, "FileNode_2", false);
    Node& stage = *widget(layout, "Stage");
    placeActor(stage, DiaoChan, {450, 350}, 0.5f);
    Node* player = placeActor(stage, Player, {600, 200}, ManScale);
    Node* veteran = placeActor(stage, HuangGai, {300, 200}, ManScale);
    veteran->setVisible(false);

    XSYD* overlay = XSYD::addTo(*this, PopupLayer);
    // The player stands at x = 600 and the veteran at 300, so a positive scale turns the player
    // left, towards him.
    const auto turnRound = [player, veteran] {
        veteran->setVisible(true);
        player->setScaleX(ManScale);
    };
    const auto join = [overlay] { grantHuangGai(overlay); };
    overlay->addItems({
        left(Player, "我：来晚了，居然被前面那三个黑红白组合抢先了，难道还不是展现我真正实力的时候吗？"),
        left(DiaoChan, "神秘女：那是乡村F3组合，实力很强的，你要不要赶上去跟他们组个团啊？"),
        left(Player, "我：加我一个组成F4吗？（一看我就是属于那种高富帅的类型，可以考虑看看）"),
        left(DiaoChan, "神秘女：后面好像还有一个人。").then(turnRound),
        left(HuangGai, "黄盖：这帮黄巾贼是阁下一个人打败的吗"),
        left(Player, "我：没错，是我一个人干的。（哈哈，现成的功劳不拿白不拿）"),
        left(HuangGai, "黄盖：英雄，你这一人干翻全场的技能有点骚气啊。我仰慕你，让我加入你的队伍吧。").then(join),
        left(DiaoChan, "神秘女：终于有人加入你的队伍了，但是一个人还是少了些。"),
        left(Player, "我：我这么强，一个人都可以打通关这游戏了。"),
        left(HuangGai, "黄盖：人多还是力量大，技多不压身啊，英雄，要不去酒馆再去多招募些人手呢？"),
        left(Player, "我：虽然贵为游戏主角，但还是需要一帮配角来衬托我的强大的，那就去看看吧。").then(leaveForTheCity),
    });
    // No clip starts this half, so the first line has to be brought on here.
    overlay->doNext();
}
