// The window as the desktop uses it: the mouse is the finger, the wheel scrolls, keys and the input method type, and
// closing lets a field give up what was typed.
#include <SDL.h>

#include <cctype>
#include <cstring>
#include <string>

#include "engine/app/Window.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Twice the design size in each direction, as on a screen of high density.
constexpr int WindowWidth = 400;
constexpr int WindowHeight = 200;

// SDL_Event is a union whose members all begin with the type, so filling the button part also sets
// the type of the event. The coordinates are window pixels from the top left, not design units.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button = {.type = type, .button = button, .x = x, .y = y};
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y};
    return event;
}

SDL_Event wheel(int x, int y, float notches) {
    SDL_Event event{};
    // The whole notches are cut off toward zero, so half a notch leaves y at 0 and shows in
    // preciseY alone.
    event.wheel = {
        .type = SDL_MOUSEWHEEL, .y = static_cast<Sint32>(notches), .preciseY = notches, .mouseX = x, .mouseY = y};
    return event;
}

// Just the key code is filled in; the scan code and the modifiers stay zero, and no release
// follows.
SDL_Event key(SDL_Keycode code) {
    SDL_Event event{};
    event.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = code}};
    return event;
}

/// A text that the input method has finished, or one that it is still composing.
SDL_Event typed(Uint32 type, const char* text) {
    SDL_Event event{};
    event.type = type;
    // The copy stops one byte short of the buffer, and the zeroed event supplies the terminator.
    // The limit is in bytes, and a Chinese character like those used here takes three.
    std::strncpy(type == SDL_TEXTINPUT ? event.text.text : event.edit.text, text, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return event;
}

// The fixture is also the application that the window runs, so its callbacks write into the same
// list of events as the widgets.
class WindowTest : public StageTest, public Application {
protected:
    // By now the base constructor has made the director and its scene. A skip here returns before
    // the window opens, and the test body doesn't run, so nothing uses the empty optional.
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the graphics driver behind the window is not clean under the sanitizers";
#endif
        window.emplace(ViewAttributes{.frameSize = {WindowWidth, WindowHeight}}, Window::Kind::OffScreen);
    }

    /// Hands the events to the window, then closes it, and runs the window until it has.
    void play(const std::vector<SDL_Event>& input) {
        // SDL copies the event into its queue and returns 1 when it was added. A failed assertion
        // leaves this function but not the calling test.
        for (SDL_Event event : input) ASSERT_EQ(SDL_PushEvent(&event), 1);
        // The quit event is queued last, so the window meets the given events first; without it
        // the run would have no end.
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
        window->run(*this);
    }

    ViewAttributes getViewAttributes() const override {
        return {};
    }
    bool launch() override {
        return true;
    }
    void enterBackground() override {
        events.emplace_back("background");
    }
    void enterForeground() override {
        events.emplace_back("foreground");
    }

    // As a member of the derived class it is destroyed before the base destructor resets the
    // director.
    std::optional<Window> window;
};

// The window has two pixels per design unit, so pixel (20, 190) is (10, 5), with y from (200 -
// 190) / 2. The motion before the press and both right button events leave no trace. The list's
// content is 200 high and starts at 100 - 200 = -100; one notch moves it 60, to -40. The second
// turn happens over the button and leaves the list alone.
TEST_F(WindowTest, TheMouseIsTheFingerAndTheWheelScrollsTheListUnderIt) {
    show(R"(<node>
              <button name="button" size="40,40" anchor="0,0"/>
              <list name="list" at="100,0" size="50,100"><each count="5"><panel size="50,40"/></each></list>
            </node>)");
    auto* button = find<Widget>("button");
    button->setTouchListener([this](const Touch& touch) {
        events.push_back(std::array{"began", "moved", "ended", "cancelled"}[static_cast<int>(touch.phase)] +
                         std::string(" at ") + std::to_string(touch.position.x) + "," +
                         std::to_string(touch.position.y));
    });
    button->setClickListener(note("click"));
    auto* list = find<ListView>("list");

    // Pixels count from the top left of the window, design units from the bottom left of the design area.
    play({mouseMotion(20, 190), mouseButton(SDL_MOUSEBUTTONDOWN, 20, 190, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 20, 190), mouseMotion(30, 180), mouseButton(SDL_MOUSEBUTTONUP, 30, 180),
          mouseButton(SDL_MOUSEBUTTONUP, 20, 190, SDL_BUTTON_RIGHT), wheel(250, 100, -1), wheel(20, 190, -1)});
    EXPECT_THAT(events, ElementsAre("began at 10.000000,5.000000", "moved at 15.000000,10.000000",
                                    "ended at 15.000000,10.000000", "click"));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -40)) << "one notch down from the top";
    EXPECT_TRUE(director->hasEnded());
}

