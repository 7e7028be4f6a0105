// What the code takes for granted about the shipped heroes, skills, items and ladders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/BUFFTool.h"
#include "data/DevelopmentTable.h"
#include "data/SkillTool.h"
#include "data/Stage.h"
#include "data/UserData.h"
#include "engine/anim/ArmatureData.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "framework/Navigation.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "modes/Campaign.h"
#include "tests/content/Checks.h"

namespace content {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

// Compares what a lookup returns with the item at hand by address. Of two items that share a name
// or an id, at least one gets the other back and fails.
TEST_F(Content, EveryItemIsUniqueAndCanBeShown) {
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) {
        SCOPED_TRACE(item->getName());
        checkFile(item->getFile());
        // A mystery item needs only its picture. The checks in Checks.cpp take one as the sign
        // that a name is unknown, so it has no name of its own to look up.
        if (item->isMystery()) continue;
        EXPECT_EQ(findDaoju(item->getName()), item) << "the name is taken";
        EXPECT_EQ(findDaoju(item->getDaojuID()), item) << "the id is taken";
        // Names are written into longer texts such as "元宝*100:5,中级召唤令" or "2J关羽". A name that held
        // one of these characters would be cut apart there.
        EXPECT_EQ(item->getName().find_first_of(",:*/-xJ"), std::string::npos) << "the name holds a separator";

        if (item->getType() == itemtype::GiftPack) {
            EXPECT_THAT(GiveTool::getGiveFileByKey(item->getName()), Not(IsEmpty())) << "WJ_GiveSet has no row for it";
        }
        if (const auto* equipment = item->as<Daoju_Equip>()) {
            // The equipment screens frame a piece by its level, a list of rewards by its quality: the two must agree.
            for (const std::string picture : {"RoleInfo/icon_kuang", "RoleInfo/wupin"}) {
                // Reads the whole content of the picture. The comparison below is between
                // contents, so level and quality may be different numbers as long as their two
                // pictures are the same.
                const auto byLevel = engine::files::read(picture + std::to_string(equipment->getEquipLevel()) + ".png");
                ASSERT_TRUE(byLevel) << picture;
                if (!item->as<Daoju_ShenBing>()) {
                    EXPECT_EQ(byLevel, engine::files::read(picture + std::to_string(item->getLabel()) + ".png"))
                        << picture;
                }
            }
            EXPECT_GT(equipment->getGrow().getSorce(), 0) << "it has no stats";
        }
        if (item->getType() == itemtype::Gem) {
            // The hundreds of the id choose the socket picture: an id of 305 asks for
            // baoshikong3.png, by integer division.
            checkFile(engine::format("RoleInfo/baoshikong%d.png", item->getDaojuID() / 100));
        }
    }
}

TEST_F(Content, HasWhatTheCodeNames) {
    // These literals are joined into one text before it is split at spaces, so a line that is
    // followed by another must end in a space. Without it the last name of one line and the first
    // of the next would become a single unknown name.
    for (const std::string& name : splitByString(
             "银币 元宝 体力 经验 等级 升级所需经验 累计充值 魂珠 挑战令 疾风令 改名卡 饭团 烤肉 等级礼包 星月石 "
             "精炼石 "
             "进阶石 属性丹 神兵精华 初级召唤令 中级召唤令 高级召唤令 初级晶石 中级晶石 高级晶石 体力洗点卡 力量洗点卡 "
             "耐力洗点卡 敏捷洗点卡 1级红宝石 1级绿宝石 1级蓝宝石 1级黄宝石 2级红宝石 2级绿宝石 砍柴刀 布衣 火凤扇 "
             "火凤羽袍 火凤冠 火凤靴 黄盖 蔡文姬 张角 貂蝉 关羽 张飞 刘备 郭嘉 诸葛亮 孙尚香 黄巾军 我",
             " ")) {
        EXPECT_TRUE(findDaoju(name)) << name;
    }
    for (const SceneEntry& screen : getSceneTable()) {
        // A screen may have no music of its own, and then there is no file to look for.
        if (!screen.music.empty()) checkFile("sound/" + screen.music);
    }
    for (const char* sound : {"sound/click.mp3", "sound/skill.mp3", "sound/hurt.wav", "sound/die1.wav", "sound/win.wav",
                              "sound/lose.wav", "sound/zhandou.mp3", "dao.wav", "boosback.mp3"}) {
        checkFile(sound);
    }
    checkSkills("青龙斩,苦肉计,起兵反曹");
    for (const char* set : {"擂台胜", "擂台败", "擂台邮件奖励"}) {
        // Five draws must give exactly five entries: a fixed item would come on top of them, and a
        // set with nothing to draw would give fewer.
        EXPECT_EQ(GiveTool::getGiveFileByKey(set, 5).size(), 5U) << set << " must have draws and no fixed items";
    }
}

