// The board on which a reward is drawn from five shuffled cards.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/CScene.h"

/// The pick decides nothing: the card that was chosen beforehand slips under the player's finger.
class PokerBoard : public CLayer {
public:
    static constexpr int CardCount = 5;

    /// Lays the first five rewards out face up; there must be that many. The one at `grantIndex` is granted at the
    /// pick. With `autoFlip` the board starts, picks and closes without the player.
    void setReward(const std::vector<GiveInfo>& rewards, int grantIndex, bool autoFlip = false);
    /// Runs when the board closes.
    void setCallBack(std::function<void()> callBack) { callBack_ = std::move(callBack); }
    /// The board then stays when it has closed, where it would have removed itself.
    PokerBoard* setIsNoAutoRemove();

private:
    bool init() override;
    void shuffle();
    void resetClick();
    void pick(Button* touched);
    void presentWonCard();
    void allowClose();
    void close();

    std::array<Button*, CardCount> cards_{};
    Button* wonCard_ = nullptr;
    GiveInfo prize_;
    Node* backdrop_ = nullptr;
    Button* mainButton_ = nullptr;  ///< Starts the shuffle, and later closes the board.
    std::function<void()> callBack_;
    bool canClick_ = false;
    bool autoFlip_ = false;
    bool autoRemove_ = true;
};
