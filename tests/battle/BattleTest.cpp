// The turn loop, the units and the controls, on the real screen.
#include <set>

#include "battle/BattleSpeed.h"
#include "battle/FloatingText.h"
#include "battle/RoleHeadInfo.h"
#include "battle/RoleMoveHead.h"
#include "data/SkillTool.h"
#include "engine/anim/Armature.h"
#include "engine/app/AmbientPacer.h"
#include "engine/render/Canvas.h"
#include "framework/Children.h"
#include "framework/Counters.h"
#include "framework/Sound.h"
#include "framework/Ui.h"
#include "items/CIcon.h"
#include "items/Inventory.h"
#include "tests/battle/LineUps.h"
#include "tests/battle/WatchedBattle.h"
#include "tests/support/GameTest.h"

namespace {

using testing::AllOf, testing::ElementsAre, testing::Gt, testing::Lt;

/// Hits for 1023 on a defence of 400, and does not fall.
constexpr char Striker[] = "关羽:90000,1000,0,300:青龙斩";
/// Never moves.
constexpr char Dummy[] = "黄巾军:90000,0,400,-150";

// Stores two line-ups, starts a battle from them and gives the tests ways to reach units and wait
// for events. The units belong to the battle started last, so after another start they have to be
// fetched again through own() and enemy().
class BattleTest : public GameTest {
protected:
    void start(const LineUp& own, const LineUp& enemy) {
        storeLineUps(own, enemy);
        battle_ = WatchedBattle::start();
    }
    // The slot must be filled, since the pointer is followed unchecked. A test for an empty slot
    // asks getRole itself.
    BBRole& own(int slot = 0) { return *battle_->getRole(Side::Own, slot); }
    BBRole& enemy(int slot = 0) { return *battle_->getRole(Side::Enemy, slot); }
    int souls(Side side) { return battle_->getArmy(side).souls.hunCount; }

    // Counts turn ends from one, while getTurnCount stands at 0 when the first turn has ended.
    void waitForTurnEnds(int count) {
        waitUntil([=, this] { return battle_->getTurnCount() >= count - 1; }, 120, "the end of a turn");
    }
    void waitForStrike(const BBRole& unit) {
        waitUntil([&unit] { return unit.isStriking(); }, 30, "a strike");
    }
    void expectEnd(bool win) {
        waitUntil([this] { return !battle_->results.empty(); }, 120, "the end");
        // The further wait gives a second result time to arrive, and the match with a single value
        // would then fail.
        wait(5);
        EXPECT_THAT(battle_->results, ElementsAre(win));
    }
    // The defaults suit states that need no duration or clock, such as the hastening and the
    // cleansing below.
    static void afflict(BBRole& unit, const char* state, int value = 0, int turns = 0, const char* clock = "") {
        unit.beHurt({.value = value, .state = state, .stateType = clock, .stateTurn = turns});
    }

