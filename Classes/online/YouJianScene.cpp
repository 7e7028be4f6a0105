/*
 * Fetches the player's mail and wires the two tabs that open its pages. create moves the panel
 * from its screen into a new mailbox, whose init adopts it and sends the request; the reply fills
 * both lists and sets the red dots. The pages are built from those lists and use deleteMail
 * whenever a mail is to be claimed or removed.
 */
#include "online/YouJianScene.h"

#include "framework/GameInfo.h"
#include "framework/HttpNode.h"

namespace {

/// The server always sends this many notices, which are no news.
constexpr std::size_t StandingNotices = 2;

}  // namespace

std::shared_ptr<YouJianScene> YouJianScene::create(Node& panel) {
    return engine::create<YouJianScene>(panel.detach());
}

bool YouJianScene::init() {
    if (!panel_) {
        onClick(addChild(loadLayout("mail/Hall.csb")), "Back", [] { GoToScene(scene::MainCity); });
        return CScene::init();
    }
    // The screen around it runs the timers; a second set would make the clock go twice as fast.
    setNode(panel_);
    return true;
}

void YouJianScene::setNode(const NodePtr& panel) {
    addChild(panel);
    mailDot_ = wireTab("Button_33_0", &YouJianScene::initYouJian);
    reportDot_ = wireTab("Button_33_0_0", &YouJianScene::initZhanBao);
    getMailByType();
}

/// Returns the tab's red dot.
Node* YouJianScene::wireTab(const char* name, void (YouJianScene::*openPage)()) {
    Node* dot = widget(widget(panel_, name), "hongdian");
    onClick(panel_, name, [this, dot, openPage] {
        // The dot goes out with the press itself, whether or not mail is left unclaimed, and is
        // set again only by a reply to getMailByType.
        dot->setVisible(false);
        (this->*openPage)();
    });
    return dot;
}

void YouJianScene::getMailByType() {
    const auto keepLists = [this](const ServerReply& reply) {
        sysMails_ = Mail::listFromJson(reply.data["sysMailListJson"]);
        arenaMails_ = Mail::listFromJson(reply.data["arenaVsMailListJson"]);
        // Two mails are just the standing notices and leave the dot off; a third turns it on.
        mailDot_->setVisible(sysMails_.size() > StandingNotices);
        reportDot_->setVisible(!arenaMails_.empty());
    };
    sendRequest(*this, ServerRequest("getUserMailListAction").add("userId", UserId.getOr(0)), keepLists);
}

void YouJianScene::deleteMail(int id, std::function<void()> onAgreed) {
    sendRequest(*this, ServerRequest("setMailDeleteAction").add("mailId", id).sign(id),
                [onAgreed = std::move(onAgreed)](const ServerReply&) { onAgreed(); }, {},
                {.loading = true, .failToast = true});
}
