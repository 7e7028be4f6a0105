/*
 * Reads a hero's record from save text or from a memory image, writes it as text, and works out
 * attribute points from it. Both readers end in bounded, so the sums that step up to the star and
 * the label stay within the tables. The text reader and getSaveStr have to go through the fields
 * in the same order, because nothing but its position identifies a field.
 */
#include "data/RoleData.h"

#include <algorithm>

#include "data/Quality.h"
#include "data/RecordReaders.h"
#include "framework/Numbers.h"

namespace {

// Entry i is what the step from star i to star i + 1 grants, so the 19 entries also make 19 the
// highest star.
constexpr std::array StarPoints{5, 5, 5, 8, 8, 8, 10, 10, 10, 12, 12, 12, 15, 15, 15, 15, 15, 15, 15};
constexpr std::array LabelPoints{0, 10, 20, 30, 40, 50, 80};
constexpr std::array PillLimits{0, 20, 50, 80, 120, 160, 200};

int entryOrZero(std::span<const int> entries, int index) {
    return index >= 0 && index < std::ssize(entries) ? entries[index] : 0;
}

RoleData bounded(RoleData record) {
    record.star = std::clamp(record.star, 0, static_cast<int>(StarPoints.size()));
    // A label out of range falls back to 0, not to the nearest end as a star does.
    if (record.label < 0 || record.label > HighestLabel) record.label = 0;
    return record;
}

}  // namespace

std::optional<RoleData> RoleData::parse(std::string_view saveString) {
    // The skill name came later, as the 29th field.
    constexpr std::size_t FewestFields = 28;
    FieldReader fields(saveString);
    if (fields.fieldCount() < FewestFields) return std::nullopt;

    RoleData record;
    record.daojuID = fields.integer();
    record.objectID = fields.integer();
    record.extraPoints = fields.integer();
    record.attrPoints = fields.stats();
    record.selfGrow = fields.stats();
    fields.integers(record.equipIDs);
    fields.integers(record.reserved);
    record.name = fields.name();
    record.star = fields.integer();
    fields.integer();  // The flag is written, but never read back.
    record.label = fields.integer();
    record.skillName = fields.name();
    return bounded(std::move(record));
}

std::optional<RoleData> RoleData::fromImage(std::span<const std::uint8_t> image) {
    constexpr std::size_t ImageSize = 348;
    if (image.size() < ImageSize) return std::nullopt;

    const ImageReader at(image);
    RoleData record;
    record.daojuID = at.integer(0);
    record.objectID = at.integer(4);
    record.extraPoints = at.integer(8);
    record.attrPoints = at.stats(48);
    record.selfGrow = at.stats(132);
    at.integers(180, record.equipIDs);
    record.name = at.name(232);
    record.star = at.integer(284);
    record.flag = at.flag(288);
    record.label = at.integer(292);
    record.skillName = at.name(296);
    // The second number is derived from the label as stored, before bounded may reset it; the
    // seven after it become 0.
    record.reserved = {at.integer(196), record.label >= FirstLabelWithSkill ? 1 : 0};
    return bounded(std::move(record));
}

std::string RoleData::getSaveStr() const {
    FieldWriter fields;
    fields.integer(daojuID).integer(objectID).integer(extraPoints).stats(attrPoints).stats(selfGrow);
    fields.integers(equipIDs).integers(reserved).name(name).integer(star).integer(flag).integer(label).name(skillName);
    return fields.text();
}

int RoleData::getStarAddAttr(int star) {
    return entryOrZero(StarPoints, star);
}

int RoleData::getLabelAddAttr(int label) {
    return entryOrZero(LabelPoints, label);
}

int RoleData::getEWAttrMax() const {
    // This is the single entry for the label, not a sum over the steps: label 2 allows 50.
    return entryOrZero(PillLimits, label);
}

int RoleData::getAllAttr() const {
    int points = 0;
    // Star 4 gives 5 + 5 + 5 + 8 = 23 and label 3 gives 0 + 10 + 20 = 30, so with 10 extra points
    // the total is 63.
    for (int step = 0; step < star; ++step) points += getStarAddAttr(step);
    for (int step = 0; step < label; ++step) points += getLabelAddAttr(step);
    return saturatingAdd(points, extraPoints);
}

int RoleData::getHaveAttr() const {
    // The subtraction runs in 64 bits because four large int values could overflow an int. The
    // result is negative when more is allocated than was earned.
    return saturate(std::int64_t{getAllAttr()} - attrPoints.hp - attrPoints.ad - attrPoints.dp - attrPoints.sd);
}
