#include "engine/render/LineBreaks.h"

#include <linebreak.h>

#include <mutex>
#include <string>

namespace engine {
namespace {

/// Lets a line end a little past the width, for the rounding of advances.
constexpr float Slack = 0.01f;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool endsParagraph(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

/// Punctuation of ASCII, of the general block, of Chinese and of the full-width forms.
bool isPunctuation(char32_t c) {
    return (c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') || (c >= U'[' && c <= U'`') ||
           (c >= U'{' && c <= U'~') || (c >= 0x2010 && c <= 0x205E) || (c >= 0x3001 && c <= 0x303F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65);
}

bool isIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

class Breaker {
public:
    Breaker(std::u32string_view text, float wrapWidth, const std::function<float(char32_t)>& advance)
        : text_(text),
          wrapWidth_(wrapWidth),
          breaks_(text.size()),
          advances_(text.size()),
          widthBefore_(text.size() + 1) {
        static std::once_flag ready;
        std::call_once(ready, init_linebreak);
        const std::u32string copy(text);
        static_assert(sizeof(utf32_t) == sizeof(char32_t));
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(copy.data()), copy.size(), "zh", breaks_.data());
        for (std::size_t i = 0; i < text.size(); ++i) {
            advances_[i] = advance(text[i]);
            widthBefore_[i + 1] = widthBefore_[i] + advances_[i];
        }
    }

    std::vector<LineSpan> lines() {
        std::vector<LineSpan> lines;
        for (std::size_t begin = 0; begin < text_.size();) {
            std::size_t next = begin;
            while (next < text_.size() && breaks_[next] != LINEBREAK_MUSTBREAK) ++next;
            next = std::min(next + 1, text_.size());
            std::size_t end = next;
            while (end > begin && endsParagraph(text_[end - 1])) --end;
            layOutParagraph(begin, end, lines);
            begin = next;
        }
        return lines;
    }

private:
    bool mayBreakBefore(std::size_t i) const { return i > 0 && breaks_[i - 1] == LINEBREAK_ALLOWBREAK; }

    std::size_t trimmed(std::size_t begin, std::size_t end) const {
        while (end > begin && isSpace(text_[end - 1])) --end;
        return end;
    }
    float width(std::size_t begin, std::size_t end) const {
        return widthBefore_[trimmed(begin, end)] - widthBefore_[begin];
    }
    bool fits(std::size_t begin, std::size_t end) const { return width(begin, end) <= wrapWidth_ + Slack; }

    int letters(std::size_t begin, std::size_t end) const {
        int count = 0;
        for (std::size_t i = begin; i < end; ++i) count += isPunctuation(text_[i]) || isSpace(text_[i]) ? 0 : 1;
        return count;
    }

    /// Summed afresh rather than from the running total, so that a line measures what it did on its own.
    float exactWidth(std::size_t begin, std::size_t end) const {
        float sum = 0;
        for (std::size_t i = begin; i < trimmed(begin, end); ++i) sum += advances_[i];
        return sum;
    }
    LineSpan span(std::size_t begin, std::size_t end) const {
        return {begin, trimmed(begin, end), exactWidth(begin, end)};
    }
    void add(std::size_t begin, std::size_t end, std::vector<LineSpan>& lines) const {
        lines.push_back(span(begin, end));
    }

    void layOutParagraph(std::size_t begin, std::size_t end, std::vector<LineSpan>& lines) const {
        if (wrapWidth_ <= 0 || begin == end) return add(begin, end, lines);
        const std::size_t first = lines.size();
        while (begin < end) {
            const std::size_t lineEnd = endOfLine(begin, end);
            add(begin, lineEnd, lines);
            begin = lineEnd;
        }
        if (lines.size() - first >= 2) keepCompanyWithTheLast(lines[lines.size() - 2], lines.back(), end);
    }

    /// The furthest break that fits, or as many characters as fit when no break does.
    std::size_t endOfLine(std::size_t begin, std::size_t end) const {
        std::size_t best = begin;
        for (std::size_t candidate = begin + 1; candidate <= end && fits(begin, candidate); ++candidate) {
            if (candidate == end || mayBreakBefore(candidate)) best = candidate;
        }
        if (best == begin) {
            best = begin + 1;
            while (best < end && fits(begin, best + 1)) ++best;
            return best;
        }
        // A character that the next line would start with and punctuation would end, as 旦 in 元旦】 or 型 in 类型，,
        // is most often the end of a word: the word moves down whole.
        const bool partsAWord = best + 1 < end && isIdeograph(text_[best - 1]) && isIdeograph(text_[best]) &&
                                isPunctuation(text_[best + 1]);
        return partsAWord && best - 1 > begin + 1 && mayBreakBefore(best - 1) ? best - 1 : best;
    }

    /// A last line of one character takes the piece before it along, when the width and the line before allow.
    void keepCompanyWithTheLast(LineSpan& before, LineSpan& last, std::size_t end) const {
        if (letters(last.begin, last.end) != 1) return;
        for (std::size_t candidate = last.begin - 1; candidate > before.begin; --candidate) {
            if (!mayBreakBefore(candidate)) continue;
            if (letters(before.begin, candidate) < 2 || !fits(candidate, end)) return;
            before = span(before.begin, candidate);
            last = span(candidate, end);
            return;
        }
    }

    std::u32string_view text_;
    float wrapWidth_;
    std::vector<char> breaks_;
    std::vector<float> advances_;
    std::vector<float> widthBefore_;  ///< A running total, for quick measures while lines are chosen.
};

}  // namespace

std::vector<LineSpan> breakLines(std::u32string_view text, float wrapWidth,
                                 const std::function<float(char32_t)>& advance) {
    return Breaker(text, wrapWidth, advance).lines();
}

}  // namespace engine
