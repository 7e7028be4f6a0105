// Talking to the game server. Each request is a node on the screen that asks, so its callbacks cannot outlive that.
//
//     sendRequest(*this, ServerRequest("userback/autoSaveLogAction").add("userId", id).add("log", log).sign(id, log),
//                 [this](const ServerReply& reply) { show(reply.data["count"].asInt()); }, {}, {.failToast = true});
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "framework/GameInfo.h"
#include "framework/Json.h"
#include "framework/Signing.h"

namespace engine {
struct HttpResponse;
}

/// The server's base address: the text of the resource "url.txt".
std::string getServerAddress();

/// The path and the values of one request. Values go in as they are; a caller encodes those that need it.
class ServerRequest {
public:
    /// "loginAction" stands for "/zv/ajax/loginAction.ajax".
    explicit ServerRequest(std::string_view endpoint);

    ServerRequest& add(std::string_view name, std::string_view value);
    ServerRequest& add(std::string_view name, int value) { return add(name, std::to_string(value)); }

    /// Adds `createTime`, and `sign` over these values followed by that time.
    template <typename... Values>
    ServerRequest& sign(const Values&... values) {
        return signAt(getOrder(), values...);
    }
    /// The same for an endpoint that has a `createTime` of its own.
    template <typename... Values>
    ServerRequest& signAt(const std::string& createTime, const Values&... values) {
        return add("createTime", createTime).add("sign", makeSign(values..., createTime));
    }

    const std::string& getPath() const { return path_; }

private:
    std::string path_;
};

/// A reply whose status says that the server has agreed.
struct ServerReply {
    JsonValue envelope;
    JsonValue data;  ///< The envelope's "data".
};

struct RequestOptions {
    bool retry = false;      ///< After a network failure, offer "重试" until it works.
    bool loading = false;    ///< Cover the screen meanwhile.
    bool failToast = false;  ///< Without `retry`, tell the player of a network failure.
    /// With this the player may also decline to retry. It runs when they do, or when they have read a refusal; the
    /// request's node stays until then.
    void (*giveUp)() = nullptr;
};

class HttpNode : public engine::Node {
public:
    using Success = std::function<void(const ServerReply&)>;
    using Failure = std::function<void()>;

    /// Sends the request. `failure` runs after a refusal, whose message is shown, and after every network failure; a
    /// reply that cannot be read is one. A reply that finds the node off the stage is dropped.
    void setPath(const std::string& path, Success success, Failure failure, RequestOptions options);

private:
    void send(std::string url, std::string body);
    void resend();
    void addLoading();
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    void refuse(const std::optional<std::string>& message);
    void fail();
    std::function<void()> givingUp();
    void checkRemoveNode();

    std::string fullUrl_;
    Success success_;
    Failure failure_;
    RequestOptions options_;
    engine::NodeRef<> loading_;
};

/// Attaches a request to `owner`, which need not be running yet, and sends it.
HttpNode* sendRequest(engine::Node& owner, const ServerRequest& request, HttpNode::Success success,
                      HttpNode::Failure failure = {}, RequestOptions options = {});
