/*
 * Joins the values with the stored salt and hashes the result: "7" and "ab" with salt S hash as
 * 7Sab.
 */
#include "framework/Signing.h"

#include <utility>

#include "framework/MD5.h"
#include "framework/Text.h"

namespace {
std::string signSalt;
}

void setSignSalt(std::string salt) {
    signSalt = std::move(salt);
}

std::string makeSign(const std::vector<std::string>& values) {
    return md5(joinStrings(values, signSalt));
}
