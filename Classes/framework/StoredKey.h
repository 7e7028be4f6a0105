// Typed keys of the saved game.
#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "framework/CUserDefault.h"
#include "framework/Numbers.h"

/// A key of the saved game, spelled once with its type and default beside the code that owns it:
///
///     inline const StoredKey<bool> MusicOn{"isOpenYinYue", true};
///     inline StoredKey<int> chapterRefreshKey(int chapter) { return {engine::format("FB%d_Resh", chapter), 0}; }
///
///     if (MusicOn.get()) ...
///     chapterRefreshKey(2).set(-1);
///
/// `T` is bool, int, float, double, std::string or CUserDefault::Data. A key holds no value itself: every call goes to
/// the store.
template <typename T>
class StoredKey {
public:
    StoredKey(std::string name, T fallback = T{}) : name_(std::move(name)), fallback_(std::move(fallback)) {}

    const std::string& name() const { return name_; }

    T get() const { return getOr(fallback_); }

    /// For the odd reader that takes a missing value to mean something else than the default.
    T getOr(const T& fallback) const {
        const CUserDefault& store = *CUserDefault::getInstance();
        // clang-format off
        if constexpr (std::same_as<T, bool>) return store.getBoolForKey(name_, fallback);
        else if constexpr (std::same_as<T, int>) return store.getIntegerForKey(name_, fallback);
        else if constexpr (std::same_as<T, float>) return store.getFloatForKey(name_, fallback);
        else if constexpr (std::same_as<T, double>) return store.getDoubleForKey(name_, fallback);
        else if constexpr (std::same_as<T, std::string>) return store.getStringForKey(name_, fallback);
        else return store.getDataForKey(name_, fallback);
        // clang-format on
    }

    void set(const T& value) const {
        CUserDefault& store = *CUserDefault::getInstance();
        // clang-format off
        if constexpr (std::same_as<T, bool>) store.setBoolForKey(name_, value);
        else if constexpr (std::same_as<T, int>) store.setIntegerForKey(name_, value);
        else if constexpr (std::same_as<T, float>) store.setFloatForKey(name_, value);
        else if constexpr (std::same_as<T, double>) store.setDoubleForKey(name_, value);
        else if constexpr (std::same_as<T, std::string>) store.setStringForKey(name_, value);
        else store.setDataForKey(name_, value);
        // clang-format on
    }

    /// Adds to an int, without overflow, and returns the new value.
    int add(int amount) const {
        static_assert(std::same_as<T, int>);
        const int sum = saturatingAdd(get(), amount);
        set(sum);
        return sum;
    }

    void remove() const { CUserDefault::getInstance()->deleteValueForKey(name_); }

private:
    std::string name_;
    T fallback_;
};
