// What a scene of 300 sprites and 60 texts costs, beside the same quads drawn by bare SDL calls. Compare the rows of a
// single run.

#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace engine;

constexpr Size WindowSize{1048, 640};

/// The scene, every node of it swaying, and a window off the screen.
struct Stage {
    // The folders are set before any sprite is made, since the sprites name their pictures by
    // paths relative to them.
    Stage() {
        files::setFolders(TENZARI_RESOURCES, folder.path());
        director.emplace();
        director->setDesignSize(WindowSize);
        loadTheme();
        const auto scene = create<Scene>();
        for (int i = 0; i < 360; ++i) {
            const NodePtr node = i < 300 ? NodePtr(create<Sprite>(format("Role/t%d.png", 1001 + i % 8)))
                                         : create<Text>(format("银币 %d", i * 977), 22);
            // The remainders scatter the nodes the same way in every run and keep their positions
            // inside the window: x from 60 to 979, y from 50 to 589. Node 10 lands at 510, 220.
            node->setPosition({60 + i * 137 % 920, 50 + i * 71 % 540});
            // Each pair of moves ends where it began, so nodes do not drift however many steps a
            // benchmark runs.
            node->runAction(act::forever(act::sequence({act::moveBy(1, {20, 0}), act::moveBy(1, {-20, 0})})));
            scene->addChild(node);
        }
        director->replaceScene(scene);

        // The hint must be set before SDL_Init, which picks the driver; the override priority
        // makes it win over the environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_Init(SDL_INIT_VIDEO);
        window.reset(SDL_CreateWindow("", 0, 0, 1048, 640, 0));
        target.reset(SDL_CreateRenderer(window.get(), -1, 0));
        director->draw(canvas, WindowSize);
    }

    /// Reading a pixel back makes the driver finish the frame.
    void finishFrame() const {
        const SDL_Rect corner{0, 0, 1, 1};
        Color pixel;
        SDL_RenderReadPixels(target.get(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    }

    TemporaryFolder folder;
    // Members are destroyed from last to first, so the renderer goes before its window. The
    // director is optional because it is made only after the folders are set.
    std::optional<Director> director;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> target;
    Canvas canvas;
};

void drawBare(benchmark::State& state) {
    const Stage stage;
    // One SDL texture for each distinct texture of the canvas, however many batches use it.
    // Declared after the stage, they are destroyed before the renderer that owns them.
    std::map<const Texture*, SdlPtr<SDL_Texture>> textures;
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> quads;
    const Canvas::Vertex* corner = stage.canvas.getVertices().data();
    for (const Canvas::Batch& batch : stage.canvas.getBatches()) {
        SdlPtr<SDL_Texture>& texture = textures[batch.texture.get()];
        if (!texture) {
            const Bitmap bitmap = batch.texture->rasterize().halved();
            texture.reset(
                SDL_CreateTexture(stage.target.get(), SDL_PIXELFORMAT_RGBA32, 0, bitmap.width, bitmap.height));
            SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
        // The vertices of all batches lie in one run, four to a quad, so `corner` carries on from
        // one batch to the next and is never reset.
        for (int quad = 0; quad < batch.quadCount; ++quad, corner += 4) {
            // Corners 3 and 1 are opposite: with 3 at 60, 50 and 1 at 100, 90 the quad is 40 by
            // 40.
            const Vec2 topLeft = corner[3].position;
            const Vec2 extent = corner[1].position - topLeft;
            quads.push_back({texture.get(), {topLeft.x, topLeft.y, extent.x, extent.y}});
        }
    }
    const auto drawFrame = [&] {
        SDL_RenderClear(stage.target.get());
        for (const auto& [texture, rect] : quads) SDL_RenderCopyF(stage.target.get(), texture, nullptr, &rect);
        stage.finishFrame();
    };
    drawFrame();  // The first frame also compiles the driver's shaders.
    for ([[maybe_unused]] auto frame : state) drawFrame();
}

// The director is never stepped here, so the nodes stand still and each frame's canvas holds the
// same scene; only invalidate() makes the `changed` case draw it again. The draw before the loop
// keeps first-frame work out of the timing.
void drawScene(benchmark::State& state, bool changes) {
    Stage stage;
    Renderer renderer(*stage.target);
    renderer.draw(stage.canvas);
    stage.finishFrame();
    for ([[maybe_unused]] auto frame : state) {
        if (changes) renderer.invalidate();
        stage.director->draw(stage.canvas, WindowSize);
        if (renderer.draw(stage.canvas)) stage.finishFrame();
    }
}

void stepScene(benchmark::State& state) {
    Stage stage;
    for ([[maybe_unused]] auto frame : state) stage.director->step();
    // The library multiplies the value by the iterations and divides by the time taken: were
    // FrameSeconds 0.02, steps of 0.5 ms would show as 40.
    state.counters["timesRealTime"] = {FrameSeconds, benchmark::Counter::kIsIterationInvariantRate};
}

BENCHMARK(drawBare)->UseRealTime();
BENCHMARK_CAPTURE(drawScene, changed, true)->UseRealTime();
BENCHMARK_CAPTURE(drawScene, unchanged, false)->UseRealTime();
BENCHMARK(stepScene);

}  // namespace
