// How the backpack asks another screen for the page that belongs to an item.
#pragma once

#include <string>

/// A screen that the backpack may open for an item: the hero's attributes for equipment, the blacksmith for a forging
/// book. It derives from this as well, so that the backpack need not know it.
class ItemPages {
public:
    virtual ~ItemPages() = default;
    virtual void showPageForItemType(const std::string& type) = 0;
};
