#include "engine/store/SettingsXml.h"

#include <pugixml.hpp>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <sstream>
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

/// The text without its checksum.
std::string compose(const Settings& settings, unsigned journal, Escaping escaping) {
    std::vector<const Settings::value_type*> entries;
    entries.reserve(settings.size());
    for (const auto& entry : settings) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

    pugi::xml_document document;
    pugi::xml_node root = document.append_child(RootName);
    if (journal != 0) root.append_attribute("journal") = journal;
    for (const auto* entry : entries) {
        pugi::xml_node element = root.append_child(TypeNames[entry->second.index()]);
        element.append_attribute("key") = escape(entry->first, escaping).c_str();
        element.append_attribute("value") = std::visit(ValueWriter{escaping}, entry->second).c_str();
    }
    std::ostringstream xml;
    document.save(xml, " ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(xml).str();
}

/// A text cut around its checksum attribute, which is the first of the root's and covers the rest of the text.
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

std::optional<SettingsSnapshot> fail(std::string* fault, std::string reason) {
    if (fault) *fault = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string writeSettingsXml(const Settings& settings, unsigned journal) {
    std::string xml = compose(settings, journal, Escaping::Utf8);
    const std::size_t start = xml.find(RootTag) + RootTag.size();
    const ChecksummedText whole{std::string_view(xml).substr(0, start), std::string_view(xml).substr(start)};
    std::array<char, ChecksumDigits + 1> digits{};
    std::snprintf(digits.data(), digits.size(), "%016" PRIx64, whole.actual());
    xml.insert(start, std::string(ChecksumStart) + digits.data() + '"');
    return xml;
}

std::optional<SettingsSnapshot> readSettingsXml(std::string_view xml, std::string* fault) {
    const std::optional<ChecksummedText> checksummed = findChecksum(xml);
    if (checksummed && checksummed->actual() != checksummed->stated) return fail(fault, "its checksum does not hold");

    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return fail(fault, "it is not well-formed XML");
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != RootName) return fail(fault, "it holds no settings");

    SettingsSnapshot snapshot{.isChecksummed = checksummed.has_value()};
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "journal") {
            const auto number = parseNumber<unsigned>(attribute.value());
            if (!number) return fail(fault, "its journal number cannot be read");
            snapshot.journal = *number;
        } else if (name != "checksum" || !checksummed || attribute != root.first_attribute()) {
            return fail(fault, "its root has an unknown attribute");
        }
    }
    for (const pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element || !element.attribute("key") || !element.attribute("value")) {
            return fail(fault, "it holds something other than entries");
        }
        auto key = unescape(element.attribute("key").value());
        auto value = parseValue(element.name(), element.attribute("value").value());
        if (!key || !value)
            return fail(fault, "the entry at byte " + std::to_string(element.offset_debug()) + " is unsound");
        const auto [entry, isNew] = snapshot.settings.try_emplace(std::move(*key), std::move(*value));
        if (!isNew) return fail(fault, "the key \"" + escape(entry->first) + "\" appears twice");
    }
    if (!checksummed && compose(snapshot.settings, snapshot.journal, Escaping::Legacy) != xml) {
        return fail(fault, "it has no checksum and is not in the form that the game wrote");
    }
    return snapshot;
}

std::optional<unsigned> journalOfSoundSettingsXml(std::string_view xml, std::string* fault) {
    const auto checksummed = findChecksum(xml);
    if (!checksummed) {
        const auto snapshot = readSettingsXml(xml, fault);
        return snapshot ? std::optional(snapshot->journal) : std::nullopt;
    }
    if (checksummed->actual() != checksummed->stated) {
        fail(fault, "its checksum does not hold");
        return std::nullopt;
    }
    // The text is as written: the journal, if any, is the root's second attribute.
    constexpr std::string_view JournalStart = " journal=\"";
    const std::string_view rest = checksummed->after;
    if (!rest.starts_with(JournalStart)) return 0;
    const std::string_view digits =
        rest.substr(JournalStart.size(), rest.find('"', JournalStart.size()) - JournalStart.size());
    return parseNumber<unsigned>(digits);
}

}  // namespace engine
