// The few calls into features that the caller cannot know. The application delegate fills them in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Navigation.h"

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

    /// Takes a new player from the login screen into the opening story.
    std::function<void()> playOpeningStory = [] { GoToScene(scene::MainCity); };

    /// Builds the main city's mailbox, which takes over the panel with its two buttons. May return null.
    std::function<std::shared_ptr<engine::Node>(engine::Node& panel)> createMailbox = [](engine::Node&) {
        return nullptr;
    };
};

inline AppHooks& appHooks() {
    static AppHooks hooks;
    return hooks;
}
