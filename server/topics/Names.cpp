/*
 * Gives players their names and head pictures, and proposes random names that are free. A proposal
 * reserves nothing, so renaming checks the owner again for itself. A successful rename also puts
 * the player on the leaderboards.
 */
#include "server/topics/Names.h"

#include <array>
#include <string>

#include "server/core/Call.h"
#include "server/core/PlainText.h"
#include "server/topics/Accounts.h"
#include "server/topics/ComputerPlayers.h"
#include "server/topics/Rankings.h"

namespace server {
namespace {

constexpr int MaxNameWidth = 16;
/// With room for the head pictures that a resource update may add.
constexpr int MaxHeadIcon = 63;

// With 24 surnames and 16 choices for each of the two characters after them, there are 6144 names
// before digits are needed.
constexpr std::array Surnames{"赵", "钱", "沈", "韩", "杨",   "秦",   "陆",   "顾",   "萧",   "苏",   "林",   "叶",
                              "楚", "江", "白", "谢", "司马", "上官", "慕容", "南宫", "公孙", "东方", "欧阳", "皇甫"};
constexpr std::array FirstCharacters{"子", "伯", "仲", "元", "文", "云", "长", "景",
                                     "怀", "少", "思", "若", "清", "凌", "明", "玄"};
constexpr std::array LastCharacters{"渊", "川", "霄", "岳", "风", "安", "远", "衡",
                                    "昭", "瑶", "岚", "雪", "舟", "羽", "威", "宁"};

// For a text of spaces alone the first search finds nothing, and npos + 1 wraps to 0, so
// everything is erased. The second erase then works on an empty string, which is allowed.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text.erase(0, text.find_first_not_of(' '));
}

std::optional<std::int64_t> ownerOf(Database& database, std::string_view name) {
    return database.number("SELECT id FROM players WHERE name = ?", name);
}

}  // namespace

void renamePlayer(Call& call) {
    const Player player = caller(call);
    const int icon = call.values.integer("iconId", 0, MaxHeadIcon);
    const std::string name = trimmed(call.values.decoded("name"));

    const auto width = plainTextWidth(name);
    if (!width) throw Refusal("名字含有不能使用的字符");
    if (*width == 0) throw Refusal("名字不能为空");
    if (*width > MaxNameWidth) throw Refusal("名字太长，最多8个汉字或16个字母");
    if (name == DefaultName || name.starts_with(ComputerMark)) throw Refusal("这个名字不能使用");
    // A free name and the player's own both pass, so that the picture can be changed while the
    // name stays.
    if (ownerOf(call.database, name).value_or(player.id) != player.id) throw Refusal("这个名字已经有人用了");

    call.database.run("UPDATE players SET name = ?, icon = ? WHERE id = ?", name, icon, player.id);
    listPlayer(call.database, player.id);
    call.data.add("userName", name);
}

void suggestName(Call& call) {
    const auto draw = [&](const auto& choices) { return choices[call.randomBelow(choices.size())]; };
    // A taken name gets random digits appended, one at a time, until nobody has it.
    std::string name = draw(Surnames);
    name += draw(FirstCharacters);
    name += draw(LastCharacters);
    while (ownerOf(call.database, name)) name += std::to_string(call.randomBelow(10));
    call.data.add("autoName", name);
}

}  // namespace server
