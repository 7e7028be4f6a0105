// The persistent key-value store.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/JournalRecord.h"
#include "engine/store/Settings.h"

namespace engine {

class SettingsFiles;

/// Typed values under any key, kept in a folder. A change survives the process being killed once its call returns, and
/// a power cut within a second. For one thread, and one store to a folder.
class SettingsStore {
public:
    using Data = SettingData;

    /// While one lives, changes are seen at once but written together: a kill keeps all of them or none. Batches nest.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.openBatches_; }
        ~Batch() {
            --store_.openBatches_;
            store_.commit();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    /// Loads what the folder holds, creating it if need be.
    explicit SettingsStore(std::filesystem::path folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Bools and numbers convert into one another. Any other value of the wrong type reads as the fallback.
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    Data getData(std::string_view key, const Data& fallback = {}) const;

    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setDouble(std::string_view key, double value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
    void setData(std::string_view key, Data value) { set(key, std::move(value)); }

    bool contains(std::string_view key) const { return settings_.contains(key); }
    std::size_t size() const { return settings_.size(); }
    void remove(std::string_view key);
    void clear();

    /// The whole content, as a text that `adoptXml` takes.
    std::string toXml() const;
    /// Replaces the whole content. A text that is not a sound store is refused and changes nothing.
    bool adoptXml(std::string_view xml);

    /// Brings the XML file up to date and waits for the disk. Does nothing inside a batch.
    void flush();

    /// The handler hears of the first write that fails, from within a later call or this one, and again of the first
    /// after each time the disk has taken every change once more. The store goes on in memory, and writes what it owes
    /// as soon as the disk takes it.
    void setWriteFailureHandler(std::function<void(const std::string& reason)> handler);

    /// The handler hears of each damaged file that the store comes upon, and of what that cost, from within a later
    /// call or this one; of those found while loading, too.
    void setDamageHandler(std::function<void(const std::string& note)> handler);

    /// What loading had to keep aside, for the player to be told: once, as later calls give nothing.
    SettingsRepair takeRepairAtLoad();

private:
    template <typename Value>
    const Value* find(std::string_view key) const;
    std::optional<double> findNumber(std::string_view key) const;
    void set(std::string_view key, SettingValue value);
    void replaceAll(Settings settings);
    void commit();
    void report();

    Settings settings_;
    std::unique_ptr<SettingsFiles> files_;
    JournalRecord unwritten_;
    int openBatches_ = 0;

    std::optional<std::string> untoldFailure_;
    std::function<void(const std::string&)> failureHandler_;
    std::vector<std::string> damage_;
    std::function<void(const std::string&)> damageHandler_;
};

}  // namespace engine
