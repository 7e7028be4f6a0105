#include "engine/app/ErrorBox.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "engine/app/Display.h"

namespace engine {
namespace {

constexpr int FontSize = 20;
constexpr int TextWidth = 480;
constexpr int Margin = 28;
constexpr SDL_Rect ButtonSize{0, 0, 120, 40};
// The palette of the game's panels: paper, ink and lacquer.
constexpr SDL_Color Paper{0xF3, 0xE6, 0xC8, 0xFF};
constexpr SDL_Color Ink{0x2B, 0x21, 0x18, 0xFF};
constexpr SDL_Color Lacquer{0x5A, 0x1E, 0x17, 0xFF};
constexpr char ButtonCaption[] = "确定";

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* pointer) const {
        Free(pointer);
    }
};
using FontPtr = std::unique_ptr<TTF_Font, Deleter<TTF_CloseFont>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter<SDL_FreeSurface>>;
using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter<SDL_DestroyTexture>>;

/// What closes the box.
bool closes(const SDL_Event& event, const SDL_Rect& button) {
    switch (event.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            return event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
                   event.key.keysym.sym == SDLK_ESCAPE;
        case SDL_MOUSEBUTTONUP: {
            const SDL_Point point{event.button.x, event.button.y};
            return event.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&point, &button);
        }
        default: return false;
    }
}

/// Draws the box and waits for the player. The font and the text's surfaces are made.
bool runBox(const std::string& title, SDL_Surface& text, SDL_Surface& caption) {
    const int width = std::max(text.w, TextWidth) + 2 * Margin;
    const int height = Margin + text.h + Margin + ButtonSize.h + Margin;
    const WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                            height, SDL_WINDOW_SHOWN));
    if (!window) return false;
    // In software, since a display that cannot run the game may not run a graphics driver either.
    const RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return false;
    const TexturePtr textPicture(SDL_CreateTextureFromSurface(renderer.get(), &text));
    const TexturePtr captionPicture(SDL_CreateTextureFromSurface(renderer.get(), &caption));
    const SDL_Rect textPlace{Margin, Margin, text.w, text.h};
    const SDL_Rect button{(width - ButtonSize.w) / 2, height - Margin - ButtonSize.h, ButtonSize.w, ButtonSize.h};
    const SDL_Rect captionPlace{button.x + (button.w - caption.w) / 2, button.y + (button.h - caption.h) / 2, caption.w,
                                caption.h};
    for (SDL_Event event{}; !closes(event, button);) {
        SDL_SetRenderDrawColor(renderer.get(), Paper.r, Paper.g, Paper.b, Paper.a);
        SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), textPicture.get(), nullptr, &textPlace);
        SDL_SetRenderDrawColor(renderer.get(), Lacquer.r, Lacquer.g, Lacquer.b, Lacquer.a);
        SDL_RenderFillRect(renderer.get(), &button);
        SDL_RenderCopy(renderer.get(), captionPicture.get(), nullptr, &captionPlace);
        SDL_RenderPresent(renderer.get());
        if (SDL_WaitEvent(&event) == 0) return false;
    }
    return true;
}

}  // namespace

bool showErrorBox(const std::string& title, const std::string& text, const std::filesystem::path& font) {
    // A signal ends the program as it would any other, and the box with it; SDL would take it for a close, and miss it
    // altogether while the system's box waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Never a box on a driver without a screen, which would wait for a click that cannot come.
    if (startVideoOnScreen()) return false;
    if (TTF_Init() != 0) return false;
    bool shown = false;
    if (const FontPtr face(TTF_OpenFont(font.c_str(), FontSize)); face) {
        const SurfacePtr lines(TTF_RenderUTF8_Blended_Wrapped(face.get(), text.c_str(), Ink, TextWidth));
        const SurfacePtr caption(TTF_RenderUTF8_Blended(face.get(), ButtonCaption, Paper));
        shown = lines && caption && runBox(title, *lines, *caption);
    } else {
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
    }
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace engine
