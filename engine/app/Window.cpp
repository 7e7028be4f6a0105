#include "engine/app/Window.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/app/AmbientPacer.h"
#include "engine/app/Display.h"
#include "engine/app/RasteriserThreads.h"
#include "engine/app/ShapeKeeper.h"
#include "engine/app/Surround.h"
#include "engine/app/WindowWatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/scene/Director.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FrameTime = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
/// After a longer stall the game goes on from where it was, rather than racing to catch up.
constexpr int MostStepsPerDraw = 4;
constexpr float UnitsPerWheelNotch = 60;
/// After the window was uncovered, resized or reset, this many frames are drawn and shown whole, whatever the canvas:
/// the window system may give the back buffer a new size only at the draw after a swap.
constexpr int WholeFramesAfterChange = 2;
/// A placement is taken to have settled once it has not changed for this long: window managers maximise and resize in
/// several steps.
constexpr auto PlacementSettles = std::chrono::milliseconds(500);
/// In the background the window still looks for its display this often.
constexpr int BackgroundWaitMilliseconds = 250;

[[noreturn]] void failTo(const char* what) {
    throw std::runtime_error(std::string("cannot ") + what + ": " + SDL_GetError());
}

struct VideoSystem {
    explicit VideoSystem(Window::Kind kind) {
        if (kind == Window::Kind::OffScreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, kind == Window::Kind::OffScreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        chooseRasteriserThreads();
        if (kind == Window::Kind::OffScreen) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failTo("start the video");
        } else if (const auto why = startVideoOnScreen()) {
            throw std::runtime_error("cannot reach the display: " + *why);
        }
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// SDL does not hear of the full screen that a window manager gives, so a window that covers its whole display counts
/// as full screen.
Placement::State stateOf(SDL_Window& window, Size size) {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(&window), &screen) == 0 && screen.w > 0 &&
        size.width >= static_cast<float>(screen.w) && size.height >= static_cast<float>(screen.h)) {
        return Placement::State::FullScreen;
    }
    return SDL_GetWindowFlags(&window) & SDL_WINDOW_MAXIMIZED ? Placement::State::Maximised : Placement::State::Normal;
}

/// A remembered size that the screen has no room for now takes the largest of its shape that fits.
Size withinScreen(Size size, Size least) {
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w <= 0 || room.h <= 0) return size;
    if (size.width > static_cast<float>(room.w) || size.height > static_cast<float>(room.h)) {
        size = fitShape(size, {room.w, room.h});
    }
    return {std::max(size.width, least.width), std::max(size.height, least.height)};
}

void typeKey(const SDL_Keysym& key, TextField& field) {
    if (field.isComposing()) return;  // The keys are the input method's.
    if (key.sym == SDLK_BACKSPACE) {
        field.deleteBackward();
    } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER || key.sym == SDLK_ESCAPE) {
        Director::get().input().setFocus(nullptr);
    } else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) {
        field.insertText(SdlPtr<char>(SDL_GetClipboardText()).get());
    }
}

}  // namespace

struct Window::State {
    State(Kind kind, Framing chosenFraming, const std::string& picture)
        : video(kind), framing(chosenFraming), surroundPicture(picture), surround(picture) {}

    /// Goes after SDL's video, whose closing may still meet the errors of a window that is gone.
    std::optional<WindowWatch> watch;
    VideoSystem video;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> target;
    std::unique_ptr<Renderer> renderer;
    Canvas canvas;
    bool minimized = false;
    int wholeFramesToCome = WholeFramesAfterChange;
    Size shownSize;  ///< Of the window, in pixels, when it was last shown.
    Framing framing;
    std::string surroundPicture;
    Surround surround;
    std::optional<ShapeKeeper> shapeKeeper;
    AmbientPacer pacer;
    bool paced = false;  ///< In the frame loop, where a screen at rest is drawn less often.

    /// The placement last settled, and what the window looks like now, since when.
    Placement placement;
    Placement seen;
    Clock::time_point seenSince;
    std::function<void(const Placement&)> placementListener;
};

