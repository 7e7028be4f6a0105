// The storage wrapper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

/// The saved game: one typed value per key in the engine's settings store. A value is durable once its setter returns.
///
/// Most code does not call this directly, but declares a StoredKey.
class CUserDefault {
public:
    using Data = std::vector<std::uint8_t>;

    static CUserDefault* getInstance();

    /// The store itself, for what works on the save as a whole.
    engine::SettingsStore& store() const;
    /// Puts another store in the place of the game's, so that rules run without a game. Null restores the game's.
    void useStore(engine::SettingsStore* store) { substitute_ = store; }

    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    float getFloatForKey(const std::string& key, float fallback = 0) const;
    double getDoubleForKey(const std::string& key, double fallback = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = {}) const;
    Data getDataForKey(const std::string& key, const Data& fallback = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const Data& value);

    /// Harmless for a key that has no value.
    void deleteValueForKey(const std::string& key);

private:
    CUserDefault() = default;

    engine::SettingsStore* substitute_ = nullptr;
};
