#include "engine/store/SettingsXml.h"

#include <pugixml.hpp>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/base/Base64.h"

namespace engine {
namespace {

constexpr const char* RootName = "settings";
constexpr std::string_view RootTag = "<settings";
constexpr std::string_view ChecksumStart = " checksum=\"";
constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr std::size_t ChecksumDigits = 16;
constexpr std::array<const char*, std::variant_size_v<SettingValue>> TypeNames{"bool",   "int",    "float",
                                                                               "double", "string", "data"};

/// Texts written before the checksum existed left the bytes that are not UTF-8 as they were.
enum class Escaping { Utf8, Legacy };

/// The length of the UTF-8 character at the start of a text, or 0 where none starts that XML may carry.
std::size_t characterLength(std::string_view text) {
    const auto at = [&](std::size_t i) -> unsigned {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low =
        0x80;  // The second byte's range, narrowed so that no character has two forms and none is a surrogate.
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
    }
    const bool isNonCharacter = lead == 0xEF && at(1) == 0xBF && at(2) >= 0xBE;  // U+FFFE and U+FFFF
    return isNonCharacter ? 0 : length;
}

/// XML cannot carry control bytes, even as references, nor bytes that are not UTF-8. These and the backslash become
/// "\hh".
std::string escape(std::string_view text, Escaping escaping = Escaping::Utf8) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = byte < ' ' || byte == '\\'     ? 0
                                   : escaping == Escaping::Legacy ? 1
                                                                  : characterLength(text.substr(at));
        if (length == 0) {
            escaped += {'\\', HexDigits[byte / 16], HexDigits[byte % 16]};
            ++at;
        } else {
            escaped.append(text.substr(at, length));
            at += length;
        }
    }
    return escaped;
}

template <typename Number, typename... Base>
std::optional<Number> parseNumber(std::string_view text, Base... base) {
    Number number{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, base...);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

std::optional<std::string> unescape(std::string_view escaped) {
    std::string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            text += escaped[i];
            continue;
        }
        const auto byte = parseNumber<unsigned char>(escaped.substr(i + 1, 2), 16);
        if (!byte || i + 2 >= escaped.size()) return std::nullopt;
        text += static_cast<char>(*byte);
        i += 2;
    }
    return text;
}

struct ValueWriter {
    Escaping escaping;

    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const std::string& text) const { return escape(text, escaping); }
    std::string operator()(const SettingData& data) const {
        return base64Encode(std::string(data.begin(), data.end()));
    }
    /// The shortest digits that read back as the same number.
    template <typename Number>
    std::string operator()(Number number) const {
        std::array<char, 32> digits{};
        return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr};
    }
};

std::optional<SettingValue> parseValue(std::string_view type, std::string_view text) {
    if (type == "bool" && (text == "true" || text == "false")) return text == "true";
    if (type == "int") return parseNumber<int>(text);
    if (type == "float") return parseNumber<float>(text);
    if (type == "double") return parseNumber<double>(text);
    if (type == "string") return unescape(text);
    if (type == "data") {
        if (const auto bytes = base64Decode(text)) return SettingData(bytes->begin(), bytes->end());
    }
    return std::nullopt;
}

/// One entry as the text holds it: its element's name and its two attributes, before they are unescaped.
struct EntryText {
    std::string_view type;
    std::string_view key;
    std::string_view value;
};

/// An attribute value as XML writes it. Control bytes never reach here: `escape` has turned them into "\hh".
void appendAttribute(std::string& xml, std::string_view name, std::string_view value) {
    xml += ' ';
    xml += name;
    xml += "=\"";
    for (std::size_t special; (special = value.find_first_of("&<\"")) != std::string_view::npos;) {
        xml.append(value.substr(0, special));
        xml += value[special] == '&' ? "&amp;" : value[special] == '<' ? "&lt;" : "&quot;";
        value.remove_prefix(special + 1);
    }
    xml.append(value);
    xml += '"';
}

/// The text in the form that the game writes, byte for byte, with a checksum attribute only when one is given. Saves
/// from before the checksum are checked against this form, so it must never change.
std::string compose(const std::vector<std::pair<std::string, std::string>>& texts,
                    const std::vector<std::string_view>& types, unsigned journal,
                    std::optional<std::string_view> checksum) {
    std::string xml = "<?xml version=\"1.0\"?>\n";
    xml += RootTag;
    if (checksum) appendAttribute(xml, "checksum", *checksum);
    if (journal != 0) appendAttribute(xml, "journal", std::to_string(journal));
    if (texts.empty()) return xml + " />\n";
    xml += ">\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        xml += " <";
        xml += types[i];
        appendAttribute(xml, "key", texts[i].first);
        appendAttribute(xml, "value", texts[i].second);
        xml += " />\n";
    }
    return xml + "</settings>\n";
}

