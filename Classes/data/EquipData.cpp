/*
 * Turns an equipment record into save text and back, and also reads one from a binary image with
 * fixed offsets. The text has no field names: parse takes the values in exactly the order in which
 * getSaveStr writes them, so the two must be changed together.
 */
#include "data/EquipData.h"

#include <algorithm>

#include "data/RecordReaders.h"

std::optional<EquipData> EquipData::parse(std::string_view saveString) {
    constexpr std::size_t FieldCount = 29;
    FieldReader fields(saveString);
    // A shorter text is refused before a field is read; further fields at the end are ignored.
    if (fields.fieldCount() < FieldCount) return std::nullopt;

    EquipData record;
    record.daojuID = fields.integer();
    record.objectID = fields.integer();
    record.tickMark = fields.integer();
    record.level = fields.integer();
    record.multiplier = fields.real();
    record.baseStats = fields.stats();
    record.stats = fields.stats();
    // Keeps loops over the open sockets inside baoshiIDs: a stored 9 becomes 5, and -1 becomes 0.
    record.openKong = std::clamp(fields.integer(), 0, MaxSockets);
    fields.integers(record.baoshiIDs);
    record.spare = fields.integer();
    record.flag = fields.integer() != 0;
    fields.integers(record.reserved);
    return record;
}

std::optional<EquipData> EquipData::fromImage(std::span<const std::uint8_t> image) {
    constexpr std::size_t ImageSize = 252;
    // One check covers the fixed offsets below, the highest of which is 216. The reserved values
    // are not read from an image and stay 0.
    if (image.size() < ImageSize) return std::nullopt;

    const ImageReader at(image);
    EquipData record;
    record.daojuID = at.integer(0);
    record.objectID = at.integer(4);
    record.tickMark = at.integer(8);
    record.level = at.integer(12);
    record.multiplier = at.real(16);
    record.baseStats = at.stats(56);
    record.stats = at.stats(140);
    record.openKong = std::clamp(at.integer(188), 0, MaxSockets);
    // Five ids of four bytes each take up 192 to 211, just before the next field at 212.
    at.integers(192, record.baoshiIDs);
    record.spare = at.integer(212);
    record.flag = at.flag(216);
    return record;
}

std::string EquipData::getSaveStr() const {
    FieldWriter fields;
    fields.integer(daojuID).integer(objectID).integer(tickMark).integer(level).real(multiplier);
    fields.stats(baseStats).stats(stats).integer(openKong).integers(baoshiIDs);
    fields.integer(spare).integer(flag).integers(reserved);
    return fields.text();
}
