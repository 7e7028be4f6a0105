// Gems (宝石) as catalogue items.
#pragma once

#include <string>

#include "data/BattleData.h"
#include "items/Daoju.h"

/// A row of "WJ_Baoshi". Its name joins level and kind: "1级红宝石".
class Daoju_Baoshi : public Daoju {
public:
    static Daoju_Baoshi read(TableRow& row);

    /// The kind, such as "红宝石".
    const std::string& getBaoshiType() const { return kind_; }
    int getBaoshiLevel() const { return level_; }
    const std::string& getDoUser() const { return doUser_; }
    const BattleData& getAttr() const { return attr_; }
    /// The first stat above 0, as in "攻击 +12"; empty when there is none.
    std::string getAttrDesc() const;

private:
    using Daoju::Daoju;

    std::string kind_;
    int level_ = 0;
    std::string doUser_;
    BattleData attr_;
};

/// The picture of a socket with that gem in it, or of an empty one for null.
std::string socketPicture(const Daoju_Baoshi* gem);
