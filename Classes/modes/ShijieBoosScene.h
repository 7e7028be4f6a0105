// The screen of the world (shijie) boss, whom all players fight together.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/CScene.h"
#include "modes/WorldBoss.h"

class JsonValue;

/// Polls the server, and shows what it reports: the wait for the boss, the running fight, or its result and the boxes.
class ShijieBoosScene : public CScene {
private:
    enum Page { BossPage, BoxPage };

    // The frame (ShijieBoosScene.cpp).
    bool init() override;
    void leave();
    void showRules();
    void createBossByIndex(int row);
    void startSpeech();
    void updataData();
    void createByData(const JsonValue& data);
    void allowPageDrag(bool allowed);
    void lockOnBossPage();
    void createNoOpen();
    void showOwnRecord();
    int secondsLeft() const;
    void showCountdowns();
    void showKill();

    // The running fight (ShijieBoosFight.cpp).
    void wireFightPanel();
    void createKillBoos();
    void showTopList();
    void showChallenge();
    void offerSkip();
    void applyAutoChallenge();
    void autoUpdata();
    void startGame(int price);
    void enterBattle(const JsonValue& ticket, int price);

    // After the fight (ShijieBoosBoxes.cpp).
    void wireBoxPage();
    void createBox();
    void showResultPanel();
    void continueToBoxes();
    void buildBoxPage();
    void requestBox();
    void showOpenedBox(const JsonValue& data);
    void showBoxCount(const worldboss::Boxes& boxes);
    void reshGiftList();

    Node* rootNode_ = nullptr;
    PageView* pageView_ = nullptr;
    Node* notOpenPanel_ = nullptr;
    Node* fightPanel_ = nullptr;
    Node* boxPanel_ = nullptr;
    Node* endPanel_ = nullptr;
    Node* bossBody_ = nullptr;  ///< Null when the table has no boss.
    std::vector<std::string> sayLines_;

    worldboss::Report report_;
    /// The poll that is under way, or whose failure the player has yet to answer.
    NodeRef<> poll_;
    bool needRefresh_ = false;
    /// From a request for a fight to its failure, and once the player has chosen to leave.
    bool isLeaving_ = false;

    /// Set until the result of the fight has been shown.
    bool killFeedOn_ = true;
    /// The chance of a slash (刀光, daoguang) in each tick of the feed, in percent less one.
    int daoGuangProp_ = 0;
    std::deque<BoosKillInfo> killQueue_;
};
