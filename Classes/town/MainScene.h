// The main city, from which every feature is opened.
#pragma once

#include <map>
#include <string>

#include "framework/CScene.h"

namespace engine {
class RadialProgress;
}

/// It is built anew at every return from another full screen, and then runs its entry checks again.
class MainScene : public CScene {
private:
    using Menu = std::map<std::string, Widget*>;

    bool init() override;
    void showPlayer();
    void findMenu();
    void showOpenFeatures();
    void press(const std::string& entry);
    void toggleMenus();

    /// The entry checks.
    void check();
    /// Starts the half-second tick and tells the server how the player stands.
    void checkNew();
    /// Shows the meal of the hour.
    void showEvent();
    /// Makes up to a save from an older version for what it has missed.
    void checkVersion();
    void showCompensation();

    /// Shows the level and the experience.
    void judeExp();
    /// Works out the player's power (战斗力).
    void judeZDL();
    /// The red dots arrive one to a tick, in one pass through the menu.
    void showNextRedDot();

    Node* layout_ = nullptr;
    Node* playerPanel_ = nullptr;
    engine::RadialProgress* experienceRing_ = nullptr;
    /// The buttons by the scene that each opens.
    Menu menu_;
    Menu::const_iterator nextRedDot_;
};
