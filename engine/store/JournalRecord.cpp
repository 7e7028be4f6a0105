/*
 * Encodes changes to the settings as journal records and replays such records into a Settings map.
 * The add methods append changes behind room kept for a header, and seal() fills that header in,
 * so the bytes form a sound record only once sealed. Replay checks a whole record for size, form
 * and checksum before it applies the first change, so a damaged one alters nothing. Writing,
 * checking and reading each walk the same layout on their own, so a change to one needs the same
 * change in the others.
 */
#include "engine/store/JournalRecord.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are journalled as they lie in memory");

// The values from SetBool to SetData equal the places of the types in SettingValue, as addSet()
// casts the index straight to a Change. A new type needs its enumerator at the matching place,
// before Remove, and a case in both applyChange() and isWellFormed().
enum class Change : std::uint8_t { SetBool, SetInt, SetFloat, SetDouble, SetString, SetData, Remove = 64, Clear };

struct Header {
    /// Covers the size as well as the changes, so that a run of zeros is not a sound record.
    std::uint32_t checksum;
    std::uint32_t size;
};

std::uint32_t checksumOf(std::string_view record) {
    record.remove_prefix(sizeof(Header::checksum));
    return crc32_z(0, reinterpret_cast<const Bytef*>(record.data()), record.size());
}

/// Sizes are journalled in 32 bits.
constexpr std::size_t LargestSize = std::numeric_limits<std::uint32_t>::max();

// Counts what put() will append: a scalar's own bytes, or a 4-byte length and the content, so the
// key "volume" takes 10.
template <typename Field>
std::size_t sizeOf(const Field& field) {
    if constexpr (std::is_scalar_v<Field>) {
        return sizeof field;
    } else {
        if (field.size() > LargestSize) throw std::length_error("a setting of 4 GiB or more cannot be journalled");
        return sizeof(std::uint32_t) + field.size();
    }
}

template <typename Field>
void put(std::string& bytes, const Field& field) {
    if constexpr (std::is_scalar_v<Field>) {
        bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
    } else {
        // The cast loses nothing, because the add methods call sizeOf() on each field first, and
        // that throws for longer ones.
        put(bytes, static_cast<std::uint32_t>(field.size()));
        bytes.append(reinterpret_cast<const char*>(field.data()), field.size());
    }
}

/// Takes fields off the front of some bytes. Past their end it gives zeros and empty texts.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.empty(); }

    template <typename Fixed>
    Fixed fixed() {
        Fixed field{};
        // Copied bytewise, as a field may lie at any alignment. If too few bytes are left, the
        // rest of the field stays zero.
        take(sizeof field).copy(reinterpret_cast<char*>(&field), sizeof field);
        return field;
    }

    std::string_view text() { return take(fixed<std::uint32_t>()); }

private:
    std::string_view take(std::size_t size) {
        const std::string_view taken = rest_.substr(0, size);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest_;
};

void applyChange(FieldReader& fields, Settings& settings) {
    const auto change = fields.fixed<Change>();
    // Read for Clear too, whose key goes unused, so that the reader stays in step with the layout.
    const std::string key(fields.text());
    switch (change) {
        case Change::SetBool: settings[key] = fields.fixed<std::uint8_t>() != 0; break;
        case Change::SetInt: settings[key] = fields.fixed<int>(); break;
        case Change::SetFloat: settings[key] = fields.fixed<float>(); break;
        case Change::SetDouble: settings[key] = fields.fixed<double>(); break;
        case Change::SetString: settings[key] = std::string(fields.text()); break;
        case Change::SetData: {
            const std::string_view bytes = fields.text();
            settings[key] = SettingData(bytes.begin(), bytes.end());
            break;
        }
        case Change::Remove: settings.erase(key); break;
        case Change::Clear: settings.clear(); break;
    }
}

bool skip(std::string_view& bytes, std::size_t size) {
    if (bytes.size() < size) return false;
    bytes.remove_prefix(size);
    return true;
}

bool skipText(std::string_view& bytes) {
    std::uint32_t size = 0;
    if (bytes.size() < sizeof size) return false;
    std::memcpy(&size, bytes.data(), sizeof size);
    return skip(bytes, sizeof size + std::size_t{size});
}