// Pixel y = 290 lies 10 above the lower edge of the design area at 300, which gives 5 units, and x
// = 20 gives 10. The button fills the whole design area, so a press at y = 50 stays unheard just
// because it falls in the band.
TEST_F(WindowTest, AWindowOfAnotherShapeKeepsTheDesignsShapeInABandAndMapsTapsIntoIt) {
    // The picture is in place before the window that names it as its surround opens.
    writePicture("band.png", Bitmap(8, 8, Color{200, 150, 100, 255}));
    window.reset();
    window.emplace(ViewAttributes{.frameSize = {WindowWidth, WindowWidth}, .surround = "band.png"},
                   Window::Kind::OffScreen, Framing::KeepShape);
    writePicture("white.png", Bitmap(4, 4, Color::White));
    show(R"(<image picture="white.png" size="200,100" anchor="0,0"/>)");
    std::vector<Vec2> touches;
    auto* button = static_cast<Widget*>(show(R"(<button size="200,100" anchor="0,0"/>)"));
    button->setTouchListener([&](const Touch& touch) { touches.push_back(touch.position); });

    // The design area, 400 x 200, stands in the middle: from y = 100 to 300 of the 400 x 400 window.
    play({mouseButton(SDL_MOUSEBUTTONDOWN, 20, 290), mouseButton(SDL_MOUSEBUTTONUP, 20, 290),
          mouseButton(SDL_MOUSEBUTTONDOWN, 20, 50)});
    EXPECT_THAT(touches, ElementsAre(Vec2(10, 5), Vec2(10, 5))) << "the tap in the band reaches nothing";

    const Bitmap shown = window->capture();
    ASSERT_EQ(shown.width, WindowWidth);
    ASSERT_EQ(shown.height, WindowWidth);
    // The parentheses around the colour keep the preprocessor from taking the commas between the
    // braces for further macro arguments.
    EXPECT_EQ(shown.at(200, 50), (Color{200, 150, 100, 255})) << "the band";
    // The first sample lies in the band above the design area, this one in the band below it.
    EXPECT_EQ(shown.at(200, 390), (Color{200, 150, 100, 255}));
    EXPECT_EQ(shown.at(200, 200), Color::White) << "the design area";
}

// The first two backspaces arrive during a composition and leave the field alone. The empty
// editing text ends the composition, so the third one deletes the last character, 云, and 关羽
// remains. The final Detach comes from closing the window, as no tap or key takes the focus away.
TEST_F(WindowTest, KeysAndTheInputMethodTypeIntoTheFieldAndClosingDetachesIt) {
    auto* field = static_cast<TextField*>(show(R"(<field size="60,20" anchor="0,0"/>)"));
    std::vector<FieldEvent> heard;
    field->setEventListener([&](FieldEvent event) { heard.push_back(event); });

    // While the input method composes, the keys are its own.
    play({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 190), mouseButton(SDL_MOUSEBUTTONUP, 10, 190),
          typed(SDL_TEXTINPUT, "关羽"), typed(SDL_TEXTEDITING, "yun"), key(SDLK_BACKSPACE), typed(SDL_TEXTINPUT, "云"),
          typed(SDL_TEXTEDITING, "chang"), key(SDLK_BACKSPACE), typed(SDL_TEXTEDITING, ""), key(SDLK_BACKSPACE)});
    EXPECT_EQ(field->getString(), "关羽");
    EXPECT_THAT(heard, ElementsAre(FieldEvent::Attach, FieldEvent::Insert, FieldEvent::Insert, FieldEvent::Delete,
                                   FieldEvent::Detach));
}

TEST_F(WindowTest, EscapeFirstLeavesTheFieldAndThenStepsBack) {
    show(R"(<node>
              <field name="field" size="60,20" anchor="0,0"/>
              <button name="back" size="40,40" at="300,100" back="true"/>
            </node>)");
    // Attach is left out, so the list shows just where the focus is lost in relation to the back
    // button.
    find<TextField>("field")->setEventListener([this](FieldEvent event) {
        if (event == FieldEvent::Detach) events.emplace_back("detach");
    });
    find<Widget>("back")->setClickListener(note("back"));
    // The first Escape is used up by the focused field and doesn't reach the button. The second
    // finds no focus and steps back, and so does the separate back key.
    play({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 190), mouseButton(SDL_MOUSEBUTTONUP, 10, 190), key(SDLK_ESCAPE),
          key(SDLK_ESCAPE), key(SDLK_AC_BACK)});
    EXPECT_THAT(events, ElementsAre("detach", "back", "back"));
}

TEST_F(WindowTest, InTheBackgroundNoFrameRunsButTheWindowStillCloses) {
    int frames = 0;
    // An interval of 0 fires on every frame, so the counter stands for the frames that the
    // director ran.
    scene().schedule("count", 0, [&] { ++frames; });
    director->stopAnimation();
    play({mouseMotion(10, 10)});
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(director->hasEnded());
}

