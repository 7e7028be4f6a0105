/*
 * Takes over the server's clock and derives the date and hour of the game from it. A reply to
 * updateServerTime goes to applyServerTime, which checks it whole, runs the daily reset if the
 * date has changed, and then stores the second. getCurrnetHour relies on the start of the day that
 * the reset stores.
 */
#include "data/CTimeTool.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "data/DailyReset.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/GameInfo.h"
#include "framework/HttpNode.h"
#include "framework/Json.h"
#include "framework/LocalLog.h"

CTimeTool* CTimeTool::getInstance() {
    static CTimeTool instance;
    return &instance;
}

std::string CTimeTool::getTimeStrByFormat(int seconds, const char* format) {
    const std::time_t time = seconds;
    std::tm local{};
    localtime_r(&time, &local);
    std::ostringstream text;
    text << std::put_time(&local, format);
    return text.str();
}

void CTimeTool::updateServerTime(engine::Node& screen) {
    sendRequest(screen, ServerRequest("getCurrentTimeAction"),
                [](const ServerReply& reply) { applyServerTime(reply.data); });
}

void applyServerTime(const JsonValue& data) {
    constexpr int Missing = -1;
    const int date = data["currentDate"].asInt(Missing);
    const int dateStart = data["currentDate0timeSec"].asInt(Missing);
    const int second = data["currentSecond"].asInt(Missing);
    // Checked before the first write, so that an incomplete answer cannot leave a new date beside
    // an old second.
    if (date == Missing || dateStart == Missing || second == Missing) {
        engine::logWarning("the server's clock is incomplete");
        return;
    }
    if (date != CurrentDate.get()) runDailyReset(date, dateStart);

    constexpr int ToleratedLead = 3;
    const int storedSecond = ServerTimeSec.get();
    ServerTimeSec.set(second);
    // A stored 105 against 100 is logged, a stored 103 is not. The server's value is kept either
    // way.
    if (saturatingSubtract(storedSecond, second) > ToleratedLead) {
        writeLog(engine::format("error:本地存储服务器时间大于服务器时间,%d>>>%d", storedSecond, second));
    }
}

int getCurrnetHour() {
    constexpr int SecondsPerHour = 3600;
    // Whole division drops the started hour: 7199 seconds give 1.
    return saturatingSubtract(getContentTime(), CurrentDateStart.get()) / SecondsPerHour;
}
