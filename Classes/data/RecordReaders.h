// The two stored forms of a record: comma-separated fields, and the raw memory images that older builds saved.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/BattleData.h"

/// Names in records are cut to this many bytes, which is what the images had room for.
inline constexpr std::size_t MaxRecordNameBytes = 49;

/// Reads a save string from left to right. Past its end every field is empty.
class FieldReader {
public:
    explicit FieldReader(std::string_view text);

    std::size_t fieldCount() const { return fields_.size(); }

    int integer();
    void integers(std::span<int> values);
    float real();
    std::string name();
    /// Four fields in the saved order, which has speed before defence.
    BattleData stats();

private:
    std::string_view next();

    std::vector<std::string> fields_;
    std::size_t position_ = 0;
};

/// Writes what a FieldReader reads.
class FieldWriter {
public:
    FieldWriter& integer(int value);
    FieldWriter& integers(std::span<const int> values);
    FieldWriter& real(float value);
    FieldWriter& name(std::string_view text);
    FieldWriter& stats(const BattleData& values);

    std::string text() const;

private:
    std::vector<std::string> fields_;
};

/// Reads a little-endian memory image by offset. The caller checks the image's size first.
class ImageReader {
public:
    explicit ImageReader(std::span<const std::uint8_t> image) : image_(image) {}

    int integer(std::size_t offset) const;
    void integers(std::size_t offset, std::span<int> values) const;
    float real(std::size_t offset) const;
    bool flag(std::size_t offset) const { return image_[offset] != 0; }
    std::string name(std::size_t offset) const;
    /// Four ints in the order HP, AD, DP, SD.
    BattleData stats(std::size_t offset) const;

private:
    std::span<const std::uint8_t> image_;
};