// Goes through the rows of the hero table and derives the file names from the id alone, so a new
// hero needs his files under that number.
TEST_F(Content, EveryHeroHasABodyPicturesAndAVoice) {
    for (const Daoju_Role& hero : table<Daoju_Role>("WJ_Helo")) {
        SCOPED_TRACE(hero.getName());
        EXPECT_THAT(hero.getGuo(), AnyOf("魏", "蜀", "吴", "群"));
        EXPECT_THAT(hero.getSex(), AnyOf("男", "女"));
        EXPECT_EQ(hero.getSkillList().size(), 1U);
        EXPECT_GT(hero.getHCSPCount(), 0);

        const std::string id = std::to_string(hero.getDaojuID());
        // The # stands for the id: hero 12 needs Role/f12.png, Role/body/12.png and so on.
        for (const char* file : {"Role/f#.png", "Role/body/#.png", "Role/jnText/#.png", "sound/role/#.mp3"}) {
            checkFile(replaced(file, "#", id));
        }
        const auto body = engine::ArmatureStore::add(replaced("Role/t#/t#.ExportJson", "#", id));
        // The movements are read through this result, so the test has to stop here when the body
        // did not load.
        ASSERT_TRUE(body);
        // Only these movements are required; a body may have others besides.
        for (const char* movement : {"base", "standby", "attack", "death", "walk", "attack_1"}) {
            EXPECT_THAT(body->movements, Contains(Field(&engine::Movement::name, movement)));
        }
    }
}

TEST_F(Content, EverySkillCanBeCastAndPicksSomeone) {
    // The whole text must match, so "敌方随机" passes while "敌方" or "随机" alone does not. "本人" and "全体"
    // stand without a side.
    const auto targetRule = testing::MatchesRegex(
        "本人|全体|(我方|敌方)(全体|随机|单体|前排|后排|血量最少|攻击最高|魏国|蜀国|吴国|群雄|女性|男性)");
    for (const HeloSkill& skill : SkillTool::getInstance()->getAllSkill()) {
        SCOPED_TRACE(skill.getSkillName());
        checkFile(engine::format("icon/jnIcon%d.png", skill.getID()));
        // Compares addresses, so the loop variable has to stay a reference: a copy would never
        // equal the stored skill.
        EXPECT_EQ(SkillTool::getInstance()->getSkill(skill.getSkillName()), &skill) << "the name is taken";
        EXPECT_TRUE(skill.getSP() >= 1 && skill.getSP() <= 10) << "a side holds 10 soul points at most";
        EXPECT_THAT(skill.getDoType(), targetRule);
        // The state of a skill may go to whomever a skill can pick, and also to the one attacked
        // or the one who casts.
        EXPECT_THAT(skill.getStateDoType(), AnyOf(targetRule, "被攻击者", "释放者"));
        EXPECT_FALSE(contains(skill.getDesc(), "[")) << "a placeholder is left in " << skill.getDesc();
    }
    for (const BUFF& buff : BUFFTool::getInstance()->getAllBUFF()) {
        EXPECT_THAT(buff.stateType, AnyOf("回合", "行动")) << buff.name << " would never end";
        // These two buffs keep a unit from acting, so a duration counted in actions would not run
        // down. Of the two kinds allowed above, only the one counted in turns is left for them.
        if (buff.name == "晕眩" || buff.name == "睡眠") {
            EXPECT_EQ(buff.stateType, "回合") << "a unit under " << buff.name << " takes no actions to count";
        }
    }
}

