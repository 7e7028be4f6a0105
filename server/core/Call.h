// What the handler of a request works with.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "server/core/Database.h"
#include "server/core/JsonObject.h"
#include "server/core/Values.h"

namespace server {

/// One request, with its signature checked and its transaction begun. The handler succeeds by returning, and refuses by
/// throwing a Refusal.
struct Call {
    const Values& values;
    Database& database;
    /// Seconds since 1970.
    std::int64_t now;
    /// Not for secrets.
    std::mt19937& random;
    /// The reply's "data".
    JsonObject& data;
    /// The reply's "statusMessage".
    std::string message = "成功";

    int randomBelow(std::size_t range) const { return static_cast<int>(random() % range); }
};

}  // namespace server
