// What showing the game costs in a real window: the CPU at rest on the screens that players leave open, and the cost
// of a battle's frames. bench/measure runs it beside the bare window, and with --before also as built from an earlier
// commit, so that it uses only what both builds have.
//
//   frame_cost_bench rest SCALE     the title, the main city, the chapter list and the tower
//   frame_cost_bench battle SCALE   a full battle between two line-ups of five
//   frame_cost_bench rest SCALE WHAT  only one of them: title, city, chapters or tower
//
// SCALE is 1 for a window of the design size, 2 for one of twice that size.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#if __has_include("engine/app/AmbientPacer.h")
#include "engine/app/AmbientPacer.h"
#include "engine/app/RasteriserThreads.h"
#define TENZARI_PACES_AMBIENT_MOTION 1
#endif
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/SceneNames.h"
#include "tests/battle/LineUps.h"
#include "tests/battle/WatchedBattle.h"
#include "tests/support/GameDriver.h"
#include "tests/support/RichSave.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FrameTime = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
/// As the game's own frame loop: after a longer stall it goes on rather than catching up.
constexpr int MostStepsPerDraw = 4;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // Every thread of the process: the driver's rasterisers too.
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The area that a frame's quads cover, clipped, in window areas: what a renderer that draws all of them blends.
double coveredArea(const engine::Canvas& canvas, engine::Size pixels) {
    double area = 0;
    const engine::Canvas::Vertex* vertex = canvas.getVertices().data();
    for (const engine::Canvas::Batch& batch : canvas.getBatches()) {
        for (int quad = 0; quad < batch.quadCount; ++quad, vertex += 4) {
            engine::Vec2 low = vertex[0].position;
            engine::Vec2 high = low;
            for (int corner = 1; corner < 4; ++corner) {
                low = {std::min(low.x, vertex[corner].position.x), std::min(low.y, vertex[corner].position.y)};
                high = {std::max(high.x, vertex[corner].position.x), std::max(high.y, vertex[corner].position.y)};
            }
            const engine::Rect bounds = batch.clip.intersection({low, {high.x - low.x, high.y - low.y}});
            if (!bounds.isEmpty()) area += static_cast<double>(bounds.size.width) * bounds.size.height;
        }
    }
    return area / (static_cast<double>(pixels.width) * pixels.height);
}