TEST_F(Content, TheLaddersHaveEveryRung) {
    // Puts the player on the lowest rung first, so that the level found below is known to be 1.
    setDaojuByName(item::Level, 1);
    EXPECT_EQ(UserData::getInstance()->judeLevel(), 1);
    UserData::getInstance()->judeVip();
    EXPECT_GE(getUserMaxAddSpeed(), 2) << "the tutorial sets speed 2";
    EXPECT_THAT(getVipDayGifts(), Not(IsEmpty()));

    // Keeps the rows in the order of the table and keeps duplicates. A missing, doubled or
    // misplaced rung therefore fails the exact lists below.
    const auto levelsOf = [](const std::string& step) {
        std::vector<int> levels;
        for (const DevelopmentRow& row : developmentTable()) {
            if (row.type == step) levels.push_back(row.level);
        }
        return levels;
    };
    EXPECT_THAT(levelsOf(StarUpStep), testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    EXPECT_THAT(levelsOf(AdvancementStep), testing::ElementsAre(0, 1, 2, 3));
}

TEST_F(Content, ChaptersCountTheirStagesEachWithAPictureOfItsPlaceAndTheTutorialIsAffordable) {
    const std::vector<campaign::Chapter>& chapters = campaign::chapters();
    for (std::size_t number = 0; number < chapters.size(); ++number) {
        const campaign::Chapter& chapter = chapters[number];
        // The chapter states its number of stages apart from the table that holds them, and the
        // loop below trusts the stated one. With a wrong count it would miss stages or ask for
        // places that do not exist.
        EXPECT_EQ(std::ssize(table<campaign::Stage>(chapter.stageTable)), chapter.stageCount) << chapter.stageTable;
        // A stage without a picture of its place would show its chapter's in its detail.
        for (int stage = 0; stage < chapter.stageCount; ++stage) {
            const std::string place = campaign::placeName(static_cast<int>(number), stage);
            // Stages are counted from 0 in the code and from 1 in the message.
            EXPECT_TRUE(engine::files::exists(place)) << chapter.name << ", stage " << stage + 1 << " has no " << place;
        }
    }
    int stamina = 0;
    // Adds up the first four stages of the first chapter. A shorter table makes at() throw, which
    // fails the test instead of reading past the end.
    for (const int stage : {0, 1, 2, 3}) stamina += table<campaign::Stage>(chapters.at(0).stageTable).at(stage).stamina;
    EXPECT_LE(stamina, 30) << "a new player has no more";
}

/// The stage list sets each chest on the star bar at its share of the chapter's stars, and remembers by its place in
/// the list whether it was opened: so a chapter's chests come in rising order, within its stars, and so far apart that
/// their pictures do not overlap.
TEST_F(Content, TheStarChestsOfAChapterStandApartOnItsBar) {
    constexpr int StarsPerStage = 3;
    // Both widths come from the layouts that are shipped, so a redrawn bar or chest is measured
    // anew without a change here.
    const float barWidth = widget(loadLayout("FuBen/FBChoose_0.csb"), "LoadingBar_3")->getContentSize().width;
    const float chestWidth = widget(loadLayout("BaoXiangNode.csb"), "Button_95")->getContentSize().width;
    // With a width of 0 even two chests on the same spot would pass the comparison of gaps.
    ASSERT_GT(chestWidth, 0);
    for (const campaign::Chapter& chapter : campaign::chapters()) {
        const int most = StarsPerStage * chapter.stageCount;
        int starsBefore = 0;
        for (const campaign::StarChest& chest : campaign::parseChests(chapter.chests)) {
            EXPECT_LE(chest.starsNeeded, most) << chapter.name << " has only " << most << " stars";
            // The first chest has no neighbour to its left. For the others, take a bar 600 wide
            // and 30 stars in all: chests at 8 and 16 stars stand 600 * 8 / 30 = 160 apart. Equal
            // totals give 0 and falling ones a negative gap, so both fail as well.
            if (starsBefore > 0) {
                const float gap =
                    barWidth * static_cast<float>(chest.starsNeeded - starsBefore) / static_cast<float>(most);
                EXPECT_GE(gap, chestWidth) << chapter.name << ": the chest of " << chest.starsNeeded
                                           << " stars stands too close to that of " << starsBefore;
            }
            starsBefore = chest.starsNeeded;
        }
    }
}

/// A stage shows only those who fight it, and a hero who fights it speaks while he stands on the field: a taunt before
/// the wave that brings him, not before one that he is not in. An enemy who is no player's hero fights wherever he
/// speaks. A hero of the player's side, who is in none of the waves, may speak anywhere.
TEST_F(Content, WhoeverFightsAStageSpeaksOnlyInTheWavesWhereHeStands) {
    // Without the separator, find gives npos and the whole text is returned, so a unit or a line
    // that is only a name works too.
    const auto before = [](const std::string& text, char separator) { return text.substr(0, text.find(separator)); };
    const auto unitName = [&](const std::string& unit) { return before(unit, ':'); };
    for (const campaign::Chapter& chapter : campaign::chapters()) {
        for (const campaign::Stage& stage : table<campaign::Stage>(chapter.stageTable)) {
            const std::vector<stage::EnemyWave>& waves = table<stage::EnemyWave>(stage.waveTable);
            // Gathered over all the waves before any talk is read, so that a hero of the third
            // wave who already speaks in the first is known as a fighter and is caught.
            std::set<std::string> fighters;
            for (const stage::EnemyWave& wave : waves) {
                for (const std::string& unit : wave.roles) fighters.insert(unitName(unit));
            }
            for (const std::string& shown : splitByString(stage.enemyIcons, ",")) {
                EXPECT_TRUE(fighters.contains(shown))
                    << stage.name << " shows " << shown << ", who is in none of its waves";
            }
            for (std::size_t number = 0; number < waves.size(); ++number) {
                const stage::EnemyWave& wave = waves[number];
                std::set<std::string> standing;
                for (const std::string& unit : wave.roles) standing.insert(unitName(unit));
                for (const std::string& talk : {wave.startTalk, wave.winTalk, wave.loseTalk}) {
                    for (const std::string& line : splitByString(talk, "/")) {
                        // Cuts at the colon first, so that a dash within the spoken words plays no
                        // part; the second cut drops what follows a dash after the name. A line
                        // without a colon is taken whole, and passes below unless it happens to be
                        // a name.
                        const std::string speaker = before(before(line, ':'), '-');
                        const auto* hero = findDaoju<Daoju_Role>(speaker);
                        // The lookup gives null for a speaker who is no hero, hence the test
                        // before the type is read.
                        const bool isEnemy = hero && (hero->getType() == "敌人" || hero->getType() == "首领");
                        // What goes on from here is a fighter of this stage or an enemy. An enemy
                        // who is in none of the waves then fails, since he stands in no wave at
                        // all.
                        if (!fighters.contains(speaker) && !isEnemy) continue;
                        EXPECT_TRUE(standing.contains(speaker))
                            << stage.name << " (" << stage.waveTable << "), wave " << number + 1 << ": " << line;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace content
