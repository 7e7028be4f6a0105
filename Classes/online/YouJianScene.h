// The mailbox (youjian), with a page for system mail and one for battle reports (zhanbao).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/CScene.h"
#include "online/Mail.h"

/// Lives in the main city, where it is the two buttons of the mail panel, and fetches the mail once on each visit.
class YouJianScene : public CScene {
public:
    /// A mailbox to be added to the screen that holds the panel. It takes the panel out of that screen's layout.
    static std::shared_ptr<YouJianScene> create(Node& panel);
    /// Without a panel the mailbox is a screen of its own, and empty.
    explicit YouJianScene(NodePtr panel = nullptr) : panel_(std::move(panel)) {}

    void initYouJian();
    void initZhanBao();

private:
    bool init() override;
    /// Takes the panel over and fetches the mail.
    void setNode(const NodePtr& panel);
    Node* wireTab(const char* name, void (YouJianScene::*openPage)());
    void getMailByType();
    /// Has the server drop the mail. It agrees only once for each, so that is the moment to give what the mail holds.
    void deleteMail(int id, std::function<void()> onAgreed);

    // The system mail page (YouJianMail.cpp).
    void addMailRow(Node* page, const Mail& mail, float y, const TapFilter& taps);
    void openMail(Node* page, Node* row, const Mail& mail);
    void claim(Node* page, Node* row, const Mail& mail);

    // The battle report page (YouJianZhanBao.cpp).
    void addReportRow(ListView& list, const Mail& report, const TapFilter& taps);
    void deleteReport(int id, NodeRef<> row, const std::function<void()>& onAgreed = {});
    void takeRevenge(const Mail& report, NodeRef<> row);
    void dealRewardCards();

    NodePtr panel_;
    Node* mailDot_ = nullptr;
    Node* reportDot_ = nullptr;
    std::vector<Mail> sysMails_;
    std::vector<Mail> arenaMails_;
    NodeRef<> revengePanel_;
};
