// A network that takes its time, for what happens between a request and its reply.
#pragma once

#include <future>
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/ui/Input.h"
#include "framework/Ui.h"

/// Holds back every request that is sent while it lives. The driver would wait for their replies for ever, so time and
/// taps come from here meanwhile.
class SlowLine {
public:
    SlowLine() {
        const auto reached = std::make_shared<std::promise<void>>();
        reached_ = reached->get_future();
        Director::get().http().run([reached, ended = ended_.get_future().share()](engine::HttpTransport&) {
            reached->set_value();
            ended.wait();
        });
    }
    ~SlowLine() { ended_.set_value(); }

    /// What was sent before this line slowed down is then answered in the next frame.
    void awaitEarlierReplies() const { reached_.wait(); }

    static void wait(float seconds) {
        for (float frames = seconds * 60; frames > 0; --frames) Director::get().step();
    }

    /// Touches the node's middle, and waits until the click guard is open again.
    static void tap(const Node& node) {
        const Vec2 middle = node.getWorldBounds().center();
        Director::get().input().touchBegan(middle);
        Director::get().input().touchEnded(middle);
        wait(0.5f);
    }

private:
    std::future<void> reached_;
    std::promise<void> ended_;
};
