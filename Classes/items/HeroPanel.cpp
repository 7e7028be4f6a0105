/*
 * Builds the hero detail panel for a catalogue hero and for an owned one. Both start from the same
 * description of name, type, text and skills, then add their own stat lines: aptitudes at a
 * quality for the former, values with equipment for the latter. The panel is filled from that
 * content alone and needs to know nothing of where it came from.
 */
#include "items/HeroPanel.h"

#include <algorithm>
#include <array>

#include "data/Quality.h"
#include "data/Role2.h"
#include "data/SkillTool.h"
#include "framework/Children.h"
#include "framework/Ui.h"
#include "items/CIcon.h"
#include "items/Daoju_Role.h"
#include "items/PanelLists.h"

namespace {

using Lines = std::vector<std::shared_ptr<Text>>;
using StatNames = std::array<const char*, AllStats.size()>;

constexpr Color StatColor{144, 255, 140};
constexpr Color SkillTitleColor{209, 106, 209};
constexpr Color LockedSkillColor{100, 100, 100};
constexpr Color SkillDescColor{191, 191, 191};
constexpr float SkillWidth = 270;
constexpr float Margin = 18;

/// A line for each stat that is not 0.
std::vector<std::string> statLinesOf(const BattleData& stats, const StatNames& names) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < AllStats.size(); ++index) {
        // The names go by position, so they must be in the order of AllStats. A negative value
        // still gets a line.
        if (const int value = stats.*AllStats[index].value) lines.push_back(format("%s:  %d", names[index], value));
    }
    return lines;
}

// Level 0 means that the skill is not activated: its title turns grey and says so.
std::shared_ptr<Text> createSkillTitle(const HeloSkill& skill) {
    const std::string& name = skill.getSkillName();
    if (skill.getLevel() != 0) return createPanelLine(name, 25, SkillTitleColor, SkillWidth);
    return createPanelLine(format("%s(未激活)", name.c_str()), 25, LockedSkillColor, SkillWidth);
}

// Leaves the stat lines empty for the caller to fill.
HeroPanelContent describe(const Daoju_Role& hero, NodePtr icon) {
    HeroPanelContent content{std::move(icon), hero.getName(), hero.getType(), hero.getDesc()};
    for (const std::string& name : hero.getSkillList())
        content.skills.push_back(SkillTool::getInstance()->getSkill(name));
    return content;
}

}  // namespace

NodePtr createHeroPanel(const HeroPanelContent& content) {
    NodePtr panel = loadLayout("RoleInfo/Desc.csb");
    setText(panel, "Text_2", content.name);
    setText(panel, "Text_2_1", content.type);
    auto* desc = widget<Text>(panel, "Text_9");
    desc->setString(content.desc);
    // Comes after the last use of the pointer, since removal may destroy the widget.
    if (content.desc.empty()) desc->removeFromParent();

    Lines stats;
    for (const std::string& line : content.statLines) stats.push_back(createPanelLine(line, 25, StatColor));
    fillBlock(*widget<ListView>(panel, "ListView_2"), stats);

    Lines skills;
    for (const HeloSkill* skill : content.skills) {
        // A null skill is left out with both its lines, the title and the description.
        if (!skill) continue;
        skills.push_back(createSkillTitle(*skill));
        skills.push_back(createPanelLine(skill->getDesc(), 20, SkillDescColor, SkillWidth));
    }
    fillBlock(*widget<ListView>(panel, "ListView_2_0"), skills);

    // Measured once the lists are filled and an empty description is gone, so that the height fits
    // the final content.
    const float height = fitToItems(*widget<ListView>(panel, "ListView_1"));
    auto* ground = widget(panel, "Image_1");
    // The margin counts at top and bottom: a content height of 400 gives a ground of 436.
    ground->setContentSize({ground->getContentSize().width, height + 2 * Margin});

    // The icon comes last, because it has widgets named like the panel's.
    fillHolder(widget(panel, "Image_3"), content.icon);
    return panel;
}

NodePtr Daoju_Role::getDescPan(int label) const {
    const std::shared_ptr<CIcon> icon = getIcon2();
    // Only the frame's label is limited here; the growth and the skill test below take the label
    // as it was passed.
    icon->setFrame(std::clamp(label, 0, HighestLabel));
    HeroPanelContent content = describe(*this, icon);
    content.statLines = statLinesOf(getGrowByLabel(label), {"体力资质", "攻击资质", "防御资质", "速度资质"});
    // Below this quality the panel shows no skills, not even as inactive ones.
    if (label < FirstLabelWithSkill) content.skills.clear();
    return createHeroPanel(content);
}

// Shows the owned hero's values with equipment, and lists the skills whatever its quality.
NodePtr Role2::getRoleBattleNode() const {
    HeroPanelContent content = describe(*item_, getIcon2());
    content.statLines =
        statLinesOf(getDataWithEquip(), {HitPointsStat.name, AttackStat.name, DefenceStat.name, SpeedStat.name});
    return createHeroPanel(content);
}
