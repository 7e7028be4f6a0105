// The tavern (jiuguan), where tokens and ingots summon heroes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/CScene.h"

class Daoju;
class Role2;

/// Each result is granted at once and then dealt as a card into a row of five, so leaving early loses nothing.
class JiuGuanScene : public CScene {
public:
    /// Draws with a token that has been paid, and deals the result.
    void useZhaoHuan(const Daoju* token);
    /// Grants and deals `value` of a hero's fragments, or a hero of quality `value`. The callback runs when the card
    /// lies in its place.
    void addCard(const std::string& name, int value, std::function<void()> onDone = {});
    void clearCard();

private:
    bool init() override;
    void update(float seconds) override;
    void showPool();
    void summon(const char* token, const char* currency, int price);

    void dealFragments(const std::string& name, int count, int slot, const Action& whenDone);
    void dealHero(const Role2& hero, int slot, const Action& whenDone);
    void sendToSlot(Node& card, int slot, const Action& whenDone);
    void describe(const Role2& hero, int slot);
    void closeDescription();

    Node* rootNode_ = nullptr;
    Node* cards_ = nullptr;
    std::vector<const Daoju*> heroPool_;
    int cardCount_ = 0;
    bool lastWasHero_ = false;
    /// False while the last card of a row is dealt, which the next summon would sweep away unseen.
    bool canSummon_ = true;
};
