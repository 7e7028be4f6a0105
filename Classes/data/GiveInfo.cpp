/*
 * Splits a reward text at the star into name and count, ignoring any further pieces.
 */
#include "data/GiveInfo.h"

#include <vector>

#include "framework/Text.h"

GiveInfo::GiveInfo(std::string_view text) : count(1) {
    const std::vector<std::string> pieces = splitByString(text, "*");
    if (!pieces.empty()) name = pieces[0];
    if (pieces.size() > 1) count = getInt(pieces[1]);
}
