// Which frames the window draws: a screen whose only motion is the looped drift and sway of its art is drawn every
// other frame, and anything else that moves is drawn in every frame from the one in which it starts.
#include "engine/anim/ParticleSystem.h"
#include "engine/app/AmbientPacer.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Action.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

// A stage full of ambient motion, with a pacer that is asked after each drawn frame whether the
// window should show it. The tests count its answers: half of the frames while only ambient motion
// runs, all of them while something else moves.
class AmbientPacingTest : public StageTest {
protected:
    AmbientPacingTest() {
        writePicture("dot.png", Bitmap(8, 8, Color::White));
        show(R"(<node>
                  <sprite name="mist" picture="dot.png" at="20,20"/>
                  <sprite name="lantern" picture="dot.png" at="60,20"/>
                  <sprite name="walker" picture="dot.png" at="100,20"/>
                  <button name="pulsing" picture="dot.png" at="140,20" size="20,20"/>
                  <button name="plain" picture="dot.png" at="180,80" size="20,20"/>
                  <text name="clock" style="body" at="100,90">0</text>
                  <list name="rows" size="40,40" at="0,40" anchor="0,0">
                    <each count="6"><button name="row{index}" picture="dot.png" size="40,20"/></each>
                  </list>
                  <clip name="weather" auto="true" duration="4">
                    <track node="mist" property="x" keys="0:20 2:80 4:20"/>
                  </clip>
                  <clip name="pulse" duration="1">
                    <track node="pulsing" property="scale" keys="0:1 0.5:1.2 1:1"/>
                  </clip>
                </node>)");
        write("petals.plist", R"(<particles picture="dot.png" rate="20" life="2" speed="30" angle="180"/>)");
        scene().addChild(create<ParticleSystem>("petals.plist"))->setPosition({100, 100});
        // Turns ten degrees and back without end, so it never drifts away from where it began.
        find("lantern")->runAction(act::forever(act::sequence({act::rotateBy(1, 10), act::rotateBy(1, -10)})));
        playClip(*find("pulsing"), "pulse", Playback::Loop);
    }

    /// Plays `frames` frames as the window does, and notes which of them it draws.
    std::vector<bool> play(int frames) {
        // The pacer is asked exactly once a frame, after the step and the drawing, because its
        // answer depends on the frames that it has seen before.
        std::vector<bool> drawn;
        while (frames-- > 0) {
            step();
            director->draw(canvas, WindowSize);
            drawn.push_back(pacer.shouldDraw(canvas));
        }
        return drawn;
    }

    static int count(const std::vector<bool>& frames) {
        return static_cast<int>(std::count(frames.begin(), frames.end(), true));
    }

    AmbientPacer pacer;
    Canvas canvas;
    // Only ever grows, so the clock's text differs in each frame in which the timer runs.
    int ticks = 0;
};

TEST_F(AmbientPacingTest, AmbientMotionAloneIsDrawnEveryOtherFrameWhileTheGameStepsEveryFrame) {
    // The first frame of a new scene is left out of the count.
    play(1);
    const std::vector<bool> frames = play(60);
    EXPECT_EQ(count(frames), 30);
    // The count alone would also allow thirty drawn frames in a row; this demands strict
    // alternation.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_NE(frames[i], frames[i - 1]) << "frame " << i;

    // The clip still takes a step in every frame, and ends each pass exactly on its keys.
    const float before = find("mist")->getPositionX();
    play(1);
    EXPECT_GT(find("mist")->getPositionX(), before);
    // The clip lasts 4 s, or 240 frames at 60 a second. 1 + 60 + 1 = 62 have been played, so the
    // remaining 178 end the pass on its last key, 20.
    play(4 * 60 - 62);
    EXPECT_NEAR(find("mist")->getPositionX(), 20, 1e-3);
}

