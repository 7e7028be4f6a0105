// A file of notable events in the writable folder, which is sent to the server now and then and starts afresh.
#pragma once

#include <string>
#include <string_view>

class LocalLog {
public:
    static LocalLog* getInstance();

    std::string getFilePath() const;
    /// Empty when there is no file.
    std::string getLogString() const;

    /// Appends a line with the game clock's time. `uploadIfLarge` uploads once the file has grown past 64 KiB.
    void writeLog(std::string_view text, bool uploadNow, bool uploadIfLarge);
    /// Appends a line with the time of the device's clock, for what happened before the game clock can be trusted:
    /// until the server has spoken, that clock stands where the save left it.
    void writeLogNow(std::string_view text);
    /// Unless forced, at most once in ten seconds.
    void autoUploadLog(bool force);

private:
    void append(int seconds, std::string_view text) const;
    void dropUploaded(const std::string& uploaded) const;
};

inline void writeLog(std::string_view text, bool uploadNow = false, bool uploadIfLarge = false) {
    LocalLog::getInstance()->writeLog(text, uploadNow, uploadIfLarge);
}
