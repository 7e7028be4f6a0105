// The mailbox's page of system mail: the list on the left, the opened mail on the right.
#include "framework/Text.h"
#include "items/CBaseObject.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "online/YouJianScene.h"

namespace {

constexpr float RowHeight = 90;
constexpr Vec2 FirstAttachment{50, 60};
constexpr float AttachmentPitch = 120;

constexpr char MailList[] = "ScrollView_1";
constexpr char ClaimButton[] = "Button_2_0";
// The parts of a row. The envelope is enabled until the mail has been claimed.
constexpr char RowButton[] = "Button_283";
constexpr char Envelope[] = "Button_1";
constexpr char UnreadMark[] = "mailnew_1";

void showAttachments(Node* page, const std::string& gives) {
    auto* strip = widget<ScrollView>(page, "ScrollView_2");
    // The strip is shared by all the mails of the page, so the icons of the mail opened before
    // have to go first.
    strip->removeAllChildren();
    const std::vector<std::string> entries = splitByString(gives, ",");
    // Three entries make the strip 360 wide, with the icons at x = 50, 170 and 290.
    strip->setInnerContainerSize({AttachmentPitch * static_cast<float>(entries.size()), 0});
    Vec2 position = FirstAttachment;
    for (const std::string& entry : entries) {
        strip->addChild(CBaseObject(entry).getIcon2("", true))->setPosition(position);
        position.x += AttachmentPitch;
    }
    setShown(page, "NoAttachment", entries.empty());
}

}  // namespace

void YouJianScene::initYouJian() {
    Node* page = addChild(loadLayout("mail/Scene.csb"));
    onClick(page, "Button_240", [page] { page->removeFromParent(); });
    setShown(page, "NoMail", sysMails_.empty());

    auto* list = widget<ScrollView>(page, MailList);
    list->setInnerContainerSize({list->getContentSize().width, RowHeight * static_cast<float>(sysMails_.size())});
    const TapFilter taps(list);
    // Read back rather than computed, so the rows hang from the height the list really has. If
    // that is 450 for five mails, the rows sit at 360, 270, 180, 90 and 0.
    float y = list->getInnerContainerSize().height;
    for (const Mail& mail : sysMails_) {
        y -= RowHeight;
        addMailRow(page, mail, y, taps);
    }
}

void YouJianScene::addMailRow(Node* page, const Mail& mail, float y, const TapFilter& taps) {
    Node* row = widget(page, MailList)->addChild(loadLayout("mail/YouJianItem.csb"));
    row->setPosition({0, y});
    setText(row, "Text_57", mail.title);
    setText(row, "Text_2_0_0", mail.timeText);
    setShown(row, UnreadMark, !mail.isNotice() && !mail.isClaimed);
    widget<Widget>(row, Envelope)->setEnabled(!mail.isClaimed);
    // The handler keeps its own copy of the mail, so it does not depend on sysMails_ staying in
    // place. The isClaimed of that copy goes stale after a claim, which is why openMail asks the
    // envelope instead.
    taps.onClick(widget<Widget>(row, RowButton), [this, page, row, mail] { openMail(page, row, mail); });
}

void YouJianScene::openMail(Node* page, Node* row, const Mail& mail) {
    setShown(row, UnreadMark, false);
    // Disables the button of the opened row and enables the others, so the open mail cannot be
    // opened again until another has been chosen.
    for (const NodePtr& each : widget(page, MailList)->getChildren()) {
        widget<Widget>(each, RowButton)->setEnabled(each.get() != row);
    }
    setText(page, "Text_57_0", mail.title);
    setText(page, "Text_2_0", mail.content);
    showAttachments(page, mail.isNotice() ? "" : mail.gives);

    const bool isClaimable = !mail.isNotice() && widget<Widget>(row, Envelope)->isEnabled();
    // One claim button serves the whole page, so each opening binds it to the mail now shown.
    onClick(page, ClaimButton, [this, page, row, mail] { claim(page, row, mail); })->setEnabled(isClaimable);
    // A mail without attachments is claimed just by opening it. The envelope is disabled once the
    // server agrees, so opening it later asks for nothing.
    if (isClaimable && mail.gives.empty()) claim(page, row, mail);
}

void YouJianScene::claim(Node* page, Node* row, const Mail& mail) {
    deleteMail(mail.id, [this, openPage = NodeRef(page), row, mail] {
        // Marks the kept mail as well as the row, because the page is built anew from sysMails_
        // each time it is opened.
        for (Mail& kept : sysMails_) {
            if (kept.id == mail.id) kept.isClaimed = true;
        }
        // The page may have been closed while the server was asked. The row lives inside it, so
        // this one test covers both pointers.
        if (openPage) {
            widget<Widget>(row, Envelope)->setEnabled(false);
            widget<Widget>(openPage.get(), ClaimButton)->setEnabled(false);
        }
        // Stands outside the test of the page, so a player who closed it early still receives the
        // gifts.
        if (!mail.gives.empty()) GiveTool::showGive(GiveTool::getGivesByStrAndCount(mail.gives));
    });
}
