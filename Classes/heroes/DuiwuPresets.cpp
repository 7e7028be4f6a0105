// The line-up screen's list of presets: loading one, naming the team and saving it.
#include "framework/Text.h"
#include "framework/ToastLayer.h"
#include "heroes/Duiwu.h"
#include "heroes/HeroWidgets.h"

namespace {

// The distance between entries sets both the scroll height and each entry's place, so the two stay
// in step.
constexpr int EntryPitch = 120;

std::string saveQuestion(const std::string& name, const std::string& target) {
    if (name.empty()) return format("你确定要保存当前阵容到【%s】吗？", target.c_str());
    return format("你确定要保存当前阵容:【%s】到【%s】吗？", name.c_str(), target.c_str());
}

}  // namespace

void Duiwu::buildPresets() {
    // The entries built below read their names through reshTeam, so the naming has to come first.
    nameUnnamedPresets();
    presets_ = widget<ScrollView>(layout_, "ScrollView_1");
    presets_->setInnerContainerSize({0, PresetCount * EntryPitch + 15});
    const TapFilter taps(presets_);
    for (int preset = 0; preset < PresetCount; ++preset) {
        Node* entry = presets_->addChild(loadLayout("duiwu/DuiWuItem.csb"));
        // The first entry stands at 1090 and the next at 970. The start is a fixed height, not
        // derived from PresetCount.
        entry->setPosition({6, 1090 - EntryPitch * preset});
        // reshTeam and choosePreset find an entry by this tag, so it must be set before reshTeam
        // runs below; an entry not found is skipped silently.
        entry->setTag(preset);
        taps.onClick(widget<Widget>(entry, "Button_1"), [this, preset] { choosePreset(preset); });
        reshTeam(preset);
    }
}

void Duiwu::reshTeam(int preset) {
    Node* entry = presets_->getChildByTag(preset);
    if (!entry) return;
    setText(entry, "Text_1_0", presetNameKey(preset).get());
    setText(entry, "Text_1", preset + 1);
    showHeads(Team::ofPreset(preset), *widget(entry, "ListView_11"), "Image_83_", *widget(entry, "Image_1_jun"));
}

void Duiwu::choosePreset(int preset) {
    teamIndex_ = preset;
    // The chosen entry's button stays disabled until another is chosen, so a second tap cannot
    // reload the preset over unsaved changes.
    if (teamButton_) teamButton_->setEnabled(true);
    teamButton_ = widget<Widget>(presets_->getChildByTag(preset), "Button_1");
    teamButton_->setEnabled(false);

    // The target of a save holds another team until that save is confirmed.
    isChanged_ = isChooseSaveTeam_;
    // While a save target is being picked, the tap only moves teamIndex_. The team and name on
    // screen are what will be saved, so they must not be replaced by the target's.
    if (isChooseSaveTeam_) return;
    team_ = Team::ofPreset(preset);
    hasNewStrategist_ = false;
    name_->setString(presetNameKey(preset).get());
    moveCursorTo(NoSlot);
    showTeam();
}

void Duiwu::wireNameField() {
    editInPlace(name_, widget<TextField>(layout_, "TextField_now_1"),
                [this](bool typing) { setShown(layout_, "shurukuang_now_1", typing); });
}

void Duiwu::doSave() {
    if (!requireStrategist()) return;
    if (teamIndex_ == NoPreset) {
        showMessage("请在左侧选择要保存到的队伍栏", 1);
        isChooseSaveTeam_ = true;
        return;
    }
    // A name made only of spaces becomes empty here, and the question then leaves the team's name
    // out.
    const std::string name = replaced(name_->getString(), " ", "");
    showDialog(saveQuestion(name, presetNameKey(teamIndex_).get()), this)
        ->setCancel("取消")
        ->setSure("保存", [this, name] {
            team_.saveAsPreset(teamIndex_, name);
            // The entry is drawn from the stored preset, so this has to follow the save.
            reshTeam(teamIndex_);
            isChooseSaveTeam_ = false;
            isChanged_ = false;
            hasNewStrategist_ = false;
        });
}
