// The yardstick: a window of the game's size that SDL clears, and nothing else.
//
//   bare_window_bench           its first frame and its memory
//   bare_window_bench SCALE     its CPU while it presents 60 empty frames a second, SCALE times the game's size
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/Process.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// As the game's frame loop paces itself: 60 frames a second, each presented with vertical sync.
void presentFor(SDL_Renderer* renderer, std::chrono::seconds length) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + length;
    for (Clock::time_point next = Clock::now(); next < end; next += std::chrono::nanoseconds(1'000'000'000) / 60) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        std::this_thread::sleep_until(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::atoi(argv[1]) : 0;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("bare", 0, 0, 1048 * std::max(scale, 1), 640 * std::max(scale, 1), SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    if (scale == 0) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        std::printf("bare window: first frame %.0f ms, memory %.0f MB\n", millisecondsSinceStart(),
                    residentMegabytes());
    } else {
        SDL_RenderSetVSync(renderer, 1);
        presentFor(renderer, std::chrono::seconds(3));
        const double cpu = cpuSeconds();
        presentFor(renderer, std::chrono::seconds(5));
        std::printf("bare window x%d: CPU %.0f%% presenting 60 empty frames a second\n", scale,
                    100 * (cpuSeconds() - cpu) / 5);
    }
    SDL_Quit();
}
