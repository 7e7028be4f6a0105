/*
 * Converts arena units between the server's JSON records and the strings that battles use.
 * fromJson and writeUnit must agree on the key names, since a line-up written by one is read back
 * by the other.
 */
#include "data/ArenaLineUp.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "framework/Json.h"

namespace {

// The rebirth level, star level and boss flag are always written as 0, and fromJson does not read
// them.
void writeUnit(rapidjson::Writer<rapidjson::StringBuffer>& json, const ArenaUnit& unit) {
    const auto number = [&json](const char* name, int value) {
        json.Key(name);
        json.Int(value);
    };
    const auto text = [&json](const char* name, const std::string& value) {
        json.Key(name);
        json.String(value.c_str());
    };
    json.StartObject();
    number("hp", unit.stats.hp);
    number("att", unit.stats.ad);
    number("def", unit.stats.dp);
    number("attSpeed", unit.stats.sd);
    number("towerStarLevel", 0);
    number("standNum", unit.slot);
    text("towerName", unit.name);
    // A unit without a skill gets no key at all, rather than an empty text.
    if (!unit.skill.empty()) text("skills", unit.skill);
    number("towerRebirthLevel", 0);
    number("towerId", unit.heroId);
    number("isBoss", 0);
    number("isJunshi", unit.isJunshi ? 1 : 0);
    json.EndObject();
}

}  // namespace

ArenaUnit ArenaUnit::fromJson(const JsonValue& record) {
    return {.heroId = record["towerId"].asInt(),
            .name = record["towerName"].asString(),
            .stats = {record["hp"].asInt(), record["att"].asInt(), record["def"].asInt(), record["attSpeed"].asInt()},
            .skill = record["skills"].asString(),
            .slot = record["standNum"].asInt(),
            .isJunshi = record["isJunshi"].asBool()};
}

// For example "X:100,20,10,5:Y". Without a skill the string still ends in the second colon.
std::string ArenaUnit::toBattleString() const {
    return name + ":" + stats.toString() + ":" + skill;
}

// An empty line-up still gives a complete document, whose "data" is an empty array.
std::string writeArenaLineUp(const std::vector<ArenaUnit>& units) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("data");
    json.StartArray();
    for (const ArenaUnit& unit : units) writeUnit(json, unit);
    json.EndArray();
    json.EndObject();
    return buffer.GetString();
}