/// Whether some bytes are changes as a record holds them. Bytes that checksum right by chance, in the middle of
/// others, seldom pass this as well.
bool isWellFormed(std::string_view changes) {
    if (changes.empty()) return false;
    while (!changes.empty()) {
        const auto change = static_cast<Change>(changes.front());
        changes.remove_prefix(1);
        // Looked at before skipText() moves past the key's length.
        const bool hasEmptyKey = changes.starts_with(std::string_view("\0\0\0\0", 4));
        if (!skipText(changes)) return false;
        // Stays false for a byte that matches no case, so one unknown kind of change makes the
        // whole record unsound.
        bool isSound = false;
        switch (change) {
            case Change::SetBool:
                isSound = !changes.empty() && static_cast<unsigned char>(changes.front()) <= 1 && skip(changes, 1);
                break;
            case Change::SetInt: isSound = skip(changes, sizeof(int)); break;
            case Change::SetFloat: isSound = skip(changes, sizeof(float)); break;
            case Change::SetDouble: isSound = skip(changes, sizeof(double)); break;
            case Change::SetString:
            case Change::SetData: isSound = skipText(changes); break;
            case Change::Remove: isSound = true; break;
            case Change::Clear: isSound = hasEmptyKey; break;
        }
        if (!isSound) return false;
    }
    return true;
}

/// The size of the sound record that starts at a place in a journal, or 0.
std::size_t soundRecordAt(std::string_view journal, std::size_t at) {
    Header header{};
    if (journal.size() - at < sizeof header) return 0;
    std::memcpy(&header, journal.data() + at, sizeof header);
    // Compared by subtraction, so that a huge size in a damaged header cannot overflow a sum. The
    // caller keeps the place within the journal.
    if (journal.size() - at - sizeof header < header.size) return 0;
    const std::string_view record = journal.substr(at, sizeof header + header.size);
    // The form is checked first because it mostly fails within a few bytes, while the checksum
    // reads the whole claimed size, and replay may try this at each byte of a damaged stretch.
    if (!isWellFormed(record.substr(sizeof header)) || checksumOf(record) != header.checksum) return 0;
    return record.size();
}

}  // namespace

void JournalRecord::makeRoom(std::size_t size) const {
    // The bytes always include the header's room, so the inner difference is the size of the
    // changes so far and cannot wrap.
    if (size > LargestSize - (bytes_.size() - sizeof(Header))) {
        throw std::length_error("changes of 4 GiB or more cannot be journalled together");
    }
}

void JournalRecord::addSet(std::string_view key, const SettingValue& value) {
    // Room is checked before the first put(), so a throw leaves the record as it was. Setting
    // "volume" to an int needs 1 + 10 + 4 = 15 bytes.
    makeRoom(sizeof(Change) + sizeOf(key) + std::visit([](const auto& field) { return sizeOf(field); }, value));
    put(bytes_, static_cast<Change>(value.index()));
    put(bytes_, key);
    std::visit([this](const auto& field) { put(bytes_, field); }, value);
}

void JournalRecord::addRemove(std::string_view key) {
    makeRoom(sizeof(Change) + sizeOf(key));
    put(bytes_, Change::Remove);
    put(bytes_, key);
}

void JournalRecord::addClear() {
    makeRoom(sizeof(Change) + sizeOf(std::string_view("")));
    put(bytes_, Change::Clear);
    put(bytes_, std::string_view(""));
}

void JournalRecord::addChangesOf(const JournalRecord& other) {
    // Leaves the other record's header behind, so that record need not be sealed.
    const std::string_view changes = std::string_view(other.bytes_).substr(sizeof(Header));
    makeRoom(changes.size());
    bytes_.append(changes);
}

bool JournalRecord::isEmpty() const {
    return bytes_.size() == sizeof(Header);
}

std::string_view JournalRecord::seal() {
    Header header{.size = static_cast<std::uint32_t>(bytes_.size() - sizeof(Header))};
    std::memcpy(bytes_.data(), &header, sizeof header);
    // The size must already be in place, since the checksum covers it. Sealing again after more
    // changes rewrites both fields.
    header.checksum = checksumOf(bytes_);
    std::memcpy(bytes_.data(), &header, sizeof header);
    return bytes_;
}

void JournalRecord::reset() {
    bytes_.resize(sizeof(Header));
}

std::vector<JournalGap> replayJournal(std::string_view journal, Settings& settings) {
    std::vector<JournalGap> gaps;
    for (std::size_t at = 0; at < journal.size();) {
        if (const std::size_t size = soundRecordAt(journal, at)) {
            FieldReader fields(journal.substr(at + sizeof(Header), size - sizeof(Header)));
            while (!fields.atEnd()) applyChange(fields, settings);
            at += size;
            continue;
        }
        // Damaged bytes that touch share one gap: three bad bytes at 20 give offset 20 and size 3,
        // and bad bytes after the next sound record open another.
        if (gaps.empty() || gaps.back().offset + gaps.back().size != at) gaps.push_back({.offset = at});
        ++gaps.back().size;
        ++at;
    }
    return gaps;
}

}  // namespace engine
