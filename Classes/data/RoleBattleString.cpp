/*
 * Turns the colon-separated text of a battle unit into fields and back. Parsing leaves defaults
 * for fields that are missing on the right, and writing drops trailing empty ones. Marking a
 * strategist is a round trip through both, with the flag set in between.
 */
#include "data/RoleBattleString.h"

#include "engine/base/Format.h"
#include "framework/Text.h"

namespace {

constexpr char NamelessUnit[] = "郭嘉";

RoleBattleString::Skill parseSkill(const std::string& entry) {
    const std::vector<std::string> pieces = splitByString(entry, "J");
    // Without a "J" the whole entry is the name and the level stays 1, while "2J青龙斩" splits into
    // "2" and the name.
    if (pieces.size() < 2) return {entry};
    return {pieces[1], getInt(pieces[0])};
}

}  // namespace

RoleBattleString RoleBattleString::parse(std::string_view text) {
    const std::vector<std::string> fields = splitByString(text, ":");
    RoleBattleString unit;
    unit.name = fields.empty() || fields[0].empty() ? NamelessUnit : fields[0].substr(0, fields[0].find('-'));
    if (fields.size() > 1) unit.stats = BattleData::parse(fields[1]);
    if (fields.size() > 2) {
        for (const std::string& entry : splitByString(fields[2], ",")) {
            if (Skill skill = parseSkill(entry); skill.level > 0) unit.skills.push_back(std::move(skill));
        }
    }
    unit.isJunshi = fields.size() > 3 && getInt(fields[3]) != 0;
    return unit;
}

std::string RoleBattleString::toString() const {
    std::vector<std::string> skillTexts;
    for (const Skill& skill : skills) {
        skillTexts.push_back(skill.level == 1 ? skill.name : engine::format("%dJ%s", skill.level, skill.name.c_str()));
    }
    // Empty fields in the middle stay, since a field is known by its position: a strategist
    // without stats or skills becomes "name:::1".
    std::vector<std::string> fields{name, stats ? stats->toString() : "", joinStrings(skillTexts, ","),
                                    isJunshi ? "1" : ""};
    while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return joinStrings(fields, ":");
}

std::string markedAsStrategist(std::string_view roleBattleString) {
    RoleBattleString unit = RoleBattleString::parse(roleBattleString);
    unit.isJunshi = true;
    return unit.toString();
}
