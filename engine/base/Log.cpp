/*
 * Every log call formats its line and passes it to `write`, which hands it to the installed sink
 * or to standard error. One mutex guards the sink and the set of reported faults, and keeps lines
 * from different threads apart.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/Format.h"

namespace engine {
namespace {

std::mutex logMutex;
LogSink logSink;
std::set<std::string> reportedFaults;

void writeToStandardError(LogLevel level, const std::string& line) {
    // The environment is read once, at the first line written here; later changes have no effect.
    static const bool showDebug = std::getenv("TENZARI_DEBUG") != nullptr;
    if (level == LogLevel::Debug && !showDebug) return;
    const char* prefix = level == LogLevel::Debug ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

void write(LogLevel level, const std::string& line) {
    // Held while the sink runs, so a sink must neither log nor call `setLogSink`: the mutex is not
    // recursive.
    const std::lock_guard lock(logMutex);
    // The whole line is the key, so the same file with another reason is logged again.
    if (level == LogLevel::ResourceFault && !reportedFaults.insert(line).second) return;
    if (logSink) {
        logSink(level, line);
    } else {
        writeToStandardError(level, line);
    }
}

}  // namespace

void logDebug(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Debug, formatList(pattern, arguments));
    va_end(arguments);
}

void logWarning(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Warning, formatList(pattern, arguments));
    va_end(arguments);
}

void logError(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Error, formatList(pattern, arguments));
    va_end(arguments);
}

void reportResourceFault(std::string_view file, std::string_view reason) {
    write(LogLevel::ResourceFault, std::string(file).append(": ").append(reason));
}

LogSink setLogSink(LogSink sink) {
    const std::lock_guard lock(logMutex);
    // Lets the new sink hear faults that the one before it was already told of.
    reportedFaults.clear();
    return std::exchange(logSink, std::move(sink));
}

}  // namespace engine
