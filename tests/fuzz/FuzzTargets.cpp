/*
 * Feeds a fuzzer's bytes to the game's readers of saves, records, battle and reward strings,
 * server replies, packages and requests. makeFuzzTarget builds one target by name; its seeds are
 * sound inputs, and consume may then be called again and again on the same object, so what one
 * input leaves behind must not spoil the next. Targets based on InGame share a running game and
 * clear its stage through finish. The package and request targets work without it, the one on a
 * fresh folder for every input, the other on a server dispatcher called directly. Broken promises
 * leave consume as exceptions.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <stdexcept>

#include "data/Equip2Tool.h"
#include "data/LineUp.h"
#include "data/Registries.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ResourcePackage.h"
#include "engine/store/SettingsStore.h"
#include "framework/Json.h"
#include "framework/MD5.h"
#include "framework/Text.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "server/Dispatcher.h"
#include "tests/support/GameDriver.h"
#include "tests/support/Zip.h"

namespace {

// Throws std::logic_error, which is not a std::runtime_error, so a broken promise cannot be
// mistaken for the refusal that the package target catches.
void require(bool holds, const char* promise) {
    if (!holds) throw std::logic_error(promise);
}

/// A target that needs the running game, with a hero who wears a weapon.
class InGame : public FuzzTarget {
protected:
    InGame() {
        // The game must be entered before heroes and items are made in it.
        game_.enterGame();
        Role2* hero = doGetRole("关羽", 3);
        addDaojuByName("砍柴刀", 1);
        // The weapon has to be added first: front() needs a list that is not empty.
        hero->putOnEquip2(Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes).front());
        teamMemberKey(teammode::Campaign, 0).set(hero->getObjectID());
        setDaojuByName(item::Level, 20);
    }

    /// Lets what the input has started run, and clears the stage for the next.
    void finish(int frames = 2) {
        // The started work runs on its own scene before an empty one replaces it. The history and
        // the resource faults are dropped last, so that they neither pile up over many inputs nor
        // show up in a later one.
        game_.step(frames);
        Director::get().replaceScene(create<Scene>());
        game_.step();
        game_.forgetHistory();
        game_.takeResourceFaults();
    }

    GameDriver game_;
};

/// The whole save, as a save code brings it back; then the screens that read most of it.
class SaveTarget : public InGame {
    std::vector<std::string> seeds() override { return {Director::get().store().toXml()}; }

    bool consume(std::string_view bytes) override {
        engine::SettingsStore& store = Director::get().store();
        // A copy of the text, taken before the attempt, since a refusal is judged by comparing the
        // whole store with it.
        const std::string before = store.toXml();
        if (!store.adoptXml(bytes)) {
            require(store.toXml() == before, "a refused save changes nothing");
            // Nothing was started by a refused save, so there is no stage to clear.
            return false;
        }
        // The store now holds another save, so the instances made from the former one are dropped
        // before any screen reads it.
        dropOwnedInstances();
        fieldTeam(teammode::Campaign);
        for (const char* sceneName : {scene::MainCity, scene::HeroEquipment}) {
            GoToScene(sceneName);
            game_.step(14);
        }
        finish();
        return true;
    }
};

/// The save string of one hero or piece.
class RecordTarget : public InGame {
    std::vector<std::string> seeds() override {
        return {RoleTool::getInstance()->getHeloByType(herofilter::All).front()->getRoleData()->getSaveStr(),
                Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes).front()->getEquipData()->getSaveStr()};
    }

    // The same bytes are tried as a hero and as a piece, and either one is enough for acceptance.
    bool consume(std::string_view bytes) override {
        const std::optional<RoleData> hero = RoleData::parse(bytes);
        if (hero) {
            // Both sides are optionals, so a written hero that fails to parse again breaks the
            // promise just as a changed one does.
            require(RoleData::parse(hero->getSaveStr()) == hero, "a hero reads back as it was written");
            // The parsed record replaces that of a newly made hero, whose methods then have to
            // cope with whatever values the parser let through.
            const std::shared_ptr<Role2> shown = Role2::createNewRole(getDaojuByName("关羽"), 0);
            *shown->getRoleData() = *hero;
            shown->reshScore();
            shown->getRoleBattleNode();
            shown->getGivesByLevel();
        }
        const std::optional<EquipData> piece = EquipData::parse(bytes);
        if (piece) {
            // As with the hero: a sound piece is made first, then given the parsed record.
            const std::shared_ptr<Equip2> shown = Equip2::createNew(getDaojuByName("砍柴刀"));
            *shown->getEquipData() = *piece;
            shown->getDescPan();
            shown->getDataWithBaoshi();
        }
        finish();
        return hero || piece;
    }
};

/// A battle string from another player's line-up, fought with on both sides.
class UnitTarget : public InGame {
    std::vector<std::string> seeds() override {
        return {"关羽:900,120,40,300:青龙斩:1", "张角-2:500,80,9,900:2J青龙斩"};
    }

    bool consume(std::string_view bytes) override {
        // The input fights in own slot 0 and in both enemy slots. Own slot 1 always gets a fixed
        // fighter, so one side has a sound unit even if the input holds none.
        for (int slot = 0; slot < 2; ++slot) {
            ownUnitKey(slot).set(slot == 0 ? std::string(bytes) : "张飞:900,90,20,400");
            enemyUnitKey(slot).set(std::string(bytes));
        }
        game_.open(scene::ExplorationBattle);
        // The battle needs far more frames than the usual two to be fought.
        finish(400);
        return true;
    }
};

/// A reward string, as mail carries one.
class RewardTarget : public InGame {
    std::vector<std::string> seeds() override {
        return {"元宝*100:5,中级召唤令,2J关羽*2,10J装备,2J宝石*3:2,关羽碎片*9"};
    }

    bool consume(std::string_view bytes) override {
        // The string is read once as it is and once with a count of 3, and both results are shown.
        // Only the first reading decides acceptance: no lines means refused.
        const std::vector<GiveInfo> lines = GiveTool::getGivesByStrAndCount(bytes);
        GiveTool::showGive(lines, {}, true, false);
        GiveTool::showGive(GiveTool::getGivesByStrAndCount(bytes, 3), {}, false, false);
        finish();
        return !lines.empty();
    }
};

/// A server's reply: the first line names the screen that gets it, for each of its requests.
class ReplyTarget : public InGame {
    // Serves both ways: seeds are gathered from these screens, and consume opens no screen outside
    // this list.
    static constexpr std::array Askers{scene::MainCity, scene::Login,     scene::SignIn, scene::Rankings,
                                       scene::Mail,     scene::WorldBoss, scene::Arena,  scene::BattleReports};

    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        for (const char* sceneName : Askers) {
            // Without this, the requests of the screen before would be taken for this one's.
            game_.forgetHistory();
            game_.open(sceneName);
            for (const server::Request& request : game_.server().requests("/zv/ajax/")) {
                // The screen's own requests are sent again to get hold of the reply bodies. The
                // callback refers to seeds and sceneName, so the replies must be in by the end of
                // this turn's finish.
                Director::get().http().post(game_.server().url() + request.path, request.values,
                                            [&](const engine::HttpResponse& response) {
                                                seeds.push_back(std::string(sceneName) + "\n" + response.body);
                                            });
            }
            finish();
        }
        return seeds;
    }

    bool consume(std::string_view bytes) override {
        // Without a line break the whole input is the name, and the reply is empty.
        const std::string_view sceneName = bytes.substr(0, bytes.find('\n'));
        if (std::find(Askers.begin(), Askers.end(), sceneName) == Askers.end()) return false;
        // The line break stays at the head of the body, where JSON allows blanks.
        game_.server().answer("/zv/ajax/", std::string(bytes.substr(sceneName.size())));
        game_.open(sceneName);
        finish();
        return true;
    }
};

// Installs the input as an archive beside a file that is already there, then walks the whole
// temporary folder. After a refusal no new file may be found; after an acceptance new files may
// stand only in the installed folder.
class PackageTarget : public FuzzTarget {
    std::vector<std::string> seeds() override {
        return {zipOf({{"res/Json/a.json", "{}"}, {"b", std::string(99, 'b')}})};
    }

    bool consume(std::string_view bytes) override {
        const TemporaryFolder folder;
        // Two levels down, so that an entry climbing out by "../" or "../../" still lands in the
        // temporary folder, where the walk below finds it.
        const std::filesystem::path installed = folder / "deep/download";
        engine::files::write(folder / "package.zip", bytes);
        engine::files::write(installed / "old", "kept");
        bool accepted = true;
        try {
            engine::installPackage(folder / "package.zip", installed, {.unpackedSize = 1 << 20}, [] { return false; });
        } catch (const std::runtime_error&) {
            accepted = false;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            // The slash at the end keeps a neighbour such as "download2" from passing as inside.
            const bool isInside = entry.path().string().starts_with(installed.string() + "/");
            const bool wasThere =
                entry.is_directory() || entry.path() == folder / "package.zip" || entry.path() == installed / "old";
            // Asked apart from the next check, because is_directory follows links and would let a
            // link to a folder pass as one.
            require(!entry.is_symlink(), "a package makes no link");
            require(wasThere || (accepted && isInside), "only an accepted package writes, and only into its folder");
        }
        return accepted;
    }
};

/// A request as "action?values", in which "@" stands for a player's id. It is signed here, or none would get far.
class RequestTarget : public FuzzTarget {
public:
    // Logs in once while the members are being set up, and keeps the id from the reply for every
    // "@" to come.
    RequestTarget() : userId_(send("loginAction?userId=-1&playerLevel=1")["data"]["userId"].asString()) {}

private:
    std::vector<std::string> seeds() override {
        return {"loginAction?userId=@&playerLevel=12",
                "zv/saveUserInfoAction?userId=@&userLevel=12&userBattleNum=3400",
                "setUserNameAndIconAgainAction?userId=@&name=%E5%AD%9F%E5%BE%B7&iconId=2",
                "userback/autoSaveAction?userId=@&userSave=PGEvPg==",
                "userback/autoSaveLogAction?userId=@&userLogSave=PGEvPg==",
                "giveSignGiftAction?userId=@",
                "getUserMailListAction?userId=@",
                "getUserManaTopListAction?userId=@",
                "zv/getUserArenaVsInfoAction?userId=@&playerLevel=12&vsUserId=0",
                "boss/showBossHomeInfoAction?userId=@",
                "userback/saveAndGetBackCodeAction?userId=@&productId=0&userSave=PGEvPg=="};
    }

    bool consume(std::string_view bytes) override {
        // The server's clock reads this, so each input arrives later than the one before.
        now_ += 61;
        const JsonValue reply = send(replaced(std::string(bytes), "@", userId_));
        require(reply["status"].integer().has_value(), "every reply is an envelope");
        require(!contains(reply["statusMessage"].asString(), "服务器出错"),
                "bad values are refused, not stumbled over");
        // Other statuses are orderly refusals: they keep the envelope but do not count as
        // accepted.
        return reply["status"].asInt() == 1000;
    }

    // Turns "a?x=1&y=2" into a request for "/zv/ajax/a.ajax" and signs "1salt2salt1", the last 1
    // being createTime. Values are signed as they stand, without decoding. With no "?" the
    // minimums keep both cuts within the line, and only createTime is signed.
    JsonValue send(std::string_view line) {
        const std::size_t mark = std::min(line.find('?'), line.size());
        const std::string values(line.substr(std::min(mark + 1, line.size())));
        std::string signedText;
        for (const std::string& pair : splitByString(values, "&")) {
            // For a pair without "=", find gives npos, and npos + 1 wraps to 0, so the whole pair
            // is signed.
            signedText += pair.substr(pair.find('=') + 1) + options_.signSalt;
        }
        return JsonValue::parse(dispatcher_.reply({"/zv/ajax/" + std::string(line.substr(0, mark)) + ".ajax",
                                                   values + "&createTime=1&sign=" + md5(signedText + "1")}));
    }

    // The order of these members matters, as they are set up from top to bottom: the options need
    // the folder and the time, the dispatcher needs the options, and userId_ comes last because
    // its first value is fetched through all of them. The clock holds this object's address, so
    // the target must stay where it was made.
    TemporaryFolder folder_;
    std::int64_t now_ = GameDriver::StartTime;
    server::Options options_{.dataDir = folder_.path(), .signSalt = "salt", .clock = [this] { return now_; }};
    server::Dispatcher dispatcher_{options_};
    std::string userId_;
};

}  // namespace

// Only the named target is built, as most of them start a game in their constructor. A new one
// needs its name both here and in FuzzTargetNames, from which the seeds test takes its cases.
std::unique_ptr<FuzzTarget> makeFuzzTarget(std::string_view name) {
    if (name == "save") return std::make_unique<SaveTarget>();
    if (name == "record") return std::make_unique<RecordTarget>();
    if (name == "unit") return std::make_unique<UnitTarget>();
    if (name == "reward") return std::make_unique<RewardTarget>();
    if (name == "reply") return std::make_unique<ReplyTarget>();
    if (name == "package") return std::make_unique<PackageTarget>();
    if (name == "request") return std::make_unique<RequestTarget>();
    return nullptr;
}