TEST_F(AmbientPacingTest, WhatElseMovesIsDrawnInEveryFrameFromTheFirst) {
    struct Case {
        const char* what;
        std::function<void()> start;
        int frames;
    };
    // The frames of each case lie within its motion: 0.3 s of popping in is 18 frames, and 0.5 s
    // of walking is 30.
    const Case cases[] = {
        {"a popup popping in",
         [this] {
             Node* popup = scene().addChild(create<Sprite>("dot.png"));
             popup->setScale(0.2f);
             popup->runAction(act::scaleTo(0.3f, 1, Ease::BackOut));
         },
         18},
        {"a walker sent across the screen",
         [this] {
             find("walker")->runAction(act::moveBy(0.5f, {-60, 0}));
         },
         30},
        {"a text that a timer changes",
         [this] { scene().schedule("tick", 0, [this] { find<Text>("clock")->setString(std::to_string(++ticks)); }); },
         20},
        {"a list gliding on after a fling",
         [this] {
             // The finger stays within the list, which reaches from 40 to 80 in height. Its six
             // rows of 20 make 120 units, so there is room to glide once the finger lifts.
             input().touchBegan({20, 45});
             input().touchMoved({20, 60});
             step();
             input().touchEnded({20, 75});
         },
         12},
        {"falling petals that answer a tap",
         [this] {
             write("burst.plist",
                   R"(<particles picture="dot.png" duration="0.5" rate="120" life="0.3" speed="40,20"/>)");
             scene().addChild(create<ParticleSystem>("burst.plist"))->setPosition({50, 50});
         },
         20},
    };
    for (const Case& c : cases) {
        play(3);
        c.start();
        // Every frame must be drawn, so a pacer that noticed the motion one frame late would fail.
        EXPECT_EQ(count(play(c.frames)), c.frames) << c.what;
        // Only the clock's case starts this timer; left running, it would change the text in each
        // frame and the scene would never come to rest.
        scene().unschedule("tick");
        // 300 frames are 5 s, longer than any of the motions started above.
        play(300);
        EXPECT_EQ(count(play(20)), 10) << "at rest again after " << c.what;
    }
}

TEST_F(AmbientPacingTest, APressIsAnsweredInEveryFrameEvenOnAPulsingButton) {
    for (const char* name : {"plain", "pulsing"}) {
        play(3);
        const Vec2 middle = find(name)->getWorldBounds().center();
        input().touchBegan(middle);
        EXPECT_EQ(count(play(10)), 10) << name << " held";
        input().touchEnded(middle);
        // The frame right after the release must be drawn too, whichever turn it would have had.
        EXPECT_EQ(count(play(1)), 1) << name << " let go";
        play(30);
        EXPECT_EQ(count(play(20)), 10) << name;
    }
}

TEST_F(AmbientPacingTest, TheWindowLosingItsPictureIsDrawnAtOnce) {
    play(3);
    // Stops just after a drawn frame, so the next one would be skipped by turn; only drawNext can
    // make it drawn.
    while (!play(1).front()) {
    }
    pacer.drawNext();
    EXPECT_TRUE(play(1).front());
    EXPECT_FALSE(play(1).front()) << "then every other frame again";
}

// Whole units apply to a looped clip's slow movement; a faster one, or a clip played once, keeps
// its fractions.
TEST_F(AmbientPacingTest, ASlowLoopedDriftKeepsToWholeUnits) {
    show(R"(<node>
              <sprite name="slow" picture="dot.png"/><sprite name="fast" picture="dot.png"/>
              <sprite name="diagonal" picture="dot.png"/><sprite name="once" picture="dot.png"/>
              <clip name="drift" auto="true" duration="10">
                <track node="slow" property="x" keys="0:0 10:100"/>
                <track node="fast" property="x" keys="0:0 10:400"/>
                <track node="diagonal" property="x" keys="0:0 10:400"/>
                <track node="diagonal" property="y" keys="0:0 10:100"/>
              </clip>
              <clip name="go" duration="10"><track node="once" property="x" keys="0:0 10:100"/></clip>
            </node>)");
    // This clip is not started automatically. It runs at the same speed as the slow drift, so only
    // the way it is played tells them apart.
    playClip(*find("once"), "go");
    step(67);  // 1.1167 s
    // 67 frames at 10 units a second make 11.17, which is held at 11.
    EXPECT_EQ(find("slow")->getPositionX(), 11) << "10 units a second";
    EXPECT_NEAR(find("fast")->getPositionX(), 44.67f, 0.01f) << "40 units a second";
    // The upward half alone is as slow as the first sprite, but the node also moves 40 units a
    // second sideways, so neither half is held to whole units.
    EXPECT_NEAR(find("diagonal")->getPositionY(), 11.17f, 0.01f) << "along the course of its faster half";
    EXPECT_NEAR(find("once")->getPositionX(), 11.17f, 0.01f) << "a clip played once is not ambient";
}

}  // namespace
}  // namespace engine