// 600 x 300 fits and is kept. 5000 x 2500 is cut to the width of 1024 and keeps its shape of two
// to one, hence 512. 10 x 5 is raised to half of the 400 x 200 frame. The placement read back
// holds the size really opened, not the one asked for.
TEST_F(WindowTest, OpensAtTheRememberedSizeWithinTheScreenAndNoSmallerThanHalfTheFrame) {
    struct Case {
        Size remembered;
        int width;
        int height;
    };
    // The display without a screen is 1024 x 768.
    for (const Case& c : {Case{{600, 300}, 600, 300}, Case{{5000, 2500}, 1024, 512}, Case{{10, 5}, 200, 100}}) {
        window.reset();
        window.emplace(ViewAttributes{.frameSize = {WindowWidth, WindowHeight}}, Window::Kind::OffScreen,
                       Framing::KeepShape, Placement{c.remembered, Placement::State::Normal});
        const Bitmap shown = window->capture();
        EXPECT_EQ(shown.width, c.width) << c.remembered.width;
        EXPECT_EQ(shown.height, c.height) << c.remembered.width;
        EXPECT_EQ(window->getPlacement(), (Placement{{c.width, c.height}, Placement::State::Normal}));
    }
}

// The two data fields stay zero, so the size change among the cases carries no size of its own.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.window = {.type = SDL_WINDOWEVENT, .event = what};
    return event;
}

SDL_Event ofType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The description is printed on failure and also becomes part of the test's name, so it must be
// unique among the cases.
struct RedrawCase {
    const char* what;
    SDL_Event event;
    bool drawsWhole;
    bool inBackground = false;
};

// Without this overload GoogleTest would print a case as raw bytes.
void PrintTo(const RedrawCase& c, std::ostream* stream) {
    *stream << c.what;
}

// The fixture already derives from testing::Test, so it adds the parameter interface alone;
// testing::TestWithParam would bring in a second Test base.
class WindowRedrawTest : public WindowTest, public testing::WithParamInterface<RedrawCase> {};

/// A still screen is drawn again whole only when what the window shows may have been lost, and then shows what it
/// must; in the background such a frame is drawn as the scene stands, without a step.
TEST_P(WindowRedrawTest, DrawsWholeOnlyWhenThePictureMayBeLost) {
    const RedrawCase& c = GetParam();
    writePicture("white.png", Bitmap(4, 4, Color::White));
    show(R"(<image picture="white.png" size="100,50" anchor="0,0"/>)");
    int frames = 0;
    scene().schedule("count", 0, [&] { ++frames; });
    // What the window system said of the new window is past, and the first frames are drawn whole.
    SDL_PumpEvents();
    // Flushing removes just what is already queued, so the events are pumped first. An expose
    // event left over from opening the window would be taken for the one under test.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    for (int i = 0; i < 3; ++i) window->present();
    // The area adds up over the window's life, so the test compares the difference. One full
    // drawing counts as 1.0.
    const double before = window->getRedrawnArea();
    // The animation stops after the first frames, so the background case starts from a picture
    // that was already complete.
    if (c.inBackground) director->stopAnimation();

    play({c.event});
    // The scene stands still, so an event that loses nothing must lead to no drawing at all, not
    // merely a smaller one.
    EXPECT_EQ(window->getRedrawnArea() - before, c.drawsWhole ? 1.0 : 0.0);
    if (c.inBackground) {
        EXPECT_EQ(frames, 0);
    }
    const Bitmap shown = window->capture();
    // The image covers 200 x 100 pixels at the bottom left, so this pixel, 10 from both edges,
    // lies inside it.
    EXPECT_EQ(shown.at(10, WindowHeight - 10), Color::White);
    // What was built up on the window must match a complete new drawing, pixel for pixel.
    EXPECT_EQ(shown.pixels, window->captureWhole().pixels);
}

// The first flag expects a whole redraw, and the second, given once, puts the window in the
// background. Focus, pointer and position changes leave the picture as it was, so they expect
// none.
INSTANTIATE_TEST_SUITE_P(Events, WindowRedrawTest,
                         testing::Values(RedrawCase{"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), true},
                                         RedrawCase{"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), true},
                                         RedrawCase{"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), true},
                                         RedrawCase{"maximised", windowEvent(SDL_WINDOWEVENT_MAXIMIZED), true},
                                         RedrawCase{"of a new size", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
                                         RedrawCase{"targets reset", ofType(SDL_RENDER_TARGETS_RESET), true},
                                         RedrawCase{"device reset", ofType(SDL_RENDER_DEVICE_RESET), true},
                                         RedrawCase{"exposed in the background", windowEvent(SDL_WINDOWEVENT_EXPOSED),
                                                    true, true},
                                         RedrawCase{"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
                                         RedrawCase{"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
                                         RedrawCase{"pointer in", windowEvent(SDL_WINDOWEVENT_ENTER), false},
                                         RedrawCase{"pointer out", windowEvent(SDL_WINDOWEVENT_LEAVE), false},
                                         RedrawCase{"moved", windowEvent(SDL_WINDOWEVENT_MOVED), false}),
                         [](const testing::TestParamInfo<RedrawCase>& instance) {
                             // Test names don't allow spaces, so just letters and digits are kept:
                             // "of a new size" becomes "ofanewsize".
                             std::string name;
                             for (const char* letter = instance.param.what; *letter; ++letter) {
                                 // std::isalnum is undefined for negative values, which a plain
                                 // char may hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*letter))) name += *letter;
                             }
                             return name;
                         });

}  // namespace
}  // namespace engine
