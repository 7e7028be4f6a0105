#include "engine/scene/Director.h"

#include <cassert>
#include <utility>

#include "engine/anim/ArmatureData.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/base/Files.h"
#include "engine/base/MainThread.h"
#include "engine/base/Memory.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

Director* current = nullptr;

/// A second after a change of screen, the old one is freed and the new one has drawn its pictures.
constexpr int FramesBeforeGivingBack = 60;

}  // namespace

Director::Director()
    : store_(std::make_unique<SettingsStore>(files::getWritablePath())),
      http_(std::make_unique<HttpClient>()),
      audio_(std::make_unique<Audio>()),
      input_(std::make_unique<Input>()),
      scheduler_(std::make_unique<Scheduler>()) {
    assert(!current && "one director at a time");
    current = this;
    memory::configureAllocator();
}

Director::~Director() {
    // Nodes go first, while the services that their callbacks may refer to still stand.
    replaceScene(nullptr);
    scheduler_->step(0);
    freeRemovedNodes();
    http_.reset();
    dropMainThreadTasks();
    purgeCachedData();
    current = nullptr;
}

Director& Director::get() {
    assert(current && "the host makes the director before anything else");
    return *current;
}

void Director::replaceScene(const std::shared_ptr<Scene>& scene, float fadeSeconds) {
    if (const std::shared_ptr<Scene> old = std::exchange(scene_, scene)) {
        old->exit();
        old->cancelTasks();
        keepUntilFrameEnd(old);
    }
    fadeSeconds_ = fadeLeft_ = fadeSeconds;
    framesBeforeGivingBack_ = FramesBeforeGivingBack;
    if (scene) scene->enter();
}

void Director::step() {
    runMainThreadTasks();
    if (!paused_) scheduler_->step(FrameSeconds * timeScale_);
    fadeLeft_ = std::max(fadeLeft_ - FrameSeconds, 0.f);
    freeRemovedNodes();
    // What the old screen held is free now, but the allocator would keep it.
    if (framesBeforeGivingBack_ > 0 && --framesBeforeGivingBack_ == 0) memory::giveBack();
}

void Director::freeRemovedNodes() {
    while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

void Director::draw(Canvas& canvas, Size pixels) {
    canvas.begin(designSize_, pixels);
    if (scene_) scene_->visit(canvas, {});
    if (fadeLeft_ > 0) canvas.fill({}, {{}, designSize_}, mix(Color::Clear, Color::Black, fadeLeft_ / fadeSeconds_));
}

void Director::purgeCachedData() {
    clearLayoutCache();
    ArmatureStore::clear();
    SpriteFrameCache::clear();
    AnimationCache::clear();
    clearTextureCache();
    Font::clearCache();
}

}  // namespace engine