/// A window that shows the running scene as the game's window does, with vertical sync, and times the drawing apart
/// from the swap.
class Screen {
public:
    explicit Screen(int scale) : pixels_{1048.f * scale, 640.f * scale} {
#ifdef TENZARI_PACES_AMBIENT_MOTION
        engine::chooseRasteriserThreads();
#endif
        SDL_Init(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("frame cost", 0, 0, 1048 * scale, 640 * scale, SDL_WINDOW_OPENGL);
        target_ = SDL_CreateRenderer(window_, -1, 0);
        if (!target_) std::exit(1);
        SDL_RenderSetVSync(target_, 1);
        renderer_.emplace(*target_);
    }

    struct Totals {
        int frames = 0;
        int drawn = 0;
        double drawSeconds = 0;
        double blendedArea = 0;
        double redrawnArea = 0;
    };

    void showFrame() {
        ++totals_.frames;
        const Clock::time_point start = Clock::now();
        Director::get().draw(canvas_, pixels_);
#ifdef TENZARI_PACES_AMBIENT_MOTION
        if (!pacer_.shouldDraw(canvas_)) return;
#endif
        const double before = blendedSoFar(*renderer_);
        const double redrawnBefore = redrawnSoFar(*renderer_);
        if (!renderer_->draw(canvas_)) return;
        finish();
        totals_.drawSeconds += secondsSince(start);
        totals_.drawn += 1;
        totals_.blendedArea += before < 0 ? coveredArea(canvas_, pixels_) : blendedSoFar(*renderer_) - before;
        totals_.redrawnArea += redrawnBefore < 0 ? 1 : redrawnSoFar(*renderer_) - redrawnBefore;
        show(*renderer_);
        present(*renderer_);
    }

    Totals takeTotals() {
        return std::exchange(totals_, {});
    }

private:
    /// Reading a pixel back makes the driver finish the frame.
    void finish() const {
        const SDL_Rect corner{0, 0, 1, 1};
        engine::Color pixel;
        SDL_RenderReadPixels(target_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    }

    /// A renderer that keeps its frame apart copies it to the window; an older one has drawn in the window itself.
    template <typename R>
    void show(R& renderer) {
        if constexpr (requires { renderer.showFrame(engine::Rect{}); }) renderer.showFrame({{}, pixels_});
    }

    /// A renderer that may keep its frame in the window presents it itself; an older one leaves that to SDL.
    template <typename R>
    void present(R& renderer) {
        if constexpr (requires { renderer.present(); }) {
            renderer.present();
        } else {
            SDL_RenderPresent(target_);
        }
    }

    /// A renderer that counts what it blends says so; an older one blends every quad of a frame that it draws.
    template <typename R>
    static double blendedSoFar(const R& renderer) {
        if constexpr (requires { renderer.getStats().blendedArea; }) {
            return renderer.getStats().blendedArea;
        } else {
            return -1;
        }
    }

    /// The pixels drawn afresh; an older renderer draws the whole window afresh.
    template <typename R>
    static double redrawnSoFar(const R& renderer) {
        if constexpr (requires { renderer.getStats().redrawnArea; }) {
            return renderer.getStats().redrawnArea;
        } else {
            return -1;
        }
    }

    engine::Size pixels_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::optional<engine::Renderer> renderer_;
    engine::Canvas canvas_;
    Totals totals_;
#ifdef TENZARI_PACES_AMBIENT_MOTION
    engine::AmbientPacer pacer_;
#endif
};

class FrameCost : public GameDriver {
public:
    explicit FrameCost(int scale) : screen_(scale) {}

    /// Plays in real time for `seconds`, as the game's frame loop does; true once `done` holds.
    template <typename Done>
    void playFor(double seconds, Done done) {
        const Clock::time_point start = Clock::now();
        Clock::time_point nextStep = start;
        while (secondsSince(start) < seconds && !done()) {
            const Clock::time_point now = Clock::now();
            nextStep = std::max(nextStep, now - (MostStepsPerDraw - 1) * FrameTime);
            for (; nextStep <= now; nextStep += FrameTime) step();
            screen_.showFrame();
            std::this_thread::sleep_until(nextStep);
        }
    }

    void measureAtRest(const char* what) {
        playFor(10, [] { return false; });
        screen_.takeTotals();
        const double cpu = cpuSeconds();
        const Clock::time_point start = Clock::now();
        playFor(5, [] { return false; });
        report(what, cpuSeconds() - cpu, secondsSince(start));
    }

    void measureBattle() {
        storeFiveAgainstFive();
        const WatchedBattle* battle = WatchedBattle::start(true);
        screen_.takeTotals();
        const double cpu = cpuSeconds();
        const Clock::time_point start = Clock::now();
        playFor(600, [battle] { return !battle->results.empty(); });
        report("battle", cpuSeconds() - cpu, secondsSince(start));
    }

private:
    void report(const char* what, double cpu, double seconds) {
        const Screen::Totals totals = screen_.takeTotals();
        const double drawn = std::max(totals.drawn, 1);
        std::printf(
            "%-12s CPU %4.0f%%, %5.1f frames drawn a second, drawing %5.2f ms a frame, blended %5.2f and "
            "redrawn %4.2f window areas a frame\n",
            what, 100 * cpu / seconds, totals.drawn / seconds, 1000 * totals.drawSeconds / drawn,
            totals.blendedArea / std::max(totals.frames, 1), totals.redrawnArea / std::max(totals.frames, 1));
        std::fflush(stdout);
    }

    Screen screen_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "rest";
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string only = argc > 3 ? argv[3] : "";
    FrameCost game(scale);
    if (mode == "battle") {
        game.enterGame();
        makePlayerRich();
        game.measureBattle();
        return 0;
    }
    game.launchToLogin();
    if (only.empty() || only == "title") game.measureAtRest("title");
    game.enterGame();
    makePlayerRich();
    for (const auto& [name, label, word] :
         {std::tuple{scene::MainCity, "main city", "city"}, std::tuple{scene::Chapters, "chapters", "chapters"},
          std::tuple{scene::Tower, "tower", "tower"}}) {
        if (!only.empty() && only != word) continue;
        game.open(name);
        game.measureAtRest(label);
    }
}
