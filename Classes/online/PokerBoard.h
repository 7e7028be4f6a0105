// The board on which a reward is drawn from five shuffled cards.
#pragma once

#include <array>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/CScene.h"

/// The pick decides nothing: the card that was chosen beforehand slips under the player's finger. The board removes
/// itself when it is closed.
class PokerBoard : public CLayer {
public:
    static constexpr int CardCount = 5;

    /// Lays the first five rewards out face up; there must be that many. The one at `grantIndex` is granted at the
    /// pick.
    void setReward(const std::vector<GiveInfo>& rewards, int grantIndex);

private:
    bool init() override;
    void shuffle();
    void allowPick();
    void pick(Button* touched);
    void presentWonCard();
    void allowClose();

    std::array<Button*, CardCount> cards_{};
    Button* wonCard_ = nullptr;
    GiveInfo prize_;
    Node* backdrop_ = nullptr;
    Button* mainButton_ = nullptr;  ///< Starts the shuffle, and later closes the board.
    bool canClick_ = false;
};
