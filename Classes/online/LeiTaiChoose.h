// The panel on which the player finds an opponent for the arena (leitai).
#pragma once

#include <functional>

#include "framework/CScene.h"

class JsonValue;

/// Fields the player's arena team when it is built, and the opponent's when the server has named one. `onFound` runs
/// only then, so that a search that fails costs nothing.
class LeiTaiChoose : public CLayer {
public:
    /// Asks for a random opponent.
    void findEnemy(std::function<void()> onFound);
    /// Asks for one player, to take revenge on. The panel is hidden until they are found, and goes if they are not.
    void chooseEnemy(int vsUserId, std::function<void()> onFound);

private:
    enum class Match { Random, Revenge };

    bool init() override;
    void matchForAToken();
    void matchAgain();
    void startFight();
    void showTokens();
    void showOnly(std::initializer_list<const Widget*> buttons);
    void requestOpponent(int vsUserId, Match match, std::function<void()> onFound, std::function<void()> onFailure);
    void takeOpponent(const JsonValue& opponent, Match match);

    Node* panel_ = nullptr;
    ImageView* portrait_ = nullptr;
    Widget* matchButton_ = nullptr;
    Widget* rematchButton_ = nullptr;
    Widget* fightButton_ = nullptr;
    Widget* closeButton_ = nullptr;
};