Window::Window(const ViewAttributes& attributes, Kind kind, Framing framing, const std::optional<Placement>& placement)
    : state_(std::make_unique<State>(kind, framing, attributes.surround)) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    const Size least{std::floor(attributes.frameSize.width / 2), std::floor(attributes.frameSize.height / 2)};
    Size opening = attributes.frameSize;
    Uint32 stateFlags = 0;
    if (placement) {
        opening = withinScreen(placement->size, least);
        if (placement->state == Placement::State::Maximised) stateFlags = SDL_WINDOW_MAXIMIZED;
        if (placement->state == Placement::State::FullScreen) stateFlags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const auto width = static_cast<int>(opening.width);
    const auto height = static_cast<int>(opening.height);
    const auto open = [&](Uint32 flags) {
        state_->window.reset(SDL_CreateWindow(attributes.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              width, height,
                                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | stateFlags | flags));
        return state_->window != nullptr;
    };
    // Without OpenGL, SDL draws in software: slower and rougher, but playable.
    if (!open(SDL_WINDOW_OPENGL) && !open(0)) failTo("open a window");
    state_->watch.emplace(*state_->window);
    SDL_SetWindowMinimumSize(state_->window.get(), static_cast<int>(least.width), static_cast<int>(least.height));
    state_->placement = state_->seen = {opening, placement ? placement->state : Placement::State::Normal};
    state_->seenSince = Clock::now();
    if (framing == Framing::KeepShape) state_->shapeKeeper.emplace(*state_->window, opening);
    state_->target.reset(SDL_CreateRenderer(state_->window.get(), -1, 0));
    if (!state_->target) failTo("draw in the window");
    if (kind == Kind::OnScreen) SDL_RenderSetVSync(state_->target.get(), 1);
    state_->renderer = std::make_unique<Renderer>(*state_->target);
    SDL_StopTextInput();
}

Window::~Window() {
    // SDL cannot close what it opened on a display that has gone, or for a window that has: it would meet the errors
    // after it has given them back to the X library, which ends the process. The process ends soon, and takes it all.
    if (state_->watch && state_->watch->isWindowLost()) static_cast<void>(state_.release());
}

void Window::run(Application& application) {
    Director& director = Director::get();
    Clock::time_point nextStep = Clock::now();
    state_->paced = true;
    while (!director.hasEnded()) {
        SDL_Event event;
        if (!director.isAnimating()) {
            // No frame runs in the background, but a window that is shown again is drawn at once, as it stands.
            if (SDL_WaitEventTimeout(&event, BackgroundWaitMilliseconds)) handle(event, application);
            if (state_->watch->isWindowLost()) quit();
            if (!director.hasEnded() && state_->wholeFramesToCome > 0) present();
            nextStep = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&event)) handle(event, application);
        if (state_->watch->isWindowLost()) {
            quit();
            break;
        }
        if (state_->shapeKeeper) state_->shapeKeeper->keep(director.getWinSize());
        followPlacement();

        const Clock::time_point now = Clock::now();
        nextStep = std::max(nextStep, now - (MostStepsPerDraw - 1) * FrameTime);
        for (; nextStep <= now; nextStep += FrameTime) director.step();
        followTextField();
        present();
        std::this_thread::sleep_until(nextStep);
    }
}

void Window::present() {
    // The window system gives the back buffer a new size of the window only after a swap: a frame drawn before it
    // would be cut to the old size. The swap shows what the screen shows already, the last frame where it stood; then
    // a frame kept in a texture is shown at once scaled to the new size, before the next frame is drawn whole.
    const Size pixels = state_->renderer->getPixelSize();
    const Size before = std::exchange(state_->shownSize, pixels);
    if (before != pixels) {
        SDL_RenderPresent(state_->target.get());
        if (before != Size{} && !state_->renderer->keepsFrameInWindow()) {
            showFrame();
            state_->renderer->present();
            return;
        }
    }
    const bool whole = state_->wholeFramesToCome > 0;
    if (whole) {
        --state_->wholeFramesToCome;
        state_->renderer->invalidate();
        state_->pacer.drawNext();
    }
    if (!drawFrame() && !whole) return;
    showFrame();
    state_->renderer->present();
}

void Window::drawWholeSoon() {
    state_->wholeFramesToCome = WholeFramesAfterChange;
}

void Window::quit() {
    Director::get().input().setFocus(nullptr);  // A field may store what was typed only when it loses the keyboard.
    Director::get().end();
}

void Window::setDrawsWhole(bool drawsWhole) {
    state_->renderer->setRedrawsAll(drawsWhole);
    state_->renderer->setKeepsFrameInWindow(!drawsWhole);
    drawWholeSoon();
}

void Window::setPlacementListener(std::function<void(const Placement&)> listener) {
    state_->placementListener = std::move(listener);
}

Placement Window::getPlacement() const {
    return state_->placement;
}

