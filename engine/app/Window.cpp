#include "engine/app/Window.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/app/AmbientPacer.h"
#include "engine/app/RasteriserThreads.h"
#include "engine/app/ShapeKeeper.h"
#include "engine/app/Surround.h"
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
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failTo("reach the display");
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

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
    State(Kind kind, Framing chosenFraming, const std::string& surroundPicture)
        : video(kind), framing(chosenFraming), surround(surroundPicture) {}

    VideoSystem video;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> target;
    std::unique_ptr<Renderer> renderer;
    Canvas canvas;
    bool minimized = false;
    Framing framing;
    Surround surround;
    std::optional<ShapeKeeper> shapeKeeper;
    AmbientPacer pacer;
    bool paced = false;  ///< In the frame loop, where a screen at rest is drawn less often.
};

Window::Window(const ViewAttributes& attributes, Kind kind, Framing framing)
    : state_(std::make_unique<State>(kind, framing, attributes.surround)) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    const auto width = static_cast<int>(attributes.frameSize.width);
    const auto height = static_cast<int>(attributes.frameSize.height);
    const auto open = [&](Uint32 flags) {
        state_->window.reset(SDL_CreateWindow(attributes.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags));
        return state_->window != nullptr;
    };
    // Without OpenGL, SDL draws in software: slower and rougher, but playable.
    if (!open(SDL_WINDOW_OPENGL) && !open(0)) failTo("open a window");
    SDL_SetWindowMinimumSize(state_->window.get(), width / 2, height / 2);
    if (framing == Framing::KeepShape) state_->shapeKeeper.emplace(*state_->window, Size{width, height});
    state_->target.reset(SDL_CreateRenderer(state_->window.get(), -1, 0));
    if (!state_->target) failTo("draw in the window");
    if (kind == Kind::OnScreen) SDL_RenderSetVSync(state_->target.get(), 1);
    state_->renderer = std::make_unique<Renderer>(*state_->target);
    SDL_StopTextInput();
}

Window::~Window() = default;

void Window::run(Application& application) {
    Director& director = Director::get();
    Clock::time_point nextStep = Clock::now();
    state_->paced = true;
    while (!director.hasEnded()) {
        SDL_Event event;
        if (!director.isAnimating()) {
            if (SDL_WaitEvent(&event)) handle(event, application);
            nextStep = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&event)) handle(event, application);
        if (state_->shapeKeeper) state_->shapeKeeper->keep(director.getWinSize());

        const Clock::time_point now = Clock::now();
        nextStep = std::max(nextStep, now - (MostStepsPerDraw - 1) * FrameTime);
        for (; nextStep <= now; nextStep += FrameTime) director.step();
        followTextField();
        present();
        std::this_thread::sleep_until(nextStep);
    }
}

void Window::present() {
    if (!drawFrame()) return;
    showFrame();
    state_->renderer->present();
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
        case SDL_QUIT:
            input.setFocus(nullptr);  // A field may store what was typed only when it loses the keyboard.
            Director::get().end();
            break;
        case SDL_WINDOWEVENT: {
            state_->renderer->invalidate();
            state_->pacer.drawNext();
            if (event.window.event == SDL_WINDOWEVENT_RESIZED && state_->shapeKeeper)
                state_->shapeKeeper->noteResized();
            const bool minimized = SDL_GetWindowFlags(state_->window.get()) & SDL_WINDOW_MINIMIZED;
            if (std::exchange(state_->minimized, minimized) == minimized) break;
            input.touchCancelled();
            minimized ? application.enterBackground() : application.enterForeground();
            break;
        }
        case SDL_RENDER_TARGETS_RESET:  // The kept frame is lost.
            state_->renderer->invalidate();
            state_->pacer.drawNext();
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
            if (field) typeKey(event.key.keysym, *field);
            break;
        default: break;
    }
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
