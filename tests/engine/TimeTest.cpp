// Actions, timers and the lifetime of the nodes that they run on.
#include "engine/scene/Action.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TimeTest : public StageTest {
protected:
    // The base constructor has already set up the running scene when this initializer runs. The
    // scene owns the node; this is a plain pointer.
    Node* node = scene().addChild(create<Node>());
};

// A frame is 1/60 s, so the longest action, 0.2 s, ends on frame 12: nothing is noted after 6 + 5
// frames, and "done" follows on the next. From 350 to 10 the rotation takes the short way through
// 360, which reads as 0 halfway. The end values are compared exactly, since easing and float sums
// must leave no remainder.
TEST_F(TimeTest, ActionsEndOnTheirFrameAndExactlyOnTheirTarget) {
    node->setPosition({0.1f, 7});
    node->setRotation(350);
    node->runAction(act::sequence(
        {act::together({act::moveTo(0.2f, {33.3f, -0.7f}, Ease::BackOut), act::scaleTo(0.1f, 1.01f, Ease::ElasticOut),
                        act::rotateTo(0.2f, 10), act::fadeTo(0.15f, 77)}),
         act::call(note("done"))}));
    step(6);
    EXPECT_NEAR(node->getRotation(), 0, 0.01);
    step(5);
    EXPECT_THAT(events, IsEmpty());
    step();
    EXPECT_THAT(events, ElementsAre("done"));
    EXPECT_EQ(node->getPosition(), Vec2(33.3f, -0.7f));
    EXPECT_EQ(node->getScaleX(), 1.01f);
    EXPECT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getOpacity(), 77);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// After 6 frames, 0.1 s, the jump is halfway: 30 at its peak plus half of its 8 gives 34. The
// move's target height of 0 doesn't pull the node back, so both contributions remain at the end.
TEST_F(TimeTest, ConcurrentMovesAddUp) {
    node->runAction(act::moveTo(0.5f, {100, 0}));
    node->runAction(act::jumpBy(0.2f, {0, 8}, 30, 1));
    step(6);
    EXPECT_NEAR(node->getPositionY(), 34, 0.01);
    step(24);
    EXPECT_NEAR(node->getPositionX(), 100, 0.001);
    EXPECT_NEAR(node->getPositionY(), 8, 0.001);
}

// The leading delay lets "first" through in the first frame, while the later one holds "second"
// back until the next. The nested action, started during the first frame, runs in the second,
// behind the two that were there before it.
TEST_F(TimeTest, WhatStartsInACallbackOrAfterADelayOfZeroWaitsAFrame) {
    node->runAction(act::sequence({act::delay(0), act::call([this] { node->runAction(act::call(note("nested"))); }),
                                   act::call(note("first")), act::delay(0), act::call(note("second"))}));
    node->runAction(act::forever(act::call(note("tick"))));
    step();
    EXPECT_THAT(takeEvents(), ElementsAre("first", "tick"));
    step();
    EXPECT_THAT(takeEvents(), ElementsAre("second", "tick", "nested"));
}

// 3600 frames are 60 s, which hold 2400 passes of 0.025 s and 600 ticks of 0.1 s. A pass lasts one
// and a half frames, so the remainder has to carry over; rounding up to two frames would give
// 1800.
TEST_F(TimeTest, RepeatsAndTimersDoNotDrift) {
    int passes = 0;
    int ticks = 0;
    node->runAction(act::forever(act::sequence({act::delay(0.025f), act::call([&] { ++passes; })})));
    node->schedule("tick", 0.1f, [&] { ++ticks; });
    step(3600);
    EXPECT_EQ(passes, 2400);
    EXPECT_EQ(ticks, 600);
}

// The second "a" replaces the first, so "old" is not heard. "new" comes on frame 6; "b" fires on
// frame 3 and its successor 6 frames later, on frame 9. Stopping the actions leaves the timers
// running.
TEST_F(TimeTest, ANameHasOneTimerWhichMayScheduleItselfAgain) {
    node->schedule("a", 0.1f, note("old"));
    node->schedule("a", 0.1f, note("new"));
    node->scheduleOnce("b", 0.05f, [this] { node->scheduleOnce("b", 0.1f, note("again")); });
    node->stopAllActions();
    step(9);
    EXPECT_THAT(takeEvents(), ElementsAre("new", "again"));
    node->unschedule("a");
    step(60);
    EXPECT_THAT(events, IsEmpty());
}

// The move covers one unit per frame. The 30 frames before the node joins the scene and the 10
// paused ones add nothing; 10 normal frames give 10 units and 10 at double speed give 20, together
// 30.
TEST_F(TimeTest, TimeStandsStillOffStageAndInAPauseAndFollowsTheScale) {
    const NodePtr late = create<Node>();
    late->runAction(act::moveBy(1, {60, 0}));
    step(30);
    node->addChild(late);
    step(10);
    director->pause();
    step(10);
    director->resume();
    // Detaching keeps the action and its progress, so the move carries on under the new parent.
    scene().addChild(late->detach());
    director->setTimeScale(2);
    step(10);
    EXPECT_NEAR(late->getPositionX(), 30, 0.001);
}

// The new scene is current at once, yet the old one lives until the callback has returned, so the
// code after the replacement can still use it. The rest of the sequence and the sibling's action
// are dropped, and afterwards the reference reads as empty.
TEST_F(TimeTest, ACallbackMayRemoveItsOwnSceneAndGoOn) {
    const NodeRef<> old = &scene();
    node->schedule("other", 0, note("timer"));
    Node* sibling = scene().addChild(create<Node>());
    node->runAction(act::sequence({act::call([&] {
                                       director->replaceScene(create<Scene>());
                                       EXPECT_NE(&scene(), old.get());
                                       events.push_back(old && !node->isRunning() ? "alive" : "gone");
                                   }),
                                   act::call(note("cancelled"))}));
    sibling->runAction(act::call(note("cancelled")));
    step(2);
    EXPECT_THAT(events, ElementsAre("timer", "alive"));
    EXPECT_FALSE(old);
}

TEST_F(TimeTest, RemovingANodeCancelsWhatRunsBelowItForGood) {
    // This shared pointer keeps the node alive once its parent lets go, so that it can be added
    // again.
    const NodePtr held = node->shared_from_this();
    node->addChild(create<Node>())->schedule("tick", 0, note("tick"));
    node->removeFromParent();
    scene().removeChildByTag(42);
    scene().addChild(held);
    step(3);
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace engine
