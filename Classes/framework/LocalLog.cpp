/*
 * Appends timestamped lines to one file and sends its whole text to the server, on demand or once
 * it has grown large. An upload reads the file, posts it and, on the reply, cuts from the file
 * just the text that was sent. The time of the last upload is kept in the saved game, so the pause
 * between unforced uploads outlasts a restart.
 */
#include "framework/LocalLog.h"

#include <fstream>

#include "data/CTimeTool.h"
#include "data/UserData.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "framework/Encoding.h"
#include "framework/HttpNode.h"
#include "framework/Ui.h"

namespace {

constexpr std::uintmax_t LargeFile = 65536;
constexpr int SecondsBetweenUploads = 10;

const StoredKey<int> LastUploadTime{"lastUploadTime"};

}  // namespace

LocalLog* LocalLog::getInstance() {
    static LocalLog instance;
    return &instance;
}

std::string LocalLog::getFilePath() const {
    return engine::files::getWritablePath() + "localLogFile";
}

std::string LocalLog::getLogString() const {
    return engine::files::read(getFilePath()).value_or("");
}

void LocalLog::append(int seconds, std::string_view text) const {
    std::ofstream(getFilePath(), std::ios::app)
        << CTimeTool::getTimeStrByFormat(seconds, "%Y-%m-%d %H:%M:%S") << text << '\n';
}

void LocalLog::writeLogNow(std::string_view text) {
    append(saturate(engine::deviceTime()), text);
}

void LocalLog::writeLog(std::string_view text, bool uploadNow, bool uploadIfLarge) {
    append(getContentTime(), text);
    std::error_code error;
    // On failure file_size returns the largest value there is, which would pass for a large file;
    // `!error`, read after the call, rules that out.
    const bool isDue = uploadIfLarge && std::filesystem::file_size(getFilePath(), error) > LargeFile && !error;
    if (uploadNow || isDue) autoUploadLog(uploadNow);
}

void LocalLog::autoUploadLog(bool force) {
    const int now = getContentTime();
    // With no stored time the last upload counts as exactly ten seconds ago; 10 < 10 is false, so
    // the first one goes through.
    const int last = LastUploadTime.getOr(now - SecondsBetweenUploads);
    if (!force && saturatingSubtract(now, last) < SecondsBetweenUploads) return;
    // Stored before the request goes out, so an upload that fails also holds back the next
    // unforced one.
    LastUploadTime.set(now);

    const std::string text = getLogString();
    if (text.empty()) return;
    const int userId = getUserID();
    const std::string encoded = urlSafeBase64(text);
    sendRequest(*runningScene(),
                ServerRequest("userback/autoSaveLogAction")
                    .add("userId", userId)
                    .add("userLogSave", encoded)
                    .sign(userId, encoded),
                [this, text](const ServerReply&) { dropUploaded(text); }, {}, {.failToast = true});
}

/// Lines written while the upload was under way stay for the next one.
void LocalLog::dropUploaded(const std::string& uploaded) const {
    // With "A" and "B" sent and "C" written since, only the line "C" is kept. A file that no
    // longer begins with the sent text is left as it is, since another reply may have cut it
    // already.
    const std::string text = getLogString();
    if (text == uploaded) {
        std::error_code error;
        std::filesystem::remove(getFilePath(), error);
    } else if (text.starts_with(uploaded)) {
        engine::files::write(getFilePath(), std::string_view(text).substr(uploaded.size()));
    }
}
