// Armatures, frame animations and particles.
#include <utility>

#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Both listeners write into the one list `events`, so a test sees frame events and movement events
// in the order they came. The times below count a step as a sixtieth of a second.
class ArmatureTest : public StageTest {
protected:
    ArmatureTest() {
        writePicture("man0.png", Bitmap(40, 8, Color::White));
        write("man0.plist",
              R"(<sheet><frame name="limb" rect="0,0,10,4" pivot="0,2"/><frame name="dot" rect="10,0,2,2"/></sheet>)");
        // Only the hand has a frame, so the armature draws a single quad. During attack the arm
        // turns from 0 to 90 degrees and takes the hand along as its child.
        write("man.ExportJson", R"(<armature name="man">
              <bone name="arm" at="50,50"/>
              <bone name="hand" parent="arm" at="20,0" frame="limb"/>
              <movement name="standby" duration="0.5" loop="true"/>
              <movement name="attack" duration="0.5">
                <track bone="arm" property="rotation" keys="0:0 0.5:90"/>
                <event time="0.25" name="hurt"/>
              </movement>
            </armature>)");
    }

    Armature* addArmature(std::string_view name) {
        Armature* armature = scene().addChild(create<Armature>(name));
        armature->setFrameListener([this](const std::string& event) { events.push_back(event); });
        armature->setMovementListener([this](MovementEvent event, const std::string& movement) {
            // The event's number picks its word, so the words must stand in the order of the
            // MovementEvent values.
            events.push_back(std::array{"start ", "complete ", "loop "}[static_cast<int>(event)] + movement);
        });
        return armature;
    }
};

TEST_F(ArmatureTest, MovementsReportTheirCourseAndOutliveTheStore) {
    ArmatureStore::add("man.ExportJson");
    Armature* man = addArmature("man");
    ArmatureStore::clear();
    EXPECT_EQ(man->getMovementCount(), 2);

    man->play("standby");
    step(60);
    man->play("attack");
    // 20 steps are 0.33 seconds, past the event at 0.25 but short of the end at 0.5, so the second
    // play starts attack over and hurt comes again.
    step(20);
    man->play("attack");
    // Stopping the actions does not stop a movement: complete attack still follows.
    man->stopAllActions();
    step(90);
    EXPECT_THAT(events, ElementsAre("start standby", "loop standby", "loop standby", "start attack", "hurt",
                                    "start attack", "hurt", "complete attack"));

    // The hand has followed the arm a quarter turn clockwise, and hangs below it.
    Canvas canvas;
    director->draw(canvas, WindowSize);
    ASSERT_EQ(canvas.getVertices().size(), 4u);
    // The hand's place, 20 right of the arm at (50,50), turns to (50,30). The limb's corner at
    // (10,-2) from its pivot turns to (-2,-10), which gives (48,20), or 80 counted from the top of
    // a canvas 100 high.
    EXPECT_NEAR(canvas.getVertices()[1].position.x, 48, 0.01);
    EXPECT_NEAR(canvas.getVertices()[1].position.y, 80, 0.01);
}

TEST_F(ArmatureTest, AFrameEventMayReplaceItsMovementOrRemoveItsNode) {
    ArmatureStore::add("man.ExportJson");
    Armature* replaced = addArmature("man");
    Armature* removed = addArmature("man");
    replaced->setFrameListener([replaced](const std::string&) { replaced->play("standby"); });
    removed->setFrameListener([removed](const std::string&) { removed->removeFromParent(); });
    replaced->play("attack");
    removed->play("attack");
    // One step now lasts a second. The listeners set above replace the recording ones, so hurt is
    // not in the list, and neither armature may report complete attack afterwards.
    director->setTimeScale(60);  // The event and the end fall into one frame.
    step();
    EXPECT_THAT(events, ElementsAre("start attack", "start attack", "start standby"));
}

TEST_F(ArmatureTest, AMovementStandsStillInAPauseAndFollowsTheTimeScale) {
    ArmatureStore::add("man.ExportJson");
    addArmature("man")->play("attack");
    director->pause();
    step(60);
    director->resume();
    director->setTimeScale(2);
    // 14 steps at double speed make 0.467 seconds; the fifteenth reaches 0.5, the end of attack.
    step(14);
    EXPECT_THAT(events, ElementsAre("start attack", "hurt"));
    step();
    EXPECT_THAT(events, ElementsAre("start attack", "hurt", "complete attack"));
}

TEST_F(ArmatureTest, AMissingArmatureStillCompletesItsMovements) {
    EXPECT_EQ(ArmatureStore::add("ghost.ExportJson"), nullptr);
    EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("ghost.ExportJson")));
    addArmature("ghost")->play("attack");
    step(60);
    EXPECT_THAT(events, ElementsAre("start attack", "complete attack"));
}

TEST_F(ArmatureTest, AFrameAnimationShowsEachFrameForItsShare) {
    SpriteFrameCache::add("man0.plist");
    Sprite* sprite = scene().addChild(create<Sprite>());
    sprite->runAction(act::animate({{SpriteFrameCache::find("limb"), SpriteFrameCache::find("dot")}, 1}));
    // The content size tells which frame is showing: 10 x 4 is limb, 2 x 2 is dot.
    step(29);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 4));
    step(31);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
}

TEST_F(ArmatureTest, ABurstOfParticlesDiesDownAndLeaves) {
    write("burst.plist", R"(<particles picture="man0.png" duration="0.5" rate="60" life="1" speed="10,5"/>)");
    const NodeRef<ParticleSystem> burst = scene().addChild(create<ParticleSystem>("burst.plist"));
    burst->setAutoRemoveOnFinish(true);
    // 60 particles a second for 0.5 seconds make 30, and at 0.75 seconds none has lived its full
    // second. The last one dies at about 1.5 seconds, before the 95 steps are over.
    step(45);
    EXPECT_NEAR(burst->getParticleCount(), 30, 1);
    step(50);
    EXPECT_FALSE(burst);
}

}  // namespace
}  // namespace engine
