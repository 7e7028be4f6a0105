/*
 * Turns an uploaded arena team from JSON into units, and units back into JSON, with two tables of
 * member names that drive both directions. Reading is all or nothing: the first member that is
 * missing, mistyped or out of bounds discards the whole team. A member added to a table is
 * therefore read, checked and written without further code.
 */
#include "server/topics/LineUp.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>

#include "server/core/PlainText.h"

namespace server {
namespace {

constexpr std::size_t MaxUploadSize = 8 << 10;
constexpr int MaxTextWidth = 64;

template <typename Type>
struct Member {
    const char* name;
    Type Unit::*field;
    // An absent optional member leaves the unit's default in place, but one that is present with
    // the wrong type still fails.
    bool isOptional = false;
};

constexpr std::array<Member<int>, 10> NumberMembers{{
    {"towerId", &Unit::heroId},
    {"standNum", &Unit::slot},
    {"hp", &Unit::hp},
    {"att", &Unit::attack},
    {"def", &Unit::defence},
    {"attSpeed", &Unit::speed},
    {"towerStarLevel", &Unit::stars},
    {"towerRebirthLevel", &Unit::rebirths},
    {"isBoss", &Unit::isBoss},
    {"isJunshi", &Unit::isStrategist, true},
}};
constexpr std::array<Member<std::string>, 2> TextMembers{{{"towerName", &Unit::name}, {"skills", &Unit::skills, true}}};

bool read(const rapidjson::Value& json, int& number) {
    if (json.IsInt()) number = json.GetInt();
    return json.IsInt();
}

/// The game joins these texts with colons, so one of their own would shift the unit's other fields.
bool read(const rapidjson::Value& json, std::string& text) {
    if (!json.IsString()) return false;
    text.assign(json.GetString(), json.GetStringLength());
    const auto width = plainTextWidth(text);
    // An empty width refuses the text outright, and has to be tested before the width is compared.
    return width && *width <= MaxTextWidth && text.find(':') == std::string::npos;
}

// Stops at the first member that fails, which leaves the unit half filled, so the caller must drop
// it.
template <typename Members>
bool readAll(const rapidjson::Value& json, const Members& members, Unit& unit) {
    return std::all_of(members.begin(), members.end(), [&](const auto& member) {
        const auto found = json.FindMember(member.name);
        return found == json.MemberEnd() ? member.isOptional : read(found->value, unit.*member.field);
    });
}

}  // namespace

std::optional<LineUp> parseUploadedLineUp(const std::string& json) {
    if (json.size() > MaxUploadSize) return std::nullopt;
    rapidjson::Document document;
    // The iterative parser does not spend stack on nesting.
    if (document.Parse<rapidjson::kParseIterativeFlag>(json.c_str()).HasParseError() || !document.IsObject()) {
        return std::nullopt;
    }
    const auto data = document.FindMember("data");
    if (data == document.MemberEnd() || !data->value.IsArray()) return std::nullopt;

    LineUp lineUp;
    std::array<bool, LineUpSlots> isTaken{};
    // An empty array passes, and gives a line-up without units rather than nothing.
    for (const rapidjson::Value& record : data->value.GetArray()) {
        Unit& unit = lineUp.emplace_back();
        // The order matters: FindMember may only be asked of an object, and the slot must be in
        // range before it indexes isTaken. As no slot may repeat, a sixth unit is always refused.
        if (!record.IsObject() || !readAll(record, NumberMembers, unit) || !readAll(record, TextMembers, unit) ||
            unit.slot < 0 || unit.slot >= LineUpSlots || isTaken[unit.slot]) {
            return std::nullopt;
        }
        isTaken[unit.slot] = true;
    }
    return lineUp;
}

std::string writeLineUp(const LineUp& lineUp) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const Unit& unit : lineUp) {
        writer.StartObject();
        for (const auto& member : TextMembers) {
            writer.Key(member.name);
            writer.String((unit.*member.field).c_str());
        }
        for (const auto& member : NumberMembers) {
            writer.Key(member.name);
            writer.Int(unit.*member.field);
        }
        writer.EndObject();
    }
    writer.EndArray();
    return buffer.GetString();
}

}  // namespace server
