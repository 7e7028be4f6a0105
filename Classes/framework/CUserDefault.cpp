/*
 * Stores and fetches typed values by key, for the whole program, through one shared object. Each
 * accessor passes its key through `getLocalKey` and hands the call to whatever `store` returns at
 * that moment. Nothing is cached here, so a read always goes to the store.
 */
#include "framework/CUserDefault.h"

#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"

namespace {

/// The name under which a key is stored. Saves and their readers rely on it being the key itself.
const std::string& getLocalKey(const std::string& key) {
    // Returns a reference to the caller's own string, which is fine for use within the same call
    // but must not be kept.
    return key;
}

}  // namespace

CUserDefault* CUserDefault::getInstance() {
    // Built on the first call and kept until the program ends, so the pointer is never null and
    // callers must not delete it.
    static CUserDefault instance;
    return &instance;
}

engine::SettingsStore& CUserDefault::store() const {
    // Decided anew on each call, so setting or clearing `substitute_` takes effect with the next
    // read or write. The director's store is not touched while a substitute is set.
    return substitute_ ? *substitute_ : engine::Director::get().store();
}

bool CUserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    // The fallback is only passed along for the store to use; this class does not write it back.
    return store().getBool(getLocalKey(key), fallback);
}

int CUserDefault::getIntegerForKey(const std::string& key, int fallback) const {
    return store().getInt(getLocalKey(key), fallback);
}

float CUserDefault::getFloatForKey(const std::string& key, float fallback) const {
    return store().getFloat(getLocalKey(key), fallback);
}

double CUserDefault::getDoubleForKey(const std::string& key, double fallback) const {
    return store().getDouble(getLocalKey(key), fallback);
}

std::string CUserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
    return store().getString(getLocalKey(key), fallback);
}

CUserDefault::Data CUserDefault::getDataForKey(const std::string& key, const Data& fallback) const {
    return store().getData(getLocalKey(key), fallback);
}

void CUserDefault::setBoolForKey(const std::string& key, bool value) {
    store().setBool(getLocalKey(key), value);
}

void CUserDefault::setIntegerForKey(const std::string& key, int value) {
    store().setInt(getLocalKey(key), value);
}

void CUserDefault::setFloatForKey(const std::string& key, float value) {
    store().setFloat(getLocalKey(key), value);
}

void CUserDefault::setDoubleForKey(const std::string& key, double value) {
    store().setDouble(getLocalKey(key), value);
}

void CUserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store().setString(getLocalKey(key), value);
}

void CUserDefault::setDataForKey(const std::string& key, const Data& value) {
    store().setData(getLocalKey(key), value);
}

// Uses the same key mapping as the setters, so it removes the entry they wrote. A change to
// `getLocalKey` reaches all three kinds of access together.
void CUserDefault::deleteValueForKey(const std::string& key) {
    store().remove(getLocalKey(key));
}
