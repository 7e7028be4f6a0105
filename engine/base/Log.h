// The platform log. Any thread may write to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel {
    Debug,
    Warning,
    Error,
    ResourceFault,  ///< Something that ships with the game is missing or broken. Tests fail on these.
};

[[gnu::format(printf, 1, 2)]] void logDebug(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logWarning(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* pattern, ...);

/// Logs "<file>: <reason>". The same fault is logged only once, however often a screen runs into it.
void reportResourceFault(std::string_view file, std::string_view reason);

/// Receives every line in place of standard error, which shows debug lines only when TENZARI_DEBUG is set.
using LogSink = std::function<void(LogLevel, const std::string& line)>;

/// Installs a sink (an empty one restores standard error), returns the one before it and forgets past faults.
LogSink setLogSink(LogSink sink);

}  // namespace engine
