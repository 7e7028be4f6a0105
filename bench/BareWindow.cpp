// The yardstick: a window of the game's size that SDL clears, and nothing else.
#include <SDL.h>

#include <cstdio>

#include "bench/Process.h"

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1048, 640, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("bare window: first frame %.0f ms, memory %.0f MB\n", millisecondsSinceStart(), residentMegabytes());
    SDL_Quit();
}
