// The whole game in a real window: its start, its memory, the building of its screens and its frames in a battle.
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "bench/Process.h"
#include "desktop/Host.h"
#include "engine/app/Window.h"
#include "framework/Popup.h"
#include "tests/battle/LineUps.h"
#include "tests/battle/WatchedBattle.h"
#include "tests/support/GameDriver.h"
#include "tests/support/RichSave.h"

namespace {

// Whatever `work` returns is dropped inside the timed span, so the time to destroy it counts too.
template <typename Work>
double millisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// As the desktop program starts, embedded server and all.
void measureStart(const std::filesystem::path& dataDir) {
    // The host comes first because the window takes its attributes from the host's application;
    // going out of scope, the window is destroyed before it.
    desktop::Host host({std::filesystem::path(TENZARI_RESOURCES).parent_path(), dataDir});
    engine::Window window(host.getApplication().getViewAttributes(), engine::Window::Kind::OnScreen);
    host.getApplication().launch();
    Director::get().step();
    window.present();
    std::printf("game: first frame %.0f ms\n", millisecondsSinceStart());
}

class Tour : public GameDriver {
public:
    Tour() {
        enterGame();
        window_.emplace(engine::createApplication()->getViewAttributes(), engine::Window::Kind::OnScreen);
        // The same 120 frames run before the reading in measureCityAgain, so that the two readings
        // compare like with like.
        play(120);
        freshCity_ = residentMegabytes();
        std::printf("main city: memory %.0f MB\n", freshCity_);
        makePlayerRich();
    }

    // Builds of the first round do not compete for the slowest, since they may still have pictures
    // to load.
    void measureScreens() {
        for (int round = 1; round <= 10; ++round) {
            for (const SceneEntry& entry : getSceneTable()) {
                if (entry.name != scene::Update) visit(entry, round > 1);
            }
            forgetHistory();
            std::printf("%s%.0f", round == 1 ? "memory after each round of all screens, MB: " : " ",
                        residentMegabytes());
        }
        std::printf("\nslowest screen to build: %s, %.1f ms\n", slowestScreen_.c_str(), slowestBuild_);
    }

    void measureBattle() {
        storeFiveAgainstFive();
        const WatchedBattle* battle = WatchedBattle::start(true);
        std::vector<double> frames;
        while (battle->results.empty()) frames.push_back(millisecondsOf([this] { play(1); }));
        std::sort(frames.begin(), frames.end());
        const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
        // The list is sorted, so the percentile is a plain index: of 1,000 frames it is number
        // 990, the tenth from the top. A mean of 20 ms prints as 50 a second.
        std::printf("battle: %zu frames, mean %.1f ms (%.0f a second), 99th percentile %.1f ms, worst %.1f ms\n",
                    frames.size(), mean, 1000 / mean, frames[frames.size() * 99 / 100], frames.back());
    }

    /// After the rounds of every screen and the battle.
    void measureCityAgain() {
        open(scene::MainCity);
        play(120);
        const double now = residentMegabytes();
        std::printf("main city after all that: memory %.0f MB, %.2f times the fresh city's\n", now, now / freshCity_);
    }

private:
    // Adds no pause of its own between frames, so the pace is whatever stepping and presenting
    // take.
    void play(int frames) {
        for (; frames > 0; --frames) {
            step();
            window_->present();
        }
    }

    // Opens each screen from the main city and shows it for two frames; the build that is timed is
    // a further one, which is never shown.
    void visit(const SceneEntry& entry, bool picturesAreLoaded) {
        open(scene::MainCity);
        open(entry.name);
        play(2);
        const double cost = millisecondsOf(entry.build);
        if (picturesAreLoaded && cost > slowestBuild_) {
            slowestBuild_ = cost;
            slowestScreen_ = entry.name;
        }
    }

    // Optional because the constructor enters the game before it makes the window.
    std::optional<engine::Window> window_;
    std::string slowestScreen_;
    double slowestBuild_ = 0;
    double freshCity_ = 0;
};

}  // namespace

/// With a data folder, only the start is measured.
int main(int argc, char** argv) {
    // No Tour is made on this path, so its work in entering the game stays out of the start time.
    if (argc > 1) {
        measureStart(argv[1]);
    } else {
        Tour tour;
        tour.measureScreens();
        tour.measureBattle();
        tour.measureCityAgain();
    }
}
