// The daily sign-in.
#pragma once

#include <vector>

#include "framework/CScene.h"
#include "town/SignIn.h"

class CIcon;
class JsonValue;

/// An overlay with the month's rewards and three chests. It shows the month as the server last reported it.
class EveryDayGive : public Layer {
private:
    enum class Claim { Free, MakeUp };

    struct Chest {
        SignInChest rule;
        Node* node;
    };

    bool init() override;
    void addDayIcons();
    void addChests();
    void takeMonth(const JsonValue& data);

    /// Redraws everything that depends on the month.
    void initLayer();
    void showDays();
    void showChest(const Chest& chest);

    void offerMakeUp();
    /// Asks the server for the next sign-in. Nothing is paid or granted unless it agrees.
    void doGetDayGive(Claim claim);
    void grantDay(int index, Claim claim, int price);
    void claimChest(const SignInChest& chest);

    SignInMonth month_;
    std::vector<GiveInfo> dayGives_;

    Node* layout_ = nullptr;
    Widget* signButton_ = nullptr;
    Widget* buQianButton_ = nullptr;
    LoadingBar* bar_ = nullptr;
    std::vector<CIcon*> dayIcons_;
    /// Marks the next reward.
    Node* backLight_ = nullptr;
    std::vector<Chest> boxNodes_;
};
