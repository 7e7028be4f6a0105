/*
 * Wires the buttons that lie over a battle to the director's pause and time scale, the music and
 * the stored settings. Speed and switches go through their stored keys, which are written first
 * and then applied and shown. Pausing is shown by a pair of buttons of which one is visible at a
 * time. `closeAfterDecision` takes these and the way out off the screen, and `openForFight` brings
 * them back for a further fight.
 */
#include "battle/BattleExtLayer.h"

#include "battle/BattleSpeed.h"
#include "data/UserData.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "framework/Sound.h"
#include "framework/ToastLayer.h"
#include "framework/Ui.h"

namespace {

constexpr char OptionsPanel[] = "Button_8_0";

void wireSwitch(CheckBox* box, const StoredKey<bool>& setting, const std::function<void(bool on)>& apply = {}) {
    box->setSelected(setting.get());
    box->setClickListener([box, setting, apply] {
        // The new value is stored and applied only if the guard lets the click through; otherwise
        // the old value is still in the key.
        guardedClick([&] {
            setting.set(box->isSelected());
            if (apply) apply(box->isSelected());
        });
        // The box has toggled even when the guard dropped the click.
        box->setSelected(setting.get());
    });
}

}  // namespace

bool BattleExtLayer::init() {
    layout_ = addChild(loadLayout("ZhanDou/BattleExtLayer.csb"));
    // The stored step applies from the start of the fight.
    Director::get().setTimeScale(1);
    showSpeed();
    onClick(layout_, "Button_1_0", [this] {
        const int step = AddSpeed.get();
        // With a highest step of 3 the button runs 1, 2, 3, 1. A stored step above the player's
        // maximum also falls back to 1.
        setSpeed(step < getUserMaxAddSpeed() ? step + 1 : 1);
    });

    setShown(layout_, "Button_3", false);
    // Button_1_1 pauses and Button_3 resumes; `setPaused` swaps them after each click.
    for (const bool pauses : {true, false}) {
        onClick(layout_, pauses ? "Button_1_1" : "Button_3", [this, pauses] {
            pauseMusic(pauses);
            setPaused(pauses);
        });
    }
    onClick(layout_, "Button_1_2", [this] { askToQuit(); });
    wireOptionsPanel();
    return true;
}

void BattleExtLayer::closeOptions() {
    setShown(layout_, OptionsPanel, false);
}

void BattleExtLayer::wireOptionsPanel() {
    Button* panel = widget<Button>(layout_, OptionsPanel);
    const auto close = [this] { closeOptions(); };
    close();
    onClick(layout_, "Button_1", [panel] { panel->setVisible(true); });
    onClick(panel, close);
    onClick(panel, "Button_3", close);
    showHelpWhileHeld(layout_, OptionsPanel);
    showHelpWhileHeld(layout_, "Button_1412");

    // This one hears every tap on the field, and must not make the guard drop the tap's real click.
    Button* anywhere = widget<Button>(layout_, "Button_7");
    anywhere->setSwallowTouches(false);
    anywhere->setClickListener([close] {
        playSound("sound/click.mp3");
        close();
        setClickNum(3);
    });

    wireSwitch(widget<CheckBox>(panel, "CheckBox_1"), MusicOn, [](bool on) { on ? openMusic() : closeMusic(); });
    wireSwitch(widget<CheckBox>(panel, "CheckBox_1_0"), EffectsOn);
}

void BattleExtLayer::setSpeed(int step) {
    // Stored first, because both calls below read the step back from the key.
    AddSpeed.set(step);
    applyBattleSpeed();
    showSpeed();
}

void BattleExtLayer::showSpeed() {
    setText(layout_, "AtlasLabel_1_0AtlasLabel_1_0", AddSpeed.get());
}

void BattleExtLayer::setPaused(bool paused) {
    // This halts the director and so the whole game, not just this layer.
    paused ? Director::get().pause() : Director::get().resume();
    setShown(layout_, "Button_1_1", !paused);
    setShown(layout_, "Button_3", paused);
}

void BattleExtLayer::closeAfterDecision() {
    pauseMusic(false);
    setPaused(false);
    // Has to follow `setPaused(false)`, which has just made Button_1_1 visible again.
    for (const char* button : {"Button_1_1", "Button_3", "Button_1_2"}) setShown(layout_, button, false);
}

void BattleExtLayer::openForFight() {
    // A talk before the fight may have been read while paused.
    const bool paused = Director::get().isPaused();
    setShown(layout_, "Button_1_1", !paused);
    setShown(layout_, "Button_3", paused);
    setShown(layout_, "Button_1_2", true);
}

void BattleExtLayer::askToQuit() {
    // The fight stands still while the question is open, and both answers resume it.
    setPaused(true);
    // The player may have paused, and silenced the music, before asking.
    const auto resume = [this] {
        pauseMusic(false);
        setPaused(false);
    };
    showDialog("你要退出战斗吗?", getParent())
        ->setSure("退出",
                  [this, resume] {
                      // The pause is the director's and would outlast this battle, so it is lifted
                      // before `onQuit_` leads away.
                      resume();
                      onQuit_();
                  })
        ->setCancel("取消", resume);
}