    WatchedBattle* battle_ = nullptr;
};

TEST_F(BattleTest, TheSidesStandAsTheirKeysSay) {
    // The empty keys leave slots 0 and 1 free. Of the three skills named, one of which does not
    // exist, the unit ends up with 青龙斩, and the closing 1 makes it a strategist.
    start({"", "", "关羽-2:100,1,1,1:0J乱刀,无此技,2J青龙斩:1"}, {"", "", "元宝:50,1,1,1"});
    EXPECT_EQ(battle_->getRole(Side::Own, 0), nullptr);
    EXPECT_EQ(own(2).getHeloSkill(), SkillTool::getInstance()->getSkill("青龙斩"));
    EXPECT_TRUE(own(2).getIsJunShi());
    EXPECT_EQ(enemy(2).getRoleName(), "郭嘉") << "a name that is no hero's";
    // The sides mirror each other: the two x positions add up to 1048, so a unit at 300 faces one
    // at 748.
    EXPECT_EQ(enemy(2).getPosition(), Vec2(1048 - own(2).getPositionX(), own(2).getPositionY()));

    // Seven heroes are owned, so two have to stay behind, and 吕布 with the highest number must come
    // first.
    for (const char* hero : {"0J黄盖", "4J吕布", "0J刘备", "3J张飞", "2J曹操", "2J孙权", "2J周瑜"})
        addDaojuByName(hero, 1);
    start({}, {Dummy});
    EXPECT_EQ(battle_->getArmy(Side::Own).liveRoles.size(), 5u) << "without keys, the strongest five fight";
    EXPECT_EQ(own(0).getRoleName(), "吕布");
}

TEST_F(BattleTest, TheFurthestMarkerActsAndTheEnemyWinsATie) {
    // Current speeds 500, 200 and 200: a marker takes 45 frames, or 111.
    start({"关羽:90000,1,0,50", "张飞:90000,1,0,350"}, {"黄巾军:90000,1,0,50"});
    waitForTurnEnds(1);
    EXPECT_EQ(textOf("AtlasLabel_1"), "0");
    waitForTurnEnds(5);
    // 张飞 arrives after 45 and 90 frames of movement, the two slower units together at 111, and 张飞
    // again at 135. The tie at 111 goes to 黄巾军.
    EXPECT_THAT(battle_->turns, ElementsAre("张飞", "张飞", "黄巾军", "关羽", "张飞"));
    // Of the bar's 8 segments, the own side has earned 2 + 2 + 1 + 2 + 2, and the enemy 1 + 1 + 2 + 1 + 1.
    EXPECT_EQ(souls(Side::Own), 3);
    // Its 6 segments fall short of the 8 that make a soul.
    EXPECT_EQ(souls(Side::Enemy), 0);
}

TEST_F(BattleTest, ASkillInterruptsAnAttackWhichThenStartsOver) {
    start({Striker}, {Dummy});
    waitForStrike(own());
    // Twelve is more than the pool holds, as the check below counts down from 10.
    battle_->setMyHunCount(12);
    ASSERT_TRUE(battle_->doRoleHelloSkill(&own()));
    EXPECT_FALSE(battle_->doRoleHelloSkill(&own())) << "one skill at a time";
    EXPECT_EQ(souls(Side::Own), 10 - own().getSP());
    wait(1.4f);
    // The blow that was under way would have landed by now, so untouched HP shows that it was
    // broken off.
    EXPECT_EQ(enemy().getAddHP(), 0);

    waitForTurnEnds(1);
    // The skill lands first, and then the whole attack. With a skill of 150 percent this would be
    // 1534 + 1023 = 2557, as the division drops the half.
    EXPECT_EQ(-enemy().getAddHP(), 1023 * own().getHeloSkill()->getHurtNum() / 100 + 1023);
    // A skill is no turn of its own: the interrupted attack is the only one recorded.
    EXPECT_EQ(battle_->turns.size(), 1u);
    wait(0.3f);
    EXPECT_EQ(textOf("ListView_10/Text_12"), std::to_string(own().getCD() - 1));
    EXPECT_FALSE(own().getInfoHead()->getCouldPlaySkill());
    EXPECT_NEAR(own().getPositionX(), own().getHome().targetPos.x, 0.01);
}

TEST_F(BattleTest, ASkillFindsAnAttackerWhereItInterruptedHim) {
    start({"关羽:90000,1000,0,-150:青龙斩"}, {"黄巾军:90000,1,0,300"});
    waitForStrike(enemy());
    // The enemy is already away from its place when it strikes, so the distance between the two
    // homes is the upper bound for the gap below.
    const float gapAtHome = enemy().getHome().targetPos.x - own().getHome().targetPos.x;
    ASSERT_TRUE(battle_->doRoleHelloSkill(&own()));
    waitForStrike(own());
    // A smaller gap than between the homes shows that the blow was aimed at where the enemy stood,
    // and more than 30 that the two do not stand inside each other.
    EXPECT_THAT(enemy().getPositionX() - own().getPositionX(), AllOf(Gt(30), Lt(gapAtHome)));
}

TEST_F(BattleTest, AUnitThatFallsWhileItsCardIsHeldLeavesNoPanelBehind) {
    start({Striker}, {Dummy, Dummy});
    wait(1.3f);
    hold(enemy().getInfoHead()->getIcon()->getClickBtn());
    ASSERT_TRUE(shows("攻击:"));
    // This takes all the HP that a Dummy has, while the touch is still down. The second Dummy
    // keeps the fight from being decided.
    enemy().beHurt({.value = 90000, .attDouble = 1});
    wait(4);
    release();
    EXPECT_FALSE(shows("攻击:"));
}

TEST_F(BattleTest, ASwitchShowsItsSettingEvenAfterADoubleTap) {
    start({Striker}, {Dummy});
    tap("extNode/Button_1");
    const CheckBox* music = find<CheckBox>("CheckBox_1");
    for (int i = 0; i < 2; ++i) tapAt(music->getWorldBounds().center());
    // Whether the second tap counts is left open. The box only has to agree with the stored
    // setting.
    EXPECT_EQ(music->isSelected(), MusicOn.get());
}

TEST_F(BattleTest, StrategistsOpenForFreeTheFasterFirstAndZhangJiaoBringsSouls) {
    start({"关羽:90000,1000,0,10:青龙斩:1", "张角:90000,1,0,-150"}, {"黄巾军:90000,500,0,20:乱刀:1"});
    waitForStrike(enemy());
    // The enemy, with 20 against 10, opens first, so nothing can have hit it yet.
    EXPECT_EQ(enemy().getAddHP(), 0);
    waitForStrike(own());
    // Opening skills are not recorded as turns, and the cooldown of 0 below shows that they do not
    // use up the skill either.
    EXPECT_TRUE(battle_->turns.empty());
    EXPECT_EQ(souls(Side::Own), 2);
    EXPECT_EQ(own().getNowCD(true), 0);
}

TEST_F(BattleTest, PacketsTakeEffectOneAFrame) {
    start({Striker}, {"黄巾军:1000,0,0,0"});
    struct Case {
        HurtStrut packet;
        int hpAfter;
        const char* shown;
    };
    // The cases build on one another: 1000 - 2 * 120 = 760, the miss changes nothing, 760 - 60 =
    // 700 and 700 + 80 = 780. The last heal would reach 1280 and stops at the full 1000.
    const std::vector<Case> cases{
        {{.value = 120, .attDouble = 2}, 760, "240"},
        {{.value = 77}, 760, ""},  // A miss.
        {{.value = 60, .state = "伤害溢出"}, 700, "伤害溢出"},
        {{.value = -80}, 780, ":80"},
        {{.value = 500, .state = hurtstate::Heal}, 1000, ":500"},
    };
    // All packets are handed over before the first frame, so the loop below fails if two of them
    // take effect in one step.
    for (const Case& c : cases) enemy().beHurt(c.packet);
    for (const Case& c : cases) {
        step();
        EXPECT_EQ(enemy().getNowHP(true), c.hpAfter);
        EXPECT_TRUE(shows(c.shown)) << c.shown;
    }

    // Each of the three would kill, yet the defeat, the victory and the result may be counted only
    // once.
    for (int i = 0; i < 3; ++i) enemy().beHurt({.value = 1000, .attDouble = 1});
    expectEnd(true);
    EXPECT_EQ(getCountByKey("击败"), 1);
    EXPECT_EQ(getCountByKey("战斗胜利"), 1);
    EXPECT_FALSE(isShown("ListView_10_0/Panel_2"));
}

TEST_F(BattleTest, ABodyReportsEachStepOfWhatItPlays) {
    start({Dummy}, {Dummy});
    battle_->isYDStop = true;
    std::vector<RoleEvent> events;
    own().setRoleCallBack([&events](BBRole&, RoleEvent event) {
        // Projectiles and impacts are left out, so that the expected list holds just the steps of
        // the body itself.
        if (event != RoleEvent::ShowProjectile && event != RoleEvent::ShowImpact) events.push_back(event);
    });
    using enum RoleEvent;
    for (const RoleAnimation animation : {RoleAnimation::Jump, RoleAnimation::Attack, RoleAnimation::Flinch}) {
        own().playAnimateCallBack(animation);
        wait(2);
    }
    own().doDie();
    // A dying body must ignore this: the expected events have no second jump after the death
    // began.
    own().playAnimateCallBack(RoleAnimation::Jump);
    wait(3);
    EXPECT_THAT(events, ElementsAre(JumpBegan, JumpEnded, StrikeBegan, DealDamage, StrikeEnded, FlinchEnded, DeathBegan,
                                    DeathEnded));
}

TEST_F(BattleTest, ASealedUnitLosesOneTurnAndAHastenedOneGetsAhead) {
    start({Striker, "张飞:90000,1000,0,250"}, {Dummy});
    wait(0.5f);
    afflict(own(0), "封印", 0, 1, buffclock::Actions);
    afflict(own(1), buffname::Hasten, 20);
    EXPECT_FLOAT_EQ(own(1).getMoveHead()->getPositionX(), 111);
    // Immunity that comes after the seal does not lift it. 关羽 still has his turn but spends it
    // without a blow, so two turns bring 1023 and four bring three times that.
    afflict(own(0), buffname::Immunity);
    waitForTurnEnds(2);
    EXPECT_THAT(battle_->turns, ElementsAre("张飞", "关羽"));
    EXPECT_EQ(enemy().getAddHP(), -1023);
    waitForTurnEnds(4);
    EXPECT_EQ(enemy().getAddHP(), -3 * 1023);
}

TEST_F(BattleTest, TurnsPassWhileEveryoneIsStunned) {
    start({Striker}, {"黄巾军:3000,1,400,0"});
    afflict(own(), "晕眩", 0, 6, buffclock::Turns);
    afflict(enemy(), "睡眠", 0, 6, buffclock::Turns);
    // Both sides are held for 6 turns, so the turn count has to go on rising without anybody
    // acting. Only one action has been recorded by the seventh end.
    waitForTurnEnds(7);
    EXPECT_EQ(battle_->turns.size(), 1u);
    expectEnd(true);
}

TEST_F(BattleTest, AnActorThatIsHurtGoesOnAndOneThatDiesGivesWay) {
    // From stepping up, through the wind-up, to after the blow; in an attack, and in a cut-in and its skill.
    for (const bool casts : {false, true}) {
        for (const int frames : {1, 12, 40, 92, 100, 150}) {
            for (const int damage : {1, 90000}) {
                SCOPED_TRACE(format("casts %d, frame %d, damage %d", casts, frames, damage));
                start({Striker, "张飞:90000,1000,0,0"}, {"黄巾军:7000,0,400,-150"});
                // The frames below are counted from the first recorded turn, which belongs to 关羽
                // as the fastest.
                waitUntil([this] { return !battle_->turns.empty(); });
                if (casts) battle_->doRoleHelloSkill(&own());
                step(frames);
                // A damage of 1 leaves the actor standing and 90000 fells him. Then 张飞 has to win
                // alone, which takes 7 blows, as 6 * 1023 = 6138 is less than 7000.
                own().beHurt({.value = damage, .attDouble = 1});
                expectEnd(true);
            }
        }
    }
}

TEST_F(BattleTest, PoisonCanDecideTheFightAndAMutualWipeOutIsLost) {
    start({Striker}, {Dummy});
    // The win shows that 100 means percent here: 100 points, even with a blow of 1023, would
    // hardly dent 90000 HP.
    afflict(enemy(), "中毒", 100, 1, buffclock::Turns);
    expectEnd(true);
    EXPECT_EQ(battle_->turns.size(), 1u);

    start({"关羽:1,1000,0,0:火烧洛阳:1"}, {"黄巾军:1,0,0,0"});
    expectEnd(false);
    // With nobody on either side the fight ends at once in the same way, as a defeat.
    start({}, {});
    expectEnd(false);
}

TEST_F(BattleTest, ALinkSharesBlowsUntilItRunsOut) {
    start({Striker}, {"蔡瑁:90000,0,400,-150:铁索连舟:1", Dummy, Dummy});
    waitForTurnEnds(1);
    // The caster must not cast again by itself, or a renewed link would hide the end of the first.
    enemy().setIsAuto(false);
    waitForTurnEnds(2);
    // The blow of 1023 is split evenly among the three linked units, 1023 / 3 = 341.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(enemy(slot).getAddHP(), -341);
    screenshot("battle/link");

    // The link still stands at the end of its last counted turn and is gone one turn later, so
    // both sides of the boundary are checked.
    waitForTurnEnds(enemy().getHeloSkill()->getStateTurn());
    EXPECT_EQ(battle_->getArmy(Side::Enemy).teamBuffs.size(), 1u);
    EXPECT_EQ(find("Panel_Down")->getChildrenCount(), 1);
    waitForTurnEnds(enemy().getHeloSkill()->getStateTurn() + 1);
    EXPECT_TRUE(battle_->getArmy(Side::Enemy).teamBuffs.empty());
    // The icon outlasts the buff for a moment, so the panel is looked at only after a wait.
    wait(2);
    EXPECT_EQ(find("Panel_Down")->getChildrenCount(), 0);
}

TEST_F(BattleTest, AProjectileForTheOwnSideStartsAheadOfItsCaster) {
    start({"刘备:90000,1000,0,300:仁德济世:1"}, {Dummy});
    const auto projectiles = [this] { return childrenOf<engine::Armature>(battle_); };
    waitUntil([&] { return !projectiles().empty(); }, 10, "a projectile");
    // Half the caster's width and 120 more: a caster at 200 that is 100 wide would send it off
    // from 370.
    EXPECT_FLOAT_EQ(projectiles().front()->getPositionX(),
                    own().getPositionX() + own().getContentSize().width / 2 + 120);
}

TEST_F(BattleTest, BuffEffectsShowUntilTheirBuffsAreCleansed) {
    storeFiveAgainstFive();
    battle_ = WatchedBattle::start();
    battle_->isYDStop = true;
    const std::array states{"晕眩", "睡眠", "封印", "灼烧", "中毒", "出血", "回春", "加攻", "减防", "减速"};
    for (int i = 0; i < 10; ++i) {
        // The first five states go to the own side and the rest to the enemy, so 加攻, the eighth,
        // lands on enemy(2), whose card is held further down.
        BBRole& unit = i < 5 ? own(i) : enemy(i - 5);
        afflict(unit, states[i], 0, 9);
        unit.turnEnd();
    }
    wait(8);
    screenshot("battle/buffs");
    const auto effectsOn = [](BBRole& unit) { return widget(unit.getBody(), "upLayer")->getChildrenCount(); };
    EXPECT_EQ(effectsOn(own(0)), 1);
    // The stun brings the speed to 0, and the cleansing below must bring back the full 300.
    EXPECT_EQ(own(0).getNowSD(true), 0);
    afflict(own(0), "清除减益");
    own(0).turnEnd();
    EXPECT_EQ(effectsOn(own(0)), 0);
    EXPECT_EQ(own(0).getNowSD(true), 300);

    hold(enemy(2).getInfoHead()->getIcon()->getClickBtn());
    screenshot("battle/detail");
    EXPECT_TRUE(shows("攻击:  912/900"));
    release();
    EXPECT_FALSE(shows("攻击:"));

    // This is the unit with 灼烧, the fourth of the states.
    own(3).doDie();
    own(3).turnEnd();
    EXPECT_EQ(effectsOn(own(3)), 1) << "the dead burn on while they fall";
}

/// The numbers of a blow are drawn over everything, a cut-in too, and last about a second: an automatic skill that
/// follows at once would open its cut-in under them. So the cut-in lies lower than any unit's numbers ever come, with
/// whichever side casts and wherever the struck stand.
TEST_F(BattleTest, TheNumbersOfABlowStayClearOfTheCutInOfTheNextSkill) {
    const std::string still = "黄月英:90000,0,400,-150:木牛流马";
    start(LineUp(LineUpSize, still), LineUp(LineUpSize, still));
    wait(2);
    for (const Side caster : {Side::Own, Side::Enemy}) {
        // The condition itself tries to cast, again and again until it succeeds, so the wait ends
        // with the skill just begun.
        waitUntil([&] { return battle_->doRoleHelloSkill(battle_->getRole(caster, 2)); }, 10, "a cast");
        wait(0.2f);
        // Taken after the cast, so that the cut-in counts among the old children and only the
        // numbers are new.
        std::set<Node*> before;
        for (const NodePtr& child : battle_->getChildren()) before.insert(child.get());
        for (const Side side : {Side::Own, Side::Enemy}) {
            for (int slot = 0; slot < LineUpSize; ++slot) {
                const BBRole& unit = *battle_->getRole(side, slot);
                floating::showDamage(unit, 8'888'888, true, 1);
                floating::showMiss(unit, 1);
                floating::showHeal(unit, 88'888);
            }
        }
        wait(0.3f);
        Node* cutIn = find(caster == Side::Own ? "Panel_1" : "Panel_1_0")->getChildren().front().get();
        const Rect banner = widget(cutIn, "Screen")->getChildren().front()->getWorldBounds();
        const Rect title = widget(cutIn, "lsxx_1")->getWorldBounds();
        int numbers = 0;
        for (const NodePtr& child : battle_->getChildren()) {
            if (before.contains(child.get())) continue;
            ++numbers;
            for (const Rect& part : {banner, title})
                EXPECT_TRUE(child->getWorldBounds().intersection(part).isEmpty()) << child->getWorldBounds().top();
        }
        // One node each for the damage, the miss and the heal of every unit on both sides. Without
        // this count the loop would also pass if it found no numbers at all.
        EXPECT_EQ(numbers, 3 * 2 * LineUpSize);
        screenshot(format("battle/cutin-under-numbers-%d", static_cast<int>(caster)));
    }
}

/// Attackers in quick succession, or a blow and a heal together, would lay their numbers one over the other.
TEST_F(BattleTest, NumbersOfBlowsThatFollowCloselyStandApart) {
    start({Striker}, {Dummy, Dummy});
    wait(1);
    std::set<Node*> before;
    for (const NodePtr& child : battle_->getChildren()) before.insert(child.get());
    // The blows come 6 frames apart, while the earlier numbers are still on the screen, and the
    // last is a double hit, which adds a mark of its own.
    for (int blow = 0; blow < 4; ++blow) {
        enemy().beHurt({.value = 5824, .attDouble = blow == 3 ? 2 : 1});
        step(6);
    }
    enemy().addHP(5824);
    wait(0.3f);

    std::vector<Rect> numbers;
    for (const NodePtr& child : battle_->getChildren()) {
        if (!before.contains(child.get())) numbers.push_back(child->getWorldBounds());
    }
    ASSERT_EQ(numbers.size(), 6u) << "four numbers, the mark of the double hit and the heal";
    EXPECT_EQ(numbers.front().center(), enemy().convertToWorldSpace({0, 128})) << "the first stands in its own place";
    for (std::size_t one = 0; one < numbers.size(); ++one) {
        for (std::size_t other = one + 1; other < numbers.size(); ++other) {
            // In order of appearance, 0 to 3 are the numbers, 4 is the mark and 5 the heal.
            if (one == 3 && other == 4) continue;  // The mark of the double hit lies against its number.
            EXPECT_TRUE(numbers[one].intersection(numbers[other]).isEmpty()) << one << " and " << other;
        }
    }
    screenshot("battle/numbers-apart");
}

TEST_F(BattleTest, TheControlsPauseSpeedUpAndSilence) {
    start({Striker}, {Dummy});
    wait(1.5f);
    tap("extNode/Button_1_0");
    EXPECT_EQ(textOf("AtlasLabel_1_0AtlasLabel_1_0"), "2");
    EXPECT_EQ(Director::get().getTimeScale(), 1.5f);
    // The second tap leads back to the first step, as there are only two.
    tap("extNode/Button_1_0");
    EXPECT_EQ(AddSpeed.get(), 1) << "a new player has two steps";

    tap("Button_1_1");
    screenshot("battle/paused");
    // Remembered while paused: after opening and closing the options and a long wait the count
    // must be the same.
    const int turn = battle_->getTurnCount();
    tap("extNode/Button_1");
    tap("CheckBox_1");
    screenshot("battle/options");
    tap("CheckBox_1_0");
    EXPECT_FALSE(MusicOn.get() || EffectsOn.get());
    tapAt({100, 400});
    EXPECT_FALSE(isShown("Button_8_0"));
    wait(10);
    EXPECT_EQ(battle_->getTurnCount(), turn);
    tap("extNode/Button_3");
    // This waits until the count has reached turn + 2, so the fight really goes on after the
    // pause.
    waitForTurnEnds(turn + 3);
}

TEST_F(BattleTest, ADecidedFightCanNeitherBePausedNorGivenUp) {
    start({Striker}, {Dummy});
    tap("Button_1_1");
    // A tap that ends the fight while it is paused must not leave its result waiting.
    battle_->setGameWin(true);
    EXPECT_FALSE(Director::get().isPaused());
    for (const char* control : {"extNode/Button_1_1", "extNode/Button_3", "extNode/Button_1_2"}) {
        EXPECT_FALSE(isShown(control)) << control;
    }
    expectEnd(true);
}

TEST_F(BattleTest, QuittingIsADefeatAndEveryThirdAsksForAdvice) {
    // Four defeats in a row: the first asks for advice, and then the third after it.
    for (const bool advice : {true, false, false, true}) {
        // Cleared in each round, so that a flag left from an earlier one cannot pass for a new
        // request.
        ShowFightAdvice.set(false);
        start({Striker}, {Dummy});
        tap("Button_1_2");
        EXPECT_TRUE(Director::get().isPaused());
        // Cancelling must let the fight go on and must not count: the dialog opens 6 times here,
        // but there are only 4 defeats.
        if (!advice) {
            tapText("取消");
            waitForTurnEnds(1);
            tap("Button_1_2");
        }
        tapText("退出");
        // A victory that comes after quitting must not replace the defeat.
        battle_->setGameWin(true);
        expectEnd(false);
        EXPECT_EQ(ShowFightAdvice.get(), advice);
    }
    EXPECT_EQ(getCountByKey("战斗失败"), 4);
}

TEST_F(BattleTest, AWholeBattleIsDrawnInEveryFrame) {
    // Every unit breathes, which alone would be drawn every other frame, and a battle has still moments.
    storeFiveAgainstFive();
    battle_ = WatchedBattle::start(true);
    engine::AmbientPacer pacer;
    engine::Canvas canvas;
    int frames = 0;
    int drawn = 0;
    // The limit of 36000 frames ends the test if the fight never does, and the check for one
    // result then fails.
    while (battle_->results.empty() && frames < 60 * 600) {
        step();
        Director::get().draw(canvas, Director::get().getWinSize());
        // The pacer judges every drawn frame, so a single one that it would skip leaves drawn
        // behind frames.
        drawn += pacer.shouldDraw(canvas) ? 1 : 0;
        ++frames;
    }
    EXPECT_THAT(battle_->results, testing::SizeIs(1));
    EXPECT_EQ(drawn, frames);
}

}  // namespace
