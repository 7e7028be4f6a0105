/*
 * Builds the naming request, with the name URL-encoded and 0 for a missing user id.
 */
#include "online/NameRequest.h"

#include "framework/Encoding.h"

ServerRequest nameRequest(std::string_view name, int icon) {
    return ServerRequest("setUserNameAndIconAgainAction")
        .add("userId", UserId.getOr(0))
        .add("name", UrlEncode(name))
        .add("iconId", icon);
}
