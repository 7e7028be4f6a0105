// Changes to the saved game that belong together.
#pragma once

#include "engine/store/SettingsStore.h"
#include "framework/CUserDefault.h"

/// While one lives, changes are seen at once but written as one, so that a crash cannot keep a payment and lose what it
/// bought. Batches nest.
class SaveBatch : public engine::SettingsStore::Batch {
public:
    SaveBatch() : Batch(CUserDefault::getInstance()->store()) {}
};
