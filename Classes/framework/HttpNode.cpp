/*
 * Posts a request from a node and sorts the reply into success, refusal or network failure.
 * ServerRequest collects path and values in one string, which setPath splits at the first question
 * mark into address and body. The reply comes back through a NodeRef and is dropped when the node
 * is gone or not running. The node leaves the screen once the outcome is settled, but retry and
 * giveUp keep it there until the player has answered.
 */
#include "framework/HttpNode.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "framework/Table.h"
#include "framework/ToastLayer.h"

namespace {

constexpr int StatusSuccess = 1000;
constexpr std::string_view NetworkFailure = "联网失败";

}  // namespace

std::string getServerAddress() {
    return getByFile("url.txt");
}

ServerRequest::ServerRequest(std::string_view endpoint) {
    path_.append("/zv/ajax/").append(endpoint).append(".ajax");
}

ServerRequest& ServerRequest::add(std::string_view name, std::string_view value) {
    // The first value is joined with "?", each later one with "&", as in "?a=1&b=2".
    path_.append(path_.find('?') == path_.npos ? "?" : "&").append(name).append("=").append(value);
    return *this;
}

void HttpNode::setPath(const std::string& path, Success success, Failure failure, RequestOptions options) {
    fullUrl_ = getServerAddress() + path;
    success_ = std::move(success);
    failure_ = std::move(failure);
    options_ = options;

    const std::size_t mark = fullUrl_.find('?');
    // Without a question mark the position is npos, so substr takes the whole address and the body
    // is empty.
    const std::string url = fullUrl_.substr(0, mark);
    engine::logDebug("%s", url.c_str());  // Never the values: they can hold a save code or the whole save.
    send(url, mark == fullUrl_.npos ? "" : fullUrl_.substr(mark + 1));
    if (options.loading) addLoading();
}

void HttpNode::send(std::string url, std::string body) {
    Director::get().http().post(std::move(url), std::move(body), [self = NodeRef(this)](const auto& response) {
        if (self && self->isRunning()) self->onHttpRequestCompleted(response);
    });
}

void HttpNode::resend() {
    send(fullUrl_, "");
    // A retry covers the screen even when the request was sent without `loading`.
    addLoading();
}

void HttpNode::addLoading() {
    // Removes the overlay of the attempt before, so that repeated retries do not stack them.
    loading_.remove();
    setContentSize(DesignSize);
    Node* overlay = addChild(loadLayout("SceneChange.csb"));
    playClip(*overlay, "animation0", Playback::Loop);
    setText(overlay, "Text_9", "正在链接");
    loading_ = overlay;
}

void HttpNode::onHttpRequestCompleted(const engine::HttpResponse& response) {
    // This covers the empty body and a proxy's "503 Service Unavailable" too.
    const JsonValue reply = response.succeeded ? JsonValue::parse(response.body) : JsonValue();
    // A failed transfer, unreadable text and a status that is missing or no JSON integer all come
    // out empty here, because looking up a member in a non-object gives a missing value. The
    // string "1000" is therefore a failure too.
    const std::optional<int> status = reply["status"].integer();
    if (!status) return fail();

    if (*status != StatusSuccess) return refuse(reply["statusMessage"].text());
    checkRemoveNode();
    success_({reply, reply["data"]});
}

void HttpNode::refuse(const std::optional<std::string>& message) {
    // Only the overlay goes here. The node has to stay, because the button's callback from
    // givingUp does nothing once the node is gone.
    if (options_.giveUp) {
        loading_.remove();
        showDialog(message ? *message : NetworkFailure, nullptr, MessageLayer)->setSure("确定", givingUp());
    } else {
        checkRemoveNode();
        if (message) showDialog(*message, nullptr, MessageLayer)->setSure("确定");
    }
    if (failure_) failure_();
}

std::function<void()> HttpNode::givingUp() {
    return [self = NodeRef(this)] {
        if (!self) return;
        self->checkRemoveNode();
        self->options_.giveUp();
    };
}

void HttpNode::fail() {
    // Runs on each failed attempt, so with `retry` a single request can call it several times.
    if (failure_) failure_();
    if (options_.retry) {
        ToastLayer* dialog = showDialog(NetworkFailure);
        if (options_.giveUp) dialog->setCancel("取消", givingUp());
        dialog->setSure("重试", [self = NodeRef(this)] {
            if (self) self->resend();
        });
        // The node stays attached, since resend needs its address and its callbacks.
        return;
    }
    checkRemoveNode();
    if (options_.failToast) {
        // An earlier notice is taken away first, so that several failures in a row do not pile up
        // notices.
        runningScene()->removeChildByTag(NetworkNoticeLayer);
        showDialog(NetworkFailure, nullptr, NetworkNoticeLayer)->setSure("确定");
    }
}

/// At once rather than by an action, so that a paused game is not left under the loading overlay.
void HttpNode::checkRemoveNode() {
    removeFromParent();
}

HttpNode* sendRequest(Node& owner, const ServerRequest& request, HttpNode::Success success, HttpNode::Failure failure,
                      RequestOptions options) {
    HttpNode* node = owner.addChild(create<HttpNode>(), PopupLayer);
    node->setPath(request.getPath(), std::move(success), std::move(failure), options);
    return node;
}
