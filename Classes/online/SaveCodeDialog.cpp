/*
 * Switches between two pages of one layout, of which turnTo shows exactly one. The upload page
 * hands its button straight to UpdateKey::upload and the restore page passes the typed text to
 * UpdateKey::download, so the dialog sends nothing itself. The stored BackCode links the two: it
 * is what the restore page displays and offers to fill in.
 */
#include "online/SaveCodeDialog.h"

#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "online/UpdateKey.h"

namespace {

constexpr char FillInButton[] = "Button_3_0";

}  // namespace

bool SaveCodeDialog::init() {
    Node* pages = widget(addChild(loadLayout("Toast/Toast_2.csb")), "Button_4");
    uploadPage_ = widget(pages, "Image_1");
    restorePage_ = widget(pages, "Image_12");
    codeField_ = widget<TextField>(restorePage_, "TextField_1");
    for (Node* page : {uploadPage_, restorePage_}) onClick(page, "Button_1", [this] { removeFromParent(); });

    onClick(uploadPage_, "Button_3_0", UpdateKey::upload)->setEnabled(mayUpload_);
    onClick(uploadPage_, "Button_2", [this] { showRestorePage(); });

    onClick(restorePage_, "Button_3", [this] { turnTo(uploadPage_); });
    onClick(restorePage_, FillInButton, [this] { codeField_->setString(BackCode.get()); });
    onClick(restorePage_, "Button_2", [this] { UpdateKey::download(codeField_->getString()); });
    turnTo(uploadPage_);
    return true;
}

void SaveCodeDialog::turnTo(Node* page) {
    for (Node* each : {uploadPage_, restorePage_}) each->setVisible(each == page);
    playPopIn(page);
}

void SaveCodeDialog::showRestorePage() {
    turnTo(restorePage_);
    const std::string pending = BackCode.get();
    // With no code pending there is nothing to copy into the field, so the button is hidden and
    // the label says so.
    setShown(restorePage_, FillInButton, !pending.empty());
    setText(restorePage_, "Text_1_0_0_0_0", pending.empty() ? "无" : pending);
    codeField_->setString("");
}
