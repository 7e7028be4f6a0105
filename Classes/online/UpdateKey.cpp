/*
 * Turns the whole settings store into one text, sends it to the server, and puts a returned text
 * in its place. A restore takes two requests under one stored code: download asks for the save,
 * and restore swaps the store and then confirms the arrival. Swapping and wiping both go through
 * replaceSave, which keeps the values that describe this installation.
 */
#include "online/UpdateKey.h"

#include <algorithm>

#include "data/Registries.h"
#include "data/UserData.h"
#include "framework/CScene.h"
#include "framework/Encoding.h"
#include "framework/HostValues.h"
#include "framework/HttpNode.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "online/Versions.h"

namespace {

const StoredKey<std::string> CodeBeingRestored{"downloadNewLinkcode"};

engine::SettingsStore& store() {
    return CUserDefault::getInstance()->store();
}

std::string encodedSave() {
    return urlSafeBase64(store().toXml());
}

void closeSaveCodeDialog() {
    // Looked up by tag on whichever scene is running now, so no reply handler has to hold a
    // pointer to a dialog that may be gone.
    runningScene()->removeChildByTag(PopupLayer);
}

/// Runs `replace`, which may refuse, and carries over what belongs to this device rather than to the save.
bool replaceSave(const std::function<bool()>& replace) {
    const SaveBatch together;
    // Copied out first, because replace overwrites the store that these keys read from. If it
    // refuses, the function returns before anything is written back or dropped.
    const std::string package = PackageName.get();
    const std::string resources = ResourceVersion.get();
    if (!replace()) return false;
    PackageName.set(package);
    ResourceVersion.set(resources);
    // At once: a hero of the old save must never be written into the new one.
    dropOwnedInstances();
    return true;
}

/// Reading a save and confirming that it has arrived take the same values.
ServerRequest restoreRequest(std::string_view endpoint) {
    const int user = UserId.getOr(0);
    const std::string product = ProductId.get();
    // Comes from the store, not from a parameter, so download has to store the code before the
    // first request is built.
    const std::string code = CodeBeingRestored.get();
    return ServerRequest(endpoint)
        .add("userId", user)
        .add("productId", product)
        .add("backCode", code)
        .sign(user, product, code)
        .add("appVersion", AppVersion.get());
}

void restore(const ServerReply& reply) {
    // Built before the swap. Afterwards the user, the product and the code would be read from the
    // adopted save and might no longer match the first request.
    const ServerRequest confirmation = restoreRequest("userback/isReadWjUserBackSuccessAction");
    const std::optional<std::string> save = decodeUrlSafeBase64(reply.data["userSave"].asString());
    // Two failures end here: text that does not decode, and text that the store does not adopt. In
    // both cases no confirmation is sent and the dialog stays open.
    if (!save || !replaceSave([&] { return store().adoptXml(*save); })) return showToast("存档已损坏，无法读取");

    sendRequest(*runningScene(), confirmation, [](const ServerReply&) {
        closeSaveCodeDialog();
        showToast("读档成功!", [] { BackCode.set(""); });
    });
}

void showSaveCode(const ServerReply& reply) {
    const std::string message = reply.envelope["statusMessage"].asString();
    closeSaveCodeDialog();
    showDialog(message);
    BackCodeMessage.set(message);
    BackCode.set(reply.data["backCode"].asString());
}

}  // namespace

bool isOk(std::string_view code) {
    constexpr std::size_t ShortestCode = 4;
    const auto isLetterOrDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    // "a1B2" passes, "a1B" is too short, and "a1-2" fails on the hyphen. The size test also turns
    // away an empty text, for which all_of alone would be true.
    return code.size() >= ShortestCode && std::all_of(code.begin(), code.end(), isLetterOrDigit);
}

void UpdateKey::autoUpLoad(std::function<void()> done) {
    // Calling an empty std::function throws, and done is called on the paths below, so an empty
    // one is exchanged for one that does nothing.
    if (!done) done = [] {};
    const int user = getUserID();
    if (user == NoAccount) return done();

    // Taken once, so that the signature and the userSave field are made from the same text.
    const std::string save = encodedSave();
    const ServerRequest request = ServerRequest("userback/autoSaveAction")
                                      .add("userId", user)
                                      .sign(user, save)
                                      .add("appVersion", getVesionStr())
                                      .add("productId", ProductId.getOr(""))
                                      .add("userSave", save);
    // Only a successful upload moves the time of the last upload; a failed one just calls done.
    const auto uploaded = [done](const ServerReply&) {
        LastUpLoadTimeSec.set(getContentTime());
        done();
    };
    sendRequest(*runningScene(), request, uploaded, done);
}

void UpdateKey::upload() {
    const int user = getUserID();
    const std::string product = ProductId.get();
    const std::string save = encodedSave();
    const ServerRequest request = ServerRequest("userback/saveAndGetBackCodeAction")
                                      .add("userId", user)
                                      .add("productId", product)
                                      .add("userSave", save)
                                      .signAt(std::to_string(ServerTimeSec.get()), user, product, save)
                                      .add("appVersion", AppVersion.get())
                                      .add("endTimeType", 1);
    sendRequest(*runningScene(), request, showSaveCode, {}, {.loading = true});
}

void UpdateKey::download(const std::string& code) {
    // A malformed code is turned away before it is stored or sent, so CodeBeingRestored keeps its
    // former value.
    if (!isOk(code)) {
        showMessage("存档码不合法", 1);
        return;
    }
    CodeBeingRestored.set(code);
    sendRequest(*runningScene(), restoreRequest("userback/readWjUserBackAction"), restore, {},
                {.loading = true, .failToast = true});
}

void UpdateKey::removeAll() {
    // The product id is saved and written back inside the callback, because a wipe must keep it
    // while a restore takes it from the adopted save. The callback cannot refuse, so it returns
    // true.
    replaceSave([] {
        const std::string product = ProductId.get();
        store().clear();
        ProductId.set(product);
        return true;
    });
}
