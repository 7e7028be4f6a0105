// A reward line.
#pragma once

#include <string>
#include <string_view>
#include <utility>

/// So many of the item of that name.
struct GiveInfo {
    GiveInfo() = default;
    GiveInfo(std::string itemName, int itemCount) : name(std::move(itemName)), count(itemCount) {}
    /// Reads "元宝*50". A bare name counts 1.
    explicit GiveInfo(std::string_view text);

    bool operator==(const GiveInfo&) const = default;

    std::string name;
    int count = 0;
};
