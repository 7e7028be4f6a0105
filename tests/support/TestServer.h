// The real server on a free loopback port, with a clock that tests set and faults that they order.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "server/GameServer.h"

class TestServer {
public:
    static constexpr char Salt[] = "testsalt";

    /// An empty salt is the one that the desktop game keeps in that folder.
    TestServer(std::filesystem::path dataDir, const std::atomic<std::int64_t>& clock, std::string salt = Salt);

    const std::string& url() const { return url_; }
    const std::string& salt() const { return salt_; }
    /// Holds the folder "updates".
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// The server goes away, and comes back at the same address.
    void stop() { server_.reset(); }
    void start();

    /// From now on, every request whose path contains `pathPart` meets this fault.
    void fail(const std::string& pathPart, server::Fault fault = {});
    void refuse(const std::string& pathPart, const std::string& message = "服务器繁忙");
    /// Answers them with this body instead.
    void answer(const std::string& pathPart, const std::string& body);
    void heal();

    /// The requests so far whose path contains `pathPart`.
    std::vector<server::Request> requests(std::string_view pathPart) const;
    void forgetRequests();

private:
    std::optional<server::Fault> intercept(const server::Request& request);

    std::filesystem::path dataDir_;
    std::string salt_;
    const std::atomic<std::int64_t>& clock_;
    int port_ = 0;
    std::string url_;
    mutable std::mutex mutex_;
    std::map<std::string, server::Fault> faults_;
    std::vector<server::Request> requests_;
    std::unique_ptr<server::GameServer> server_;
};
