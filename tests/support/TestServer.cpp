/*
 * Runs the game server inside the test and passes each request through intercept(), which records
 * it and picks the fault, if one is ordered. Tests order faults and read the record through the
 * other methods; one mutex guards both, since the server makes its calls while a test may be
 * changing them. Faults and record belong to this object and not to the server, so they outlast
 * stop() and start().
 */
#include "tests/support/TestServer.h"

#include <algorithm>

TestServer::TestServer(std::filesystem::path dataDir, const std::atomic<std::int64_t>& clock, std::string salt)
    : dataDir_(std::move(dataDir)),
      salt_(salt.empty() ? server::loadSignSalt(dataDir_) : std::move(salt)),
      clock_(clock) {
    start();
}

void TestServer::start() {
    // On a restart call stop() first: the assignment lets go of an old server only after the new
    // one has been built for the same port.
    server_ = std::make_unique<server::GameServer>(
        server::Options{.dataDir = dataDir_,
                        .port = port_,
                        .signSalt = salt_,
                        .clock = [this] { return clock_.load(); },
                        .seed = 1,
                        .interceptor = [this](const server::Request& request) { return intercept(request); }});
    // Port 0 at the first start lets the system choose; keeping the choice brings later starts
    // back to the same address.
    port_ = server_->port();
    url_ = server_->url();
}

void TestServer::fail(const std::string& pathPart, server::Fault fault) {
    const std::lock_guard lock(mutex_);
    // A second fault for the same path part replaces the first.
    faults_[pathPart] = std::move(fault);
}

void TestServer::refuse(const std::string& pathPart, const std::string& message) {
    fail(pathPart, {server::Fault::Kind::Refuse, message});
}

void TestServer::answer(const std::string& pathPart, const std::string& body) {
    fail(pathPart, {server::Fault::Kind::Answer, body});
}

void TestServer::heal() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<server::Request> TestServer::requests(std::string_view pathPart) const {
    const std::lock_guard lock(mutex_);
    std::vector<server::Request> matching;
    std::copy_if(
        requests_.begin(), requests_.end(), std::back_inserter(matching),
        [pathPart](const server::Request& request) { return request.path.find(pathPart) != std::string::npos; });
    // These are copies, so they stay valid after forgetRequests(). An empty path part matches all
    // requests.
    return matching;
}

void TestServer::forgetRequests() {
    const std::lock_guard lock(mutex_);
    requests_ = std::vector<server::Request>();
}

std::optional<server::Fault> TestServer::intercept(const server::Request& request) {
    const std::lock_guard lock(mutex_);
    // Recorded before the faults are tried, so a request that meets a fault is in the record as
    // well.
    requests_.push_back(request);
    for (const auto& [pathPart, fault] : faults_) {
        // The map is sorted and the first match wins: with faults for "login" and "login/name", a
        // path containing "login/name" meets the one for "login".
        if (request.path.find(pathPart) != std::string::npos) return fault;
    }
    return std::nullopt;
}
