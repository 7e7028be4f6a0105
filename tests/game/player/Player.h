// A scripted player. He reads the game's state as a person reads the screen, but acts by taps alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/GiveInfo.h"
#include "tests/game/player/Diary.h"
#include "tests/support/GameDriver.h"

class Role2;
struct ShopGood;

/// He is diligent but no expert: he takes what is offered, spreads his points evenly, casts every skill as soon as it
/// lights up, and leaves the blacksmith and the world boss alone. Each activity starts and ends in the main city.
class Player {
public:
    explicit Player(GameDriver& game) : game_(game) {}

    /// From a new account, with two or three visits a day, until so many chapters are cleared or the days run out.
    const Diary& play(int chapters, int mostDays);

private:
    // The day (Player.cpp).
    void visit();
    void strengthen();
    /// Does something, and books what it brings in under that heading.
    void earn(const std::string& source, void (Player::*activity)());
    bool isDone() const;

    // Getting about (Taps.cpp). A press first clears away whatever has popped up.
    bool dismissPopup();
    void dismissPopups();
    void patiently(const std::function<void()>& tap);
    void press(std::string_view path);
    void press(Node* node);
    void pressText(std::string_view caption);
    /// The tab that is showing already is disabled, and is left alone.
    void chooseTab(std::string_view caption);
    /// Presses every button at the path that is enabled, once each.
    void pressEach(std::string_view path);
    bool offers(std::string_view path) const;
    bool isInCity() const;
    void goBackToCity();
    /// Casts skills and reads the talk until the battle shows its result.
    void fightUntil(const std::function<bool()>& isOver);

    // What is free (Gifts.cpp).
    void claimGifts();
    void claimMail();
    void claimEvents();
    void claimTasks();
    void useBackpack();

    // Spending (Shopping.cpp).
    void recruit();
    void shop();
    void buyEquipment();
    void buyFragments();
    void buy(std::string_view tableName, const std::string& name, int wanted);

    // The team (Heroes.cpp).
    /// The five most promising heroes of different names, the best first.
    static std::vector<Role2*> favourites();
    static int teamPower();
    /// What their next steps lack in fragments, the least first.
    static std::vector<GiveInfo> missingFragments();
    void formTeam(const std::string& mode);
    void chooseHero(const Role2& hero);
    void equip();
    void develop();
    void train(const Role2& hero);

    // The campaign (Stages.cpp).
    void openChapter(int chapter);
    void openStage(int index);
    bool fightStage();
    void advance();
    void sweep(int chapter, int index);
    void sweepForFragments();
    void sweepStages();

    // Everything else that is played (SideModes.cpp).
    void shakeMoneyTree();
    void climbTower();
    void fightInArena();
    void explore();

    GameDriver& game_;
    Diary diary_;
    int chaptersWanted_ = 0;
    /// The team's power when it last lost a new stage; 0 after a victory.
    int powerAtDefeat_ = 0;
};
