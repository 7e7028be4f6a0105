/*
 * Keeps the settings in memory, answers reads from there and turns changes into journal records. A
 * changing call notes the change in `unwritten_`, applies it to `settings_` and ends in `commit`,
 * which hands the sealed record to `files_` unless a batch is open. A change to `settings_`
 * without its note would be missing from the journal. Failures and damage come back through
 * `report`, which holds them until there is a handler to tell.
 */
#include "engine/store/SettingsStore.h"

#include <limits>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/store/SettingsFiles.h"
#include "engine/store/SettingsXml.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path folder)
    : files_(std::make_unique<SettingsFiles>(std::move(folder), settings_)) {
    report();
}

SettingsStore::~SettingsStore() {
    // The last flush still reports, and without handlers it cannot call into an owner that is
    // itself being torn down.
    failureHandler_ = nullptr;
    damageHandler_ = nullptr;
    flush();
}

template <typename Value>
const Value* SettingsStore::find(std::string_view key) const {
    const auto entry = settings_.find(key);
    return entry == settings_.end() ? nullptr : std::get_if<Value>(&entry->second);
}

std::optional<double> SettingsStore::findNumber(std::string_view key) const {
    const auto entry = settings_.find(key);
    if (entry == settings_.end()) return std::nullopt;
    return std::visit(
        []<typename Value>(const Value& value) -> std::optional<double> {
            // A bool counts as arithmetic, so true reads as 1.0; strings and data give nothing.
            if constexpr (std::is_arithmetic_v<Value>) return value;
            return std::nullopt;
        },
        entry->second);
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    return findNumber(key).value_or(fallback) != 0;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const double number = getDouble(key, fallback);
    // Casting a double outside the range of int is undefined, so the check comes first. 3.9 gives
    // 3, while 3e9 and NaN, which fails both comparisons, give the fallback.
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number) : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    return static_cast<float>(getDouble(key, fallback));
}

double SettingsStore::getDouble(std::string_view key, double fallback) const {
    return findNumber(key).value_or(fallback);
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto* text = find<std::string>(key);
    return text ? *text : std::string(fallback);
}

SettingsStore::Data SettingsStore::getData(std::string_view key, const Data& fallback) const {
    const auto* data = find<Data>(key);
    return data ? *data : fallback;
}

void SettingsStore::set(std::string_view key, SettingValue value) {
    const auto entry = settings_.find(key);
    // Variants of different types are unequal, so an int 1 over a stored true still counts as a
    // change.
    if (entry != settings_.end() && entry->second == value) return;
    unwritten_.addSet(key, value);
    if (entry == settings_.end()) {
        settings_.emplace(key, std::move(value));
    } else {
        entry->second = std::move(value);
    }
    commit();
}

void SettingsStore::remove(std::string_view key) {
    const auto entry = settings_.find(key);
    if (entry == settings_.end()) return;
    // Noted before the erase, because `key` may be a view of the very name that the entry holds.
    unwritten_.addRemove(key);
    settings_.erase(entry);
    commit();
}

void SettingsStore::clear() {
    replaceAll({});
}

std::string SettingsStore::toXml() const {
    return writeSettingsXml(settings_);
}

bool SettingsStore::adoptXml(std::string_view xml) {
    auto snapshot = readSettingsXml(xml);
    if (!snapshot) return false;
    replaceAll(std::move(snapshot->settings));
    return true;
}

void SettingsStore::replaceAll(Settings settings) {
    JournalRecord replacement;
    replacement.addClear();
    // The clear comes first, so that a replay also drops the keys that the new settings lack.
    for (const auto& [key, value] : settings) replacement.addSet(key, value);
    unwritten_.addChangesOf(replacement);
    settings_ = std::move(settings);
    commit();
}

void SettingsStore::commit() {
    if (openBatches_ > 0 || unwritten_.isEmpty()) return;
    // A refused record stays in `unwritten_`, so the next commit offers it again together with
    // whatever changed since.
    if (files_->append(unwritten_.seal())) unwritten_.reset();
    report();
}

void SettingsStore::flush() {
    commit();
    // Changes still unwritten here mean that the append failed, and then the files are not ready
    // to be folded.
    if (openBatches_ > 0 || !unwritten_.isEmpty()) return;
    files_->fold();
    report();
}

void SettingsStore::setWriteFailureHandler(std::function<void(const std::string&)> handler) {
    failureHandler_ = std::move(handler);
    report();
}

void SettingsStore::setDamageHandler(std::function<void(const std::string&)> handler) {
    damageHandler_ = std::move(handler);
    report();
}

void SettingsStore::report() {
    for (std::string& note : files_->takeDamage()) damage_.push_back(std::move(note));
    if (damageHandler_) {
        // The list is emptied before the first call, so a handler that uses the store again does
        // not hear the same notes twice.
        for (const std::string& note : std::exchange(damage_, {})) damageHandler_(note);
    }
    if (std::optional<std::string> failure = files_->takeFailure()) {
        logError("the settings cannot be saved: %s", failure->c_str());
        untoldFailure_ = std::move(failure);
    }
    if (failureHandler_ && untoldFailure_) failureHandler_(*std::exchange(untoldFailure_, std::nullopt));
}

SettingsRepair SettingsStore::takeRepairAtLoad() {
    return files_->takeRepair();
}

}  // namespace engine
