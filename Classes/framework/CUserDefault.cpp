#include "framework/CUserDefault.h"

#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"

CUserDefault* CUserDefault::getInstance() {
    static CUserDefault instance;
    return &instance;
}

engine::SettingsStore& CUserDefault::store() const {
    return substitute_ ? *substitute_ : engine::Director::get().store();
}

bool CUserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    return store().getBool(key, fallback);
}

int CUserDefault::getIntegerForKey(const std::string& key, int fallback) const {
    return store().getInt(key, fallback);
}

float CUserDefault::getFloatForKey(const std::string& key, float fallback) const {
    return store().getFloat(key, fallback);
}

double CUserDefault::getDoubleForKey(const std::string& key, double fallback) const {
    return store().getDouble(key, fallback);
}

std::string CUserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
    return store().getString(key, fallback);
}

CUserDefault::Data CUserDefault::getDataForKey(const std::string& key, const Data& fallback) const {
    return store().getData(key, fallback);
}

void CUserDefault::setBoolForKey(const std::string& key, bool value) {
    store().setBool(key, value);
}

void CUserDefault::setIntegerForKey(const std::string& key, int value) {
    store().setInt(key, value);
}

void CUserDefault::setFloatForKey(const std::string& key, float value) {
    store().setFloat(key, value);
}

void CUserDefault::setDoubleForKey(const std::string& key, double value) {
    store().setDouble(key, value);
}

void CUserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store().setString(key, value);
}

void CUserDefault::setDataForKey(const std::string& key, const Data& value) {
    store().setData(key, value);
}

void CUserDefault::deleteValueForKey(const std::string& key) {
    store().remove(key);
}
