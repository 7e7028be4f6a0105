// From a request to its reply: the table of paths, signatures, transactions and the envelope.
#pragma once

#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "server/GameServer.h"
#include "server/core/Database.h"

namespace server {

/// Carries out requests one at a time, each in a transaction. Any thread may call it.
class Dispatcher {
public:
    /// The options must name a salt and a clock, and outlive the dispatcher.
    explicit Dispatcher(const Options& options);

    std::string reply(const Request& request);

private:
    const Options& options_;
    std::mutex mutex_;
    Database database_;
    std::mt19937 random_;
};

std::string refusalReply(std::string_view message);

}  // namespace server