/// The entries' texts, in the order of their keys.
struct ComposedEntries {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string_view> types;

    ComposedEntries(const Settings& settings, Escaping escaping) {
        std::vector<const Settings::value_type*> entries;
        entries.reserve(settings.size());
        for (const auto& entry : settings) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            texts.emplace_back(escape(entry->first, escaping), std::visit(ValueWriter{escaping}, entry->second));
            types.push_back(TypeNames[entry->second.index()]);
        }
    }

    std::vector<EntryText> entries() const {
        std::vector<EntryText> all;
        for (std::size_t i = 0; i < texts.size(); ++i) all.push_back({types[i], texts[i].first, texts[i].second});
        return all;
    }
};

/// The checksum of what a text holds: its journal and its entries, whatever the order, the line ends or the spaces
/// around them.
std::uint64_t contentChecksum(unsigned journal, std::vector<EntryText> entries) {
    const auto byKey = [](const EntryText& a, const EntryText& b) { return a.key < b.key; };
    // The game writes them in order, but for keys with escapes in them.
    if (!std::is_sorted(entries.begin(), entries.end(), byKey)) std::sort(entries.begin(), entries.end(), byKey);
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
    XXH3_64bits_reset(state.get());
    const auto add = [&](std::string_view field) {
        const std::uint64_t size = field.size();
        XXH3_64bits_update(state.get(), &size, sizeof size);
        XXH3_64bits_update(state.get(), field.data(), field.size());
    };
    add(std::to_string(journal));
    for (const EntryText& entry : entries) {
        add(entry.type);
        add(entry.key);
        add(entry.value);
    }
    return XXH3_64bits_digest(state.get());
}

std::string hexOf(std::uint64_t checksum) {
    std::array<char, ChecksumDigits + 1> digits{};
    std::snprintf(digits.data(), digits.size(), "%016" PRIx64, checksum);
    return digits.data();
}

/// A text cut around its checksum attribute, which is the first of the root's. Files written before the checksum
/// covered the content alone hashed the rest of the text.
struct ChecksummedText {
    std::string_view before;
    std::string_view after;
    std::uint64_t stated = 0;

    std::uint64_t actual() const {
        const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
        XXH3_64bits_reset(state.get());
        XXH3_64bits_update(state.get(), before.data(), before.size());
        XXH3_64bits_update(state.get(), after.data(), after.size());
        return XXH3_64bits_digest(state.get());
    }
};

std::optional<ChecksummedText> findChecksum(std::string_view xml) {
    const std::size_t root = xml.find(RootTag);
    if (root == std::string_view::npos) return std::nullopt;
    const std::size_t start = root + RootTag.size();
    const std::size_t digits = start + ChecksumStart.size();
    const std::size_t end = digits + ChecksumDigits;
    if (xml.substr(start, ChecksumStart.size()) != ChecksumStart || xml.size() <= end || xml[end] != '"') {
        return std::nullopt;
    }
    const std::string_view hex = xml.substr(digits, ChecksumDigits);
    if (hex.find_first_not_of(HexDigits) != std::string_view::npos) return std::nullopt;
    return ChecksummedText{xml.substr(0, start), xml.substr(end + 1), *parseNumber<std::uint64_t>(hex, 16)};
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Spaces = " \t\r\n";

/// The text as the game wrote it, if it differs only by what copies and editors add: a byte-order mark, CR LF line
/// ends, and spaces or lines at the end.
std::string normalised(std::string_view xml) {
    if (xml.starts_with(ByteOrderMark)) xml.remove_prefix(ByteOrderMark.size());
    const std::size_t last = xml.find_last_not_of(Spaces);
    xml = xml.substr(0, last == std::string_view::npos ? 0 : last + 1);
    std::string text;
    text.reserve(xml.size() + 1);
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] != '\r' || i + 1 == xml.size() || xml[i + 1] != '\n') text += xml[i];
    }
    return text + '\n';
}

bool holdsEarlierChecksum(std::string_view xml) {
    const auto holds = [](std::string_view text) {
        const std::optional<ChecksummedText> checksummed = findChecksum(text);
        return checksummed && checksummed->actual() == checksummed->stated;
    };
    return holds(xml) || holds(normalised(xml));
}

