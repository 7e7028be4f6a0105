// The names by which screens are opened. Tables name them too, in their GoTo columns.
#pragma once

namespace scene {

// The way in.
inline constexpr char Update[] = "更新界面";
inline constexpr char Login[] = "登录界面";
inline constexpr char Story[] = "登场";
inline constexpr char MainCity[] = "主城";

// The town.
inline constexpr char Backpack[] = "背包";
inline constexpr char Shop[] = "商店";
inline constexpr char MysteryShop[] = "神秘商店";
inline constexpr char Vip[] = "VIP界面";
inline constexpr char Events[] = "活动公告";
inline constexpr char Tasks[] = "任务界面";
inline constexpr char SignIn[] = "签到";
inline constexpr char SevenDays[] = "七日登陆";
inline constexpr char SupplySilver[] = "补充银币";
inline constexpr char SupplyIngots[] = "补充元宝";
inline constexpr char SupplyStamina[] = "补充体力";

// Heroes and the forge.
inline constexpr char Tavern[] = "酒馆";
inline constexpr char LineUp[] = "队伍";
inline constexpr char HeroList[] = "武将列表";
inline constexpr char HeroListAlias[] = "英雄列表";
inline constexpr char HeroEquipment[] = "武将装备";
inline constexpr char HeroAttributes[] = "武将属性";
inline constexpr char HeroDevelopment[] = "武将养成";
inline constexpr char HeroDecomposition[] = "武将分解界面";
inline constexpr char Blacksmith[] = "铁匠铺";

// The modes, each with its battle. The tower is spelled in two ways.
inline constexpr char Chapters[] = "副本列表";
inline constexpr char Stages[] = "副本关卡列表";
inline constexpr char StageDetail[] = "副本关卡详情";
inline constexpr char StageBattle[] = "副本战斗";
inline constexpr char MoneyTreeBattle[] = "摇钱树副本";
inline constexpr char Tower[] = "试练塔";
inline constexpr char TowerBattle[] = "试炼塔战斗";
inline constexpr char Exploration[] = "探索";
inline constexpr char ExplorationBattle[] = "探索挑战";
inline constexpr char WorldBoss[] = "世界Boss界面";
inline constexpr char WorldBossBattle[] = "世界Boss战斗";
inline constexpr char Arena[] = "擂台";
inline constexpr char ArenaBattle[] = "擂台战斗";

// The player among others.
inline constexpr char Profile[] = "用户信息";
inline constexpr char Rankings[] = "排行榜";
inline constexpr char Mail[] = "邮件";
inline constexpr char BattleReports[] = "战报";

}  // namespace scene
