/*
 * Reaches each registry through its singleton: getInstance loads it, destroyInstance drops it, and
 * a full reset drops them in the reverse of the loading order.
 */
#include "data/Registries.h"

#include "data/BUFFTool.h"
#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "framework/Table.h"
#include "items/DaojuTool.h"

void loadGameData() {
    BUFFTool::getInstance()->getAllBUFF();
    DaojuTool::getInstance();
    Equip2Tool::getInstance();
    RoleTool::getInstance();
}

void dropOwnedInstances() {
    RoleTool::destroyInstance();
    Equip2Tool::destroyInstance();
}

void resetGameData() {
    dropOwnedInstances();
    DaojuTool::destroyInstance();
    dropTableCache();
}
