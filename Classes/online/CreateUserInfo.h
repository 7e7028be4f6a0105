// The player's profile, where they choose a name and a head picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Ui.h"

/// An overlay of the main city with two panels, of which one shows at a time: the information and the renaming.
class CreateUserInfo : public Layer {
public:
    /// Refreshes the information panel.
    void initInfo();
    /// Opens the rename (修改) panel, with no head picked.
    void showXiuGai();

    /// Runs when a request to rename has ended, whether in success or in failure.
    std::function<void()> onRenameEnded = [] {};

private:
    static constexpr int NoIcon = -1;

    bool init() override;
    void wireInfoPanel();
    void wireRenamePanel();
    void turnTo(Node* panel);
    void levelUp();

    void pickHead(int icon);
    void fetchRandomName();
    void checkRename();
    void sendRename(const std::string& name);
    void updateSuccess();

    Node* infoPanel_ = nullptr;
    Node* editPanel_ = nullptr;
    TextField* nameField_ = nullptr;
    std::vector<Widget*> headButtons_;
    int selectIconId_ = NoIcon;
};
