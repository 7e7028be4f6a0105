/*
 * Converts between typed values and the two stored forms. The text reader and writer go field by
 * field, so a record must be read with the same sequence of calls that wrote it. The image reader
 * takes offsets in any order, but it holds a mere view, so the bytes must outlive it.
 */
#include "data/RecordReaders.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "engine/base/Format.h"
#include "framework/Text.h"

FieldReader::FieldReader(std::string_view text) : fields_(splitByString(text, ",")) {}

std::string_view FieldReader::next() {
    // The position stops at the end, so reading on is harmless. The view points into fields_ and
    // must not outlive the reader.
    return position_ < fields_.size() ? std::string_view(fields_[position_++]) : std::string_view();
}

int FieldReader::integer() {
    return getInt(next());
}

void FieldReader::integers(std::span<int> values) {
    for (int& value : values) value = integer();
}

float FieldReader::real() {
    const std::string_view field = next();
    // from_chars leaves the value alone when it can't parse, so an empty or malformed field reads
    // as 0.
    float value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

std::string FieldReader::name() {
    return std::string(cutToBytes(next(), MaxRecordNameBytes));
}

BattleData FieldReader::stats() {
    BattleData values;
    for (int* stat : {&values.hp, &values.ad, &values.sd, &values.dp}) *stat = integer();
    return values;
}

FieldWriter& FieldWriter::integer(int value) {
    fields_.push_back(std::to_string(value));
    return *this;
}

FieldWriter& FieldWriter::integers(std::span<const int> values) {
    for (const int value : values) integer(value);
    return *this;
}

FieldWriter& FieldWriter::real(float value) {
    // "%f" keeps six decimals: 0.1234567 is stored as 0.123457.
    fields_.push_back(engine::format("%f", static_cast<double>(value)));
    return *this;
}

FieldWriter& FieldWriter::name(std::string_view text) {
    fields_.emplace_back(cutToBytes(text, MaxRecordNameBytes));
    return *this;
}

FieldWriter& FieldWriter::stats(const BattleData& values) {
    return integer(values.hp).integer(values.ad).integer(values.sd).integer(values.dp);
}

std::string FieldWriter::text() const {
    return joinStrings(fields_, ",");
}

int ImageReader::integer(std::size_t offset) const {
    std::uint32_t bits = 0;
    // Assembling single bytes makes the result independent of alignment and of the machine's byte
    // order: 2C 01 00 00 gives 44 + 256 = 300.
    for (std::size_t byte = 0; byte < 4; ++byte) bits |= std::uint32_t{image_[offset + byte]} << (8 * byte);
    return static_cast<int>(bits);
}

void ImageReader::integers(std::size_t offset, std::span<int> values) const {
    for (std::size_t index = 0; index < values.size(); ++index) values[index] = integer(offset + 4 * index);
}

float ImageReader::real(std::size_t offset) const {
    // The bits are reinterpreted, not converted: 0x3F800000 is 1.0, not 1065353216.
    return std::bit_cast<float>(integer(offset));
}

std::string ImageReader::name(std::size_t offset) const {
    const auto field = image_.subspan(offset, MaxRecordNameBytes);
    // Ends at the first zero byte, or takes the full width when there is none.
    return {field.begin(), std::find(field.begin(), field.end(), 0)};
}

BattleData ImageReader::stats(std::size_t offset) const {
    return {integer(offset), integer(offset + 4), integer(offset + 8), integer(offset + 12)};
}
