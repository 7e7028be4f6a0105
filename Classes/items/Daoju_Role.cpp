/*
 * Reads heroes from their rows and derives a fragment from each hero it is given. The fragment
 * borrows the hero's name and picture and keeps a pointer to it, so the hero must outlive the
 * fragment.
 */
#include "items/Daoju_Role.h"

#include "data/Quality.h"
#include "engine/base/Format.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"

Daoju_Role Daoju_Role::read(TableRow& row) {
    Fields fields = readCommonColumns(row);
    fields.type = row.text("Type");
    fields.couldSup = false;
    // These replace the picture and key set by readCommonColumns: id 12 gives "Role/t12.png" and
    // "Role_12".
    fields.file = engine::format("Role/t%d.png", fields.id);
    fields.saveKey = engine::format("Role_%d", fields.id);

    Daoju_Role hero(std::move(fields));
    hero.guo_ = row.text("Guo");
    hero.sex_ = row.text("Sex");
    hero.attr_ = BattleData::parse(row.text("Attr"));
    hero.grow_ = BattleData::parse(row.text("Grow"));
    hero.skills_ = row.text("Skills");
    hero.skillList_ = splitByString(hero.skills_, ",");
    hero.getLabel_ = row.integer("GetLabel");
    hero.fragmentCount_ = row.integer("HC_SP_Count");
    hero.skeletonType_ = row.integer("GuGeType");
    hero.attLen_ = row.integer("AttLen");
    hero.skillLen_ = row.integer("SkillLen");
    hero.bodyScale_ = static_cast<float>(row.real("BodyScale"));
    hero.attEffScale_ = static_cast<float>(row.real("AttEffScale"));
    return hero;
}

BattleData Daoju_Role::getGrowByLabel(int label) const {
    return growthAtLabel(grow_, label);
}

// The offset applies to the id alone: hero 12 has fragment 1000012, while the count is stored
// under "SP_12".
Daoju_SuiPian::Daoju_SuiPian(const Daoju_Role& hero)
    : Daoju({
          .id = saturatingAdd(hero.getDaojuID(), DerivedIDOffset),
          .type = itemtype::Fragment,
          .name = hero.getFragmentName(),
          .desc = "可合成武将",
          .file = hero.getFile(),
          .saveKey = engine::format("SP_%d", hero.getDaojuID()),
      }),
      hero_(&hero) {}

std::optional<Daoju_SuiPian> Daoju_SuiPian::named(std::string_view name) {
    const std::string heroName = replaced(std::string(name), itemtype::Fragment, "");
    // The general name draws among items of the type "武将", thus playable heroes; a specific name
    // is not checked for that and may find an enemy's row.
    const Daoju* item = heroName == itemtype::Hero ? drawOneOf(getDaojusByType(heroName)) : findDaoju(heroName);
    const auto* hero = dynamic_cast<const Daoju_Role*>(item);
    return hero ? std::optional<Daoju_SuiPian>(*hero) : std::nullopt;
}
