#include "engine/store/SettingsXml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "engine/base/Base64.h"

namespace engine {
namespace {

constexpr const char* RootName = "settings";
constexpr std::array<const char*, std::variant_size_v<SettingValue>> TypeNames{"bool",   "int",    "float",
                                                                               "double", "string", "data"};

/// XML cannot carry most control bytes even as references, so they and the backslash become "\hh".
std::string escape(std::string_view text) {
    constexpr std::string_view HexDigits = "0123456789abcdef";
    std::string escaped;
    for (const unsigned char byte : text) {
        if (byte < ' ' || byte == '\\') {
            escaped += {'\\', HexDigits[byte / 16], HexDigits[byte % 16]};
        } else {
            escaped += static_cast<char>(byte);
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
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const std::string& text) const { return escape(text); }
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

}  // namespace

std::string writeSettingsXml(const Settings& settings, unsigned journal) {
    std::vector<const Settings::value_type*> entries;
    entries.reserve(settings.size());
    for (const auto& entry : settings) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

    pugi::xml_document document;
    pugi::xml_node root = document.append_child(RootName);
    if (journal != 0) root.append_attribute("journal") = journal;
    for (const auto* entry : entries) {
        pugi::xml_node element = root.append_child(TypeNames[entry->second.index()]);
        element.append_attribute("key") = escape(entry->first).c_str();
        element.append_attribute("value") = std::visit(ValueWriter{}, entry->second).c_str();
    }
    std::ostringstream xml;
    document.save(xml, " ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(xml).str();
}

std::optional<SettingsSnapshot> readSettingsXml(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return std::nullopt;
    const pugi::xml_node root = document.child(RootName);
    if (!root) return std::nullopt;

    SettingsSnapshot snapshot{.journal = root.attribute("journal").as_uint()};
    for (const pugi::xml_node element : root.children()) {
        if (!element.attribute("key") || !element.attribute("value")) return std::nullopt;
        auto key = unescape(element.attribute("key").value());
        auto value = parseValue(element.name(), element.attribute("value").value());
        if (!key || !value) return std::nullopt;
        snapshot.settings.insert_or_assign(std::move(*key), std::move(*value));
    }
    return snapshot;
}

}  // namespace engine
