#include "framework/Counters.h"

#include "framework/Numbers.h"
#include "items/Inventory.h"

// A name that the catalogue lacks yields a mystery item whose count lies under the name itself, so only adding has to
// tell the two kinds of counter apart.

int getCountByKey(const std::string& name) {
    return getDaojuCountByNmme(name);
}

int addCountByKey(const std::string& name, int amount) {
    const Daoju* item = getDaojuByName(name);
    if (item->isMystery()) return addGameCount(name, amount);
    addDaoju(item, amount);
    return getDaojuCount(item);
}

void setCountByKey(const std::string& name, int value) {
    setDaojuByName(name, value);
}

bool deleteCountByKey(const std::string& name, int amount) {
    const int value = getGameCount(name);
    if (value < amount) return false;
    setGameCount(name, saturatingSubtract(value, amount));
    return true;
}
