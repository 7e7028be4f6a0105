// The few calls that the core makes upwards, into features that it cannot know. The application delegate fills them in.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

struct AppHooks {
    /// Lays the tutorial over a screen that has just been built.
    std::function<void(const std::string& sceneName, engine::Node& screen)> addTutorialOverlay = [](const std::string&,
                                                                                                    engine::Node&) {};

    /// Sends the save to the server, and calls back however that ends.
    std::function<void(std::function<void()> done)> uploadSave = [](const std::function<void()>& done) { done(); };

    /// Makes the daily tasks claimable again, counting from now. The daily reset calls it first.
    std::function<void()> restartDailyTasks = [] {};
};

inline AppHooks& appHooks() {
    static AppHooks hooks;
    return hooks;
}
