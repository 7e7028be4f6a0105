// The content of a settings store, apart from how it is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

using SettingData = std::vector<std::uint8_t>;

/// The journal records a type by its place in this list, so new types go at the end.
using SettingValue = std::variant<bool, int, float, double, std::string, SettingData>;

/// Lets a string_view find a key without being copied.
struct SettingKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Settings = std::unordered_map<std::string, SettingValue, SettingKeyHash, std::equal_to<>>;

/// What loading a store had to keep aside, and what it went on from.
struct SettingsRepair {
    enum class From {
        /// The newest save, less what the copies kept aside hold.
        Newest,
        /// The fold before it, with the changes made since, as the newest could not be used.
        OlderCopy,
        /// Nothing: neither fold could be used.
        Nothing,
    };
    From from = From::Newest;
    /// The copies kept aside, by their full names.
    std::vector<std::filesystem::path> keptAside;
};

}  // namespace engine
