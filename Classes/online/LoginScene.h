// The title screen, which logs in before it lets the player start.
#pragma once

#include <functional>

#include "framework/CScene.h"

class LoginScene : public CScene {
private:
    enum class Then { Wait, Start };

    bool init() override;
    void update(float seconds) override;
    void showAccountAndVersions();
    void showAccount();
    /// In the start's place, while a save code holds the game here.
    void showLockNotice(bool shown);
    void showWhatsNew();
    /// Says what the start had to set aside of a damaged save, and where it lies.
    void showSaveRepair();
    void askForNewGame();
    /// The dialog of the save codes (存档, cundang).
    void showCundang();

    /// Runs `next` unless a pending save code locks this device.
    void checkId(std::function<void()> next);
    void login(Then then);
    /// Gives a player without an account a fresh save.
    void initFirst();
    void startGame();

    Node* layout_ = nullptr;
    Widget* startButton_ = nullptr;
    Node* lockNotice_ = nullptr;
    /// The account that the screen names.
    int shownAccount_ = 0;
    bool ready_ = false;
};
