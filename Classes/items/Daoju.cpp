/*
 * Turns a table row into an item: first the columns that the item tables share, then those of a
 * plain item, after which the fields are moved into the item for good.
 */
#include "items/Daoju.h"

#include "engine/base/Format.h"
#include "framework/Table.h"

Daoju::Fields Daoju::readCommonColumns(TableRow& row) {
    Fields fields;
    fields.id = row.integer("ID");
    fields.name = row.text("Name");
    fields.desc = row.text("Desc");
    fields.price = row.integer("Price");
    fields.priceType = row.integer("PriceType");
    // A row with the mystery name keeps the default picture and save key; otherwise id 7 gives
    // "icon/icon7.png" and "DJ_7".
    if (fields.name != item::Mystery) {
        fields.file = engine::format("icon/icon%d.png", fields.id);
        fields.saveKey = engine::format("DJ_%d", fields.id);
    }
    return fields;
}

Daoju Daoju::read(TableRow& row) {
    Fields fields = readCommonColumns(row);
    fields.type = row.text("Type");
    fields.label = row.integer("Label");
    fields.couldSup = row.integer("Sup") != 0;
    fields.value = row.integer("Value");
    fields.randValue = row.integer("RandValue");
    return Daoju(std::move(fields));
}
