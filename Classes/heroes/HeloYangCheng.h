// The hero's (Helo) development (养成) screen.
#pragma once

#include <string>

#include "data/BattleData.h"
#include "framework/CScene.h"
#include "heroes/HeroWidgets.h"

class Daoju;
class Role2;

/// The tutorial sets this while it teaches development. Saving the first allocation of points ends the lesson.
inline const StoredKey<bool> DevelopmentGuidePending{"培养引导"};

/// Makes the chosen hero stronger on three tabs: training (YC), star-up (SX) and advancement (JJ).
class HeloYangCheng : public CScene {
public:
    static constexpr char TrainingTab[] = "养成";

    /// Shows the tab "养成", "升星" or "进阶"; for any other name, none.
    void initType(const std::string& name);
    /// These two take the step if the player can pay for it, whichever tab is open, and then show its tab.
    void doSX();
    void doJJ();

private:
    /// Of the header's stats, unless pending points raise them.
    static constexpr Color StatColor{225, 188, 133};

    bool init() override;
    /// Draws the hero's header.
    void reshData();
    /// Shows one of the three panels, with the header up to date, and returns it.
    Node* openPanel(std::string_view name);

    // Star-up and advancement (HeloYangChengSteps.cpp).
    void initSX();
    void initJJ();
    bool takeStep(const char* step);

    // Training (HeloYangChengTraining.cpp).
    void initYC();
    void fillItemStrip();
    void selectItem(const Daoju* item, const Node& cell);
    void requestItemUse();
    void useSelectedItem();
    void wireAllocationButtons();
    void changePending(const Stat& stat, int points);
    void reshAllocation();
    void saveAllocation();

    Node* layout_ = nullptr;
    Node* panels_ = nullptr;
    Node* training_ = nullptr;
    CaptionTabs tabs_;

    /// Null only while a player without heroes is being led back.
    Role2* hero_ = nullptr;
    /// The free points that are assigned but not yet saved.
    BattleData pending_;
    const Daoju* selectedItem_ = nullptr;
    /// Only the first use after choosing an item is confirmed.
    bool confirmsUse_ = false;
};