/// Takes the window's placement once it has stood still for a while: the size only when it is neither maximised nor
/// full screen, so that the next start opens at the size that it comes back to.
void Window::followPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(state_->window.get());
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(state_->window.get(), &width, &height);
    const Placement now{{width, height}, stateOf(*state_->window, {width, height})};
    const Clock::time_point time = Clock::now();
    if (now != state_->seen) {
        state_->seen = now;
        state_->seenSince = time;
        return;
    }
    if (time - state_->seenSince < PlacementSettles) return;
    Placement settled{now.state == Placement::State::Normal ? now.size : state_->placement.size, now.state};
    if (settled == state_->placement) return;
    state_->placement = settled;
    if (state_->placementListener) state_->placementListener(settled);
}

bool Window::drawFrame() {
    const Letterbox pixels(state_->framing, Director::get().getWinSize(), state_->renderer->getPixelSize());
    Director::get().draw(state_->canvas, pixels.getArea().size);
    if (state_->paced && !state_->pacer.shouldDraw(state_->canvas)) return false;
    return state_->renderer->draw(state_->canvas);
}

/// Where the design canvas meets the window: the kept frame goes into the letterbox, and the band around it.
void Window::showFrame() {
    const Size design = Director::get().getWinSize();
    const Letterbox pixels(state_->framing, design, state_->renderer->getPixelSize());
    state_->renderer->showFrame(pixels.getArea());
    state_->surround.draw(*state_->target, pixels, design);
}

double Window::getRedrawnArea() const {
    return state_->renderer->getStats().redrawnArea;
}

Bitmap Window::capture() {
    drawFrame();
    showFrame();
    return state_->renderer->readShown();
}

Bitmap Window::captureWhole() {
    state_->renderer->redrawWhole();
    showFrame();
    return state_->renderer->readShown();
}

void Window::handle(const SDL_Event& event, Application& application) {
    Input& input = Director::get().input();
    TextField* field = input.getFocus();
    switch (event.type) {
        case SDL_QUIT: quit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window.event, application); break;
        case SDL_SYSWMEVENT: state_->watch->note(event); break;
        case SDL_RENDER_TARGETS_RESET: drawWholeSoon(); break;  // The kept frame is lost.
        case SDL_RENDER_DEVICE_RESET:                           // So is every texture.
            state_->renderer->deviceWasReset();
            state_->surround = Surround(state_->surroundPicture);
            drawWholeSoon();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input.touchBegan(toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.touchEnded(toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: input.touchMoved(toDesign(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL:
            input.wheel(toDesign(event.wheel.mouseX, event.wheel.mouseY),
                        (event.wheel.preciseY - event.wheel.preciseX) * UnitsPerWheelNotch);
            break;
        case SDL_TEXTINPUT:
            if (field) field->insertText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            if (field) field->setComposition(event.edit.text);
            break;
        case SDL_KEYDOWN:
            if (field) {
                typeKey(event.key.keysym, *field);
            } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.back();
            }
            break;
        default: break;
    }
}

/// The window is drawn whole when what it shows may have been lost: uncovered, shown, restored or of a new size. Focus,
/// the pointer coming and going and moves leave the picture as it was. Minimising and restoring are the application's
/// steps into the background and out of it.
void Window::handleWindowEvent(int event, Application& application) {
    switch (event) {
        case SDL_WINDOWEVENT_RESIZED:
            if (state_->shapeKeeper) state_->shapeKeeper->noteResized();
            [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: drawWholeSoon(); break;
        default: break;
    }
    const bool minimized = SDL_GetWindowFlags(state_->window.get()) & SDL_WINDOW_MINIMIZED;
    if (std::exchange(state_->minimized, minimized) == minimized) return;
    Director::get().input().touchCancelled();
    minimized ? application.enterBackground() : application.enterForeground();
}

/// Keeps the input method on only while a field has the keyboard, with its candidates beside that field.
void Window::followTextField() {
    const TextField* field = Director::get().input().getFocus();
    if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (!field) return SDL_StopTextInput();
    const Letterbox box = inWindowUnits();
    const Rect bounds = field->getWorldBounds();
    const Vec2 topLeft = box.toWindow({bounds.left(), bounds.top()});
    const Vec2 bottomRight = box.toWindow({bounds.right(), bounds.bottom()});
    const SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                        static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&area);
}

Letterbox Window::inWindowUnits() const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(state_->window.get(), &width, &height);
    return {state_->framing, Director::get().getWinSize(), {width, height}};
}

Vec2 Window::toDesign(int x, int y) const {
    return inWindowUnits().toDesign({x, y});
}

}  // namespace engine