/// Outside the root, a parser skips what it does not understand. Only a declaration and spaces may stand there, so
/// that damage cannot hide in it.
bool isFramedSoundly(std::string_view xml, const pugi::xml_document& document, const pugi::xml_node& root) {
    std::string_view before = xml.substr(0, std::min<std::size_t>(root.offset_debug() - 1, xml.size()));
    if (before.starts_with(ByteOrderMark)) before.remove_prefix(ByteOrderMark.size());
    if (before.starts_with("<?xml")) before.remove_prefix(std::min(before.size(), before.find("?>") + 2));
    if (before.find_first_not_of(Spaces) != std::string_view::npos) return false;
    const std::size_t last = xml.find_last_not_of(Spaces);
    const std::string_view body = xml.substr(0, last == std::string_view::npos ? 0 : last + 1);
    if (!body.ends_with("</settings>") && !body.ends_with("/>")) return false;

    for (const pugi::xml_node node : document.children()) {
        if (node == root) continue;
        if (node.type() != pugi::node_declaration) return false;
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            std::string value = attribute.value();
            std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
            const bool isKnown = (name == "version" && value == "1.0") || (name == "encoding" && value == "utf-8") ||
                                 (name == "standalone" && (value == "yes" || value == "no"));
            if (!isKnown) return false;
        }
    }
    return true;
}

std::optional<SettingsSnapshot> fail(std::string* fault, std::string reason) {
    if (fault) *fault = std::move(reason);
    return std::nullopt;
}

/// Checks a whole text, and builds its settings unless only the journal is wanted and the checksum vouches for them.
std::optional<SettingsSnapshot> read(std::string_view xml, std::string* fault, bool wantsSettings) {
    pugi::xml_document document;
    constexpr unsigned Parsing = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi;
    if (!document.load_buffer(xml.data(), xml.size(), Parsing, pugi::encoding_utf8)) {
        return fail(fault, "it is not well-formed XML");
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != RootName) return fail(fault, "it holds no settings");
    if (!isFramedSoundly(xml, document, root)) return fail(fault, "it holds something outside its settings");

    SettingsSnapshot snapshot;
    std::optional<std::uint64_t> stated;
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (name == "journal") {
            const auto number = parseNumber<unsigned>(value);
            if (!number) return fail(fault, "its journal number cannot be read");
            snapshot.journal = *number;
        } else if (name == "checksum" && attribute == root.first_attribute() && value.size() == ChecksumDigits &&
                   value.find_first_not_of(HexDigits) == std::string_view::npos) {
            stated = parseNumber<std::uint64_t>(value, 16);
        } else {
            return fail(fault, "its root has an unknown attribute");
        }
    }
    std::vector<EntryText> entries;
    for (const pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element || !element.attribute("key") || !element.attribute("value")) {
            return fail(fault, "it holds something other than entries");
        }
        entries.push_back({element.name(), element.attribute("key").value(), element.attribute("value").value()});
    }
    snapshot.isChecksummed = stated.has_value();
    if (stated && contentChecksum(snapshot.journal, entries) != *stated && !holdsEarlierChecksum(xml)) {
        return fail(fault, "its checksum does not hold");
    }
    if (stated && !wantsSettings) return snapshot;

    for (const EntryText& entry : entries) {
        auto key = unescape(entry.key);
        auto value = parseValue(entry.type, entry.value);
        if (!key || !value) return fail(fault, "the entry of the key \"" + std::string(entry.key) + "\" is unsound");
        const auto [place, isNew] = snapshot.settings.try_emplace(std::move(*key), std::move(*value));
        if (!isNew) return fail(fault, "the key \"" + escape(place->first) + "\" appears twice");
    }
    if (!stated) {
        const ComposedEntries legacy(snapshot.settings, Escaping::Legacy);
        if (compose(legacy.texts, legacy.types, snapshot.journal, std::nullopt) != normalised(xml)) {
            return fail(fault, "it has no checksum and is not in the form that the game wrote");
        }
    }
    return snapshot;
}

}  // namespace

std::string writeSettingsXml(const Settings& settings, unsigned journal) {
    const ComposedEntries composed(settings, Escaping::Utf8);
    const std::string checksum = hexOf(contentChecksum(journal, composed.entries()));
    return compose(composed.texts, composed.types, journal, checksum);
}

std::optional<SettingsSnapshot> readSettingsXml(std::string_view xml, std::string* fault) {
    return read(xml, fault, true);
}

std::optional<unsigned> journalOfSoundSettingsXml(std::string_view xml, std::string* fault) {
    const std::optional<SettingsSnapshot> snapshot = read(xml, fault, false);
    return snapshot ? std::optional(snapshot->journal) : std::nullopt;
}

}  // namespace engine
