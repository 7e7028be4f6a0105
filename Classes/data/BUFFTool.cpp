/*
 * Looks buffs up by name in the shared table, through a single stateless instance created on first
 * use.
 */
#include "data/BUFFTool.h"

#include "framework/Table.h"

const BUFFTool* BUFFTool::getInstance() {
    static const BUFFTool instance;
    return &instance;
}

const BUFF* BUFFTool::getBuff(std::string_view name) const {
    return findRow(getAllBUFF(), &BUFF::name, name);
}

const std::vector<BUFF>& BUFFTool::getAllBUFF() const {
    return table<BUFF>("StateDH_Set");
}
