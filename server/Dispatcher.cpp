/*
 * Turns a request into a JSON reply. The path picks a route, the signature is checked, and the
 * handler runs under a mutex in a database transaction, writing its results through a Call. The
 * status and message follow once the commit has succeeded. Exceptions skip the commit and become
 * refusal replies; all but a Refusal are also logged.
 */
#include "server/Dispatcher.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "server/Schema.h"
#include "server/core/Call.h"
#include "server/core/Secrets.h"
#include "server/topics/Accounts.h"
#include "server/topics/Arena.h"
#include "server/topics/Boss.h"
#include "server/topics/Clock.h"
#include "server/topics/Logs.h"
#include "server/topics/Mail.h"
#include "server/topics/Names.h"
#include "server/topics/Rankings.h"
#include "server/topics/Saves.h"
#include "server/topics/SignIn.h"

namespace server {
namespace {

// Both codes travel in the JSON body; a refused call doesn't show in the HTTP status.
constexpr int StatusSuccess = 1000;
constexpr int StatusRefused = 1001;

struct Route {
    /// Between "/zv/ajax/" and ".ajax".
    std::string_view name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*handle)(Call&);
    /// The values that the signature covers ahead of createTime, in order. None for an unsigned request.
    std::vector<std::string_view> signedValues;
    // Routes that don't name a durability get this one; the two that store a save ask for more.
    Durability durability = Durability::SurvivesKill;
};

// Matches the whole name, case included, and throws a Refusal if nothing fits. The table is
// static, so the returned reference stays valid.
const Route& routeFor(std::string_view path) {
    static const std::vector<Route> Routes{
        {"getCurrentTimeAction", tellTime},
        {"loginAction", logIn},
        {"zv/saveUserInfoAction", saveSummary},
        {"setUserNameAndIconAgainAction", renamePlayer},
        {"name/getUserAutoNameAction", suggestName},

        {"userback/autoSaveAction", keepSave, {"userId", "userSave"}, Durability::SurvivesPowerCut},
        {"userback/saveAndGetBackCodeAction",
         issueSaveCode,
         {"userId", "productId", "userSave"},
         Durability::SurvivesPowerCut},
        {"userback/isLocalLockByBackCodeAction", checkDeviceLock, {"productId", "backCode"}},
        {"userback/readWjUserBackAction", readSave, {"userId", "productId", "backCode"}},
        {"userback/isReadWjUserBackSuccessAction", confirmRestore, {"userId", "productId", "backCode"}},
        {"userback/autoSaveLogAction", keepLog, {"userId", "userLogSave"}},

        {"getSignGiftListAction", showSignIns},
        {"giveSignGiftAction", signInToday, {"userId"}},
        {"giveBuSignGiftAction", makeUpSignIn, {"userId"}},

        {"getUserMailListAction", listMail},
        {"setMailDeleteAction", deleteMail, {"mailId"}},

        {"zv/getUserBattleNumTopListAction", [](Call& call) { showRanking(call, Board::Power); }},
        {"zv/getUserLevelTopListAction", [](Call& call) { showRanking(call, Board::Level); }},
        {"getUserManaTopListAction", [](Call& call) { showRanking(call, Board::Prestige); }},

        {"zv/getUserArenaVsInfoAction", findOpponent},
        {"zv/saveArenaVsResultAction", saveArenaResult},

        {"boss/showBossHomeInfoAction", showBoss, {"userId"}},
        {"boss/startBossVsAction", startBossFight, {"userId", "isPaidCd"}},
        {"boss/saveBossVsResultAction", saveBossResult, {"userId", "bossKill", "seq", "beginTimeStr"}},
        {"boss/giveBossBoxGiftAction", openBossBox, {"userId"}},
    };
    constexpr std::string_view Prefix = "/zv/ajax/";
    constexpr std::string_view Suffix = ".ajax";
    // The prefix contains no dot, so the two can't overlap in a short path and the length computed
    // below can't wrap around.
    if (path.starts_with(Prefix) && path.ends_with(Suffix)) {
        // The name keeps its inner slashes: "/zv/ajax/boss/showBossHomeInfoAction.ajax" gives
        // "boss/showBossHomeInfoAction".
        const std::string_view name = path.substr(Prefix.size(), path.size() - Prefix.size() - Suffix.size());
        for (const Route& route : Routes) {
            if (route.name == name) return route;
        }
    }
    throw Refusal("未知的请求");
}

/// createTime is signed but not judged: the game's clock drifts, and repeats itself.
void checkSignature(const Route& route, const Values& values, std::string_view salt) {
    // A route without signed values passes here whatever its sign says.
    if (route.signedValues.empty()) return;
    std::string signedText;
    // The salt follows each value but not createTime: for setMailDeleteAction the text is mailId,
    // salt, createTime. Reordering a route's names changes the signature it expects.
    for (const std::string_view name : route.signedValues) signedText.append(values.text(name)).append(salt);
    signedText.append(values.text("createTime"));
    if (!equalInConstantTime(md5Hex(signedText), values.text("sign"))) throw Refusal("签名错误，请检查服务器口令");
}

}  // namespace

// A seed in the options makes the random sequence repeatable. The schema is prepared here, before
// any request can reach the database.
Dispatcher::Dispatcher(const Options& options)
    : options_(options), database_(options.dataDir / "server.db"), random_(options.seed.value_or(secureNumber())) {
    prepareSchema(database_);
}

std::string Dispatcher::reply(const Request& request) {
    try {
        const Route& route = routeFor(request.path);
        const Values values(request.values);
        checkSignature(route, values, options_.signSalt);

        JsonObject reply;
        // Taken only after the route and signature checks, so requests refused there never wait.
        // It guards the database and the random generator, and as it is declared before the
        // transaction, it is released after the transaction has ended.
        const std::lock_guard lock(mutex_);
        Transaction transaction(database_, route.durability);
        // The clock is read once, so the handler works with a single time from start to finish.
        Call call{values, database_, options_.clock(), random_, reply};
        // The handler runs inside the callback, so what it adds lands in the "data" object. If it
        // throws, the half-built reply is dropped.
        reply.addObject("data", [&] { route.handle(call); });
        // Must come before the success status: if the commit throws, the client hears of a
        // failure.
        transaction.commit();
        return reply.add("status", StatusSuccess).add("statusMessage", call.message).finish();
    } catch (const Refusal& refusal) {
        // A refusal's own words reach the client, whereas the faults below send a general text and
        // leave the details to the log.
        return refusalReply(refusal.what());
    } catch (const DiskFault& failure) {
        std::fprintf(stderr, "server: %s failed: %s\n", request.path.c_str(), failure.what());
        return refusalReply("服务器磁盘已满或出错，请稍后再试");
    } catch (const std::exception& failure) {
        // Never the values, which may hold a save code.
        std::fprintf(stderr, "server: %s failed: %s\n", request.path.c_str(), failure.what());
        return refusalReply("服务器出错，请稍后再试");
    }
}

// Has no "data" object. GameServer also uses it for requests that it turns down before they get to
// a dispatcher.
std::string refusalReply(std::string_view message) {
    return JsonObject().add("status", StatusRefused).add("statusMessage", message).finish();
}

}  // namespace server
