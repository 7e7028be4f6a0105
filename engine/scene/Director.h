// The one object that a running game hangs on: the scene, the clock of frames, and the engine's services.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Audio;
class Canvas;
class HttpClient;
class Input;
class Node;
class Scene;
class Scheduler;
class SettingsStore;

/// Every frame advances the game by exactly this much, times the time scale.
inline constexpr float FrameSeconds = 1.f / 60;

/// The host makes one after `files::setFolders`; the settings store opens in the writable folder.
class Director {
public:
    Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    static Director& get();

    SettingsStore& store() { return *store_; }
    HttpClient& http() { return *http_; }
    Audio& audio() { return *audio_; }
    Input& input() { return *input_; }
    Scheduler& scheduler() { return *scheduler_; }

    /// The design size. The window shows it stretched over its whole area, or as large as it fits in its own shape.
    Size getWinSize() const { return designSize_; }
    void setDesignSize(Size size) { designSize_ = size; }

    Scene* getRunningScene() const { return scene_.get(); }
    /// The new scene runs at once, fading in from black if asked to; the old one is freed at the end of the frame.
    void replaceScene(const std::shared_ptr<Scene>& scene, float fadeSeconds = 0);

    /// Time scale and pause act on actions, timers, timelines and armatures. Drawing and touch go on.
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    bool isPaused() const { return paused_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    /// While the animation is stopped the host runs no frames at all.
    bool isAnimating() const { return animating_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }

    /// Asks the host to leave its frame loop.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    /// One frame: what other threads have posted, then actions and timers, then freeing what was removed.
    void step();
    void draw(Canvas& canvas, Size pixels);

    /// Forgets the cached pictures, fonts, layouts and armatures, after the files behind them have changed.
    void purgeCachedData();

    void keepUntilFrameEnd(std::shared_ptr<Node> node) { removed_.push_back(std::move(node)); }

private:
    void freeRemovedNodes();

    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Scheduler> scheduler_;
    std::shared_ptr<Scene> scene_;
    std::vector<std::shared_ptr<Node>> removed_;

    Size designSize_{960, 640};
    float timeScale_ = 1;
    float fadeSeconds_ = 0;
    float fadeLeft_ = 0;
    int framesBeforeGivingBack_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
};

}  // namespace engine
