// An item (道具) of the catalogue.
#pragma once

#include <memory>
#include <string>

#include "framework/StoredKey.h"
#include "items/ItemNames.h"

namespace engine {
class Node;
}
class CIcon;
class TableRow;

/// The description of something that the player can own, spend or be granted: a currency, a material, a hero, a kind
/// of equipment. How many are owned is the inventory's business. Items never change, and stay valid for the life of the
/// process.
class Daoju {
public:
    /// The defaults describe the mystery item.
    struct Fields {
        int id = 0;
        std::string type = itemtype::Special;
        std::string name = item::Mystery;
        std::string desc;
        std::string file = "icon/what.png";
        std::string saveKey = item::Mystery;
        int label = 0;
        bool couldSup = true;
        int value = 0;
        int randValue = 0;
        int price = 1;
        int priceType = 0;
    };

    /// Reads a row of "WJ_Daoju".
    static Daoju read(TableRow& row);

    explicit Daoju(Fields fields) : fields_(std::move(fields)) {}
    Daoju(const Daoju&) = default;
    Daoju(Daoju&&) = default;
    virtual ~Daoju() = default;

    int getDaojuID() const { return fields_.id; }
    const std::string& getType() const { return fields_.type; }
    const std::string& getName() const { return fields_.name; }
    const std::string& getDesc() const { return fields_.desc; }
    /// The picture.
    const std::string& getFile() const { return fields_.file; }
    /// The quality, which picks the icon's frame.
    int getLabel() const { return fields_.label; }
    /// Whether the item stacks. One that does not gets an icon for each unit.
    bool getCouldSup() const { return fields_.couldSup; }
    /// Depends on the type: the stamina of a food, the level that a gift pack needs, the points of a pill.
    int getDaojuValue() const { return fields_.value; }
    int getDaojuRandValue() const { return fields_.randValue; }
    int getPrice() const { return fields_.price; }
    int getPriceType() const { return fields_.priceType; }

    /// The key under which the owned count is stored.
    const std::string& getSaveKey() const { return fields_.saveKey; }
    StoredKey<int> countKey() const { return {fields_.saveKey}; }

    /// Whether this stands in for a name that the catalogue lacks.
    bool isMystery() const { return fields_.id == 0 && fields_.type == itemtype::Special; }

    /// The item as one of the derived classes, or null when it is none: `item->as<Daoju_Baoshi>()`.
    template <typename Kind>
    const Kind* as() const {
        return dynamic_cast<const Kind*>(this);
    }

    /// An icon; see `CIcon::setIcon` for the arguments.
    std::shared_ptr<CIcon> getIcon2(int count = 0, const std::string& text = {}, bool showName = false) const;
    /// A card with the name and the text, or for an empty text the description. It has the size of its content.
    std::shared_ptr<engine::Node> getDescPan(const std::string& text = {}) const;

protected:
    /// A fragment or a forging book has the id of its hero or weapon plus this.
    static constexpr int DerivedIDOffset = 1000000;

    /// The columns that all five item tables have, with the picture and the save key of a plain item.
    static Fields readCommonColumns(TableRow& row);

private:
    Fields fields_;
};
