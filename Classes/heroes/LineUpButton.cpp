/*
 * Wires a mode's line-up button and labels it with the name of the mode's preset, or else with
 * whether a team is set up; offerLineUp comes first, since relabelLineUpButton finds the button by
 * the tag set there.
 */
#include "heroes/LineUpButton.h"

#include "data/LineUp.h"
#include "framework/Clicks.h"
#include "framework/Navigation.h"

namespace {

constexpr int LineUpButtonTag = 1165;

void label(Node* button, const std::string& mode, bool hasHeroes) {
    const int preset = teamPresetKey(mode).get();
    // Used only when the mode has no preset.
    const char* unnamed = hasHeroes ? "已配置" : "配置队伍";
    setText(button, "Text_1_0", preset == NoPreset ? unnamed : presetNameKey(preset).get());
}

}  // namespace

void offerLineUp(SearchRoot layout, const std::string& mode) {
    Node* button = onClick(layout, "Button_peizhiDuiwu", [mode] {
        NowAttType.set(mode);
        GoToScene(scene::LineUp);
    });
    button->setTag(LineUpButtonTag);
    label(button, mode, fieldTeam(mode) > 0);
}

void relabelLineUpButton(const std::string& mode) {
    if (Node* button = seekNodeByTag(runningScene(), LineUpButtonTag)) label(button, mode, true);
}
