// What the tests of the HTTP client and the updater share.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/net/HttpClient.h"

namespace engine {

/// A web server on a free loopback port, and a client.
class WebFixture : public testing::Test {
protected:
    WebFixture() {
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~WebFixture() override {
        server_.stop();
        listener_.join();
        dropMainThreadTasks();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void waitUntilIdle() const {
        while (!client_.isIdle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void settle() const {
        waitUntilIdle();
        runMainThreadTasks();
    }

    httplib::Server server_;
    int port_ = server_.bind_to_any_port("127.0.0.1");
    std::thread listener_{[this] { server_.listen_after_bind(); }};
    HttpClient client_;
};

}  // namespace engine
