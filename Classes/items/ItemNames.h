// The names of the items and item types that the code itself refers to.
#pragma once

namespace item {

// Currencies.
inline constexpr char Silver[] = "银币";
inline constexpr char Ingots[] = "元宝";
inline constexpr char Stamina[] = "体力";
inline constexpr char SoulBeads[] = "魂珠";

// The player's progress, counted as items that the backpack does not list.
inline constexpr char Experience[] = "经验";
inline constexpr char Level[] = "等级";
inline constexpr char ExperienceNeeded[] = "升级所需经验";
inline constexpr char VipPoints[] = "累计充值";

// Tokens and consumables.
inline constexpr char ChallengeToken[] = "挑战令";
inline constexpr char GaleToken[] = "疾风令";
inline constexpr char RenameCard[] = "改名卡";
inline constexpr char RiceBall[] = "饭团";
inline constexpr char RoastMeat[] = "烤肉";
inline constexpr char LevelPack[] = "等级礼包";
inline constexpr char LowSummonToken[] = "初级召唤令";
inline constexpr char MiddleSummonToken[] = "中级召唤令";
inline constexpr char HighSummonToken[] = "高级召唤令";

// Materials.
inline constexpr char StarStone[] = "星月石";
inline constexpr char RefiningStone[] = "精炼石";
inline constexpr char AdvancementStone[] = "进阶石";
inline constexpr char AttributePill[] = "属性丹";
inline constexpr char DivineEssence[] = "神兵精华";
inline constexpr char LowCrystal[] = "初级晶石";
inline constexpr char MiddleCrystal[] = "中级晶石";
inline constexpr char HighCrystal[] = "高级晶石";

/// What a name that the catalogue lacks is shown as.
inline constexpr char Mystery[] = "神秘道具";

/// Stands for the hero's own name in a development cost, as in "本武将碎片*50".
inline constexpr char ThisHero[] = "本武将";

}  // namespace item

namespace itemtype {

inline constexpr char Hero[] = "武将";
/// Also what follows a hero's name in the name of its fragment.
inline constexpr char Fragment[] = "碎片";
/// Also what follows a divine weapon's name in the name of its book.
inline constexpr char ForgingBook[] = "制造书";
inline constexpr char Gem[] = "宝石";

inline constexpr char Weapon[] = "武器";
inline constexpr char Clothes[] = "衣服";
inline constexpr char Headwear[] = "头饰";
inline constexpr char Shoes[] = "鞋子";
/// The four kinds of equipment as one list of types, in the order of a hero's slots.
inline constexpr char AllEquipment[] = "武器,衣服,头饰,鞋子";
/// Stands for all four in the name of a draw, as in "10J装备".
inline constexpr char AnyEquipment[] = "装备";

inline constexpr char GiftPack[] = "礼包";
inline constexpr char Food[] = "食物";
inline constexpr char Blueprint[] = "装备图纸";
inline constexpr char ForgingMaterial[] = "打造材料";
inline constexpr char ForgingCrystal[] = "打造晶石";

/// Turns into some other item when it is granted; its name says what kind, as in "5级宝石".
inline constexpr char RandomDraw[] = "随机";
/// A hero at a given quality, as "2J关羽" names one.
inline constexpr char HeroGrant[] = "获得武将";
inline constexpr char Special[] = "特殊类型";

}  // namespace itemtype
