/*
 * Turns the server's list of mails into Mail values, one for each element and in the same order.
 */
#include "online/Mail.h"

#include "framework/Json.h"

std::vector<Mail> Mail::listFromJson(const JsonValue& list) {
    std::vector<Mail> mails;
    for (const JsonValue& mail : list.elements()) {
        // No field of the reply sets isClaimed, so it starts out false; the creation time stays
        // text, as sent.
        mails.push_back({.id = mail["id"].asInt(),
                         .type = mail["type"].asInt(),
                         .userId = mail["userId"].asInt(),
                         .vsUserId = mail["vsUserId"].asInt(),
                         .vsIconId = mail["vsIconId"].asInt(),
                         .title = mail["title"].asString(),
                         .content = mail["content"].asString(),
                         .gives = mail["gives"].asString(),
                         .timeText = mail["createTime"].asString()});
    }
    return mails;
}
