// The buff table.
#pragma once

#include <string_view>
#include <vector>

#include "data/BUFF.h"

/// Hands out the table's buffs, which are shared and stay valid for the life of the process.
class BUFFTool {
public:
    static const BUFFTool* getInstance();

    /// The first buff of that name, or null.
    const BUFF* getBuff(std::string_view name) const;
    const std::vector<BUFF>& getAllBUFF() const;
};
