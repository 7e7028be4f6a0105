/*
 * Reads the rows of the development table and turns a row's material text into gives for one hero,
 * putting the hero's name in place of the placeholder before the text is parsed.
 */
#include "data/DevelopmentTable.h"

#include "framework/Table.h"
#include "framework/Text.h"
#include "items/GiveTool.h"
#include "items/ItemNames.h"

DevelopmentRow DevelopmentRow::read(TableRow& row) {
    return {row.text("Type"), row.integer("Level"), row.text("Mate"), row.text("CostWJ"), row.text("Cost")};
}

std::vector<GiveInfo> DevelopmentRow::materialsFor(std::string_view heroName) const {
    return GiveTool::getGivesByStrAndCount(replaced(mate, item::ThisHero, heroName));
}

const std::vector<DevelopmentRow>& developmentTable() {
    return table<DevelopmentRow>(DevelopmentTableName);
}
