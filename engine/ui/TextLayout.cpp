#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/TextMeasurer.h"

namespace hexolo {

namespace {

// One visual line being built: runs with their measured widths.
struct Row {
    std::vector<TextRun> Runs;
    std::vector<float> Widths;
    float Width = 0;
};

class Layouter {
  public:
    Layouter(const TextLayoutOptions& o, const TextMeasurer& m, float maxWidth)
        : options_(o), measurer_(m), maxWidth_(maxWidth) {}

    float Measure(std::string_view s, float size) const {
        float px = options_.PixelScale > 0 ? options_.PixelScale : 1;
        return measurer_.Width(s, size * px, options_.Bold) / px;
    }
    float LineHeight(float size) const {
        float px = options_.PixelScale > 0 ? options_.PixelScale : 1;
        return measurer_.LineHeight(size * px) / px * options_.LineSpacing;
    }

    std::vector<Row> Wrap(const TextLine& line) {
        rows_.assign(1, Row{});
        if (!options_.Wrap || maxWidth_ <= 0) {
            for (const TextRun& run : line) Add(run, run.Text);
            return std::move(rows_);
        }
        // Words keep their trailing space so that the line's text reads as written.
        words_.clear();
        for (const TextRun& run : line) {
            size_t start = 0;
            while (start < run.Text.size()) {
                size_t space = run.Text.find(' ', start);
                size_t end = space == std::string::npos ? run.Text.size() : space + 1;
                words_.push_back({&run, std::string_view(run.Text).substr(start, end - start), 0});
                start = end;
            }
        }
        Flow(words_.size());
        // A wrapped caption never leaves one word alone on its last line: the word before it
        // goes down too, when that takes no more lines.
        if (const size_t from = LoneWordBreak(); from < words_.size()) {
            std::vector<Row> greedy = std::move(rows_);
            Flow(from);
            if (rows_.size() > greedy.size()) rows_ = std::move(greedy);
        }
        return std::move(rows_);
    }

  private:
    void Add(const TextRun& style, std::string_view s) {
        Row& row = rows_.back();
        if (!row.Runs.empty() && row.Runs.back().Size == style.Size &&
            row.Runs.back().Tint == style.Tint) {
            row.Runs.back().Text += s;
            row.Width -= row.Widths.back();
            row.Widths.back() = Measure(row.Runs.back().Text, style.Size);
            row.Width += row.Widths.back();
            return;
        }
        row.Runs.push_back({std::string(s), style.Size, style.Tint});
        row.Widths.push_back(Measure(s, style.Size));
        row.Width += row.Widths.back();
    }

    static std::string_view TrimSpace(std::string_view s) {
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    }

    struct Word {
        const TextRun* Style;
        std::string_view Text;
        size_t Row;  // where it went; a word broken over rows counts as on no row
    };
    static constexpr size_t kBroken = static_cast<size_t>(-1);

    // Places the words greedily, starting a new row at word `breakAt` in any case.
    void Flow(size_t breakAt) {
        rows_.assign(1, Row{});
        for (size_t i = 0; i < words_.size(); ++i) {
            if (i == breakAt && rows_.back().Width > 0) rows_.emplace_back();
            words_[i].Row =
                PlaceWord(*words_[i].Style, words_[i].Text) ? rows_.size() - 1 : kBroken;
        }
    }

    // The word to start the last row at so that it holds two words, when the last row holds a
    // single one and the row before it more; words_.size() for none.
    size_t LoneWordBreak() const {
        if (rows_.size() < 2) return words_.size();
        const size_t last = rows_.size() - 1;
        size_t onLast = 0, onBefore = 0, lastBefore = words_.size();
        for (size_t i = 0; i < words_.size(); ++i) {
            if (words_[i].Row == kBroken) return words_.size();
            if (TrimSpace(words_[i].Text).empty()) continue;
            if (words_[i].Row == last) ++onLast;
            if (words_[i].Row == last - 1) {
                ++onBefore;
                lastBefore = i;
            }
        }
        return onLast == 1 && onBefore >= 2 ? lastBefore : words_.size();
    }

    // False when the word was longer than a row and broken over rows.
    bool PlaceWord(const TextRun& style, std::string_view word) {
        float w = Measure(TrimSpace(word), style.Size);
        if (rows_.back().Width > 0 && rows_.back().Width + w > maxWidth_) rows_.emplace_back();
        if (w <= maxWidth_ || TrimSpace(word).empty()) {
            Add(style, word);
            return true;
        }
        // Longer than a whole line: break it between code points, at least one per row.
        size_t i = 0;
        while (i < word.size()) {
            size_t end = NextCodePoint(word, i);
            while (end < word.size()) {
                size_t next = NextCodePoint(word, end);
                if (rows_.back().Width + Measure(word.substr(i, next - i), style.Size) > maxWidth_)
                    break;
                end = next;
            }
            Add(style, word.substr(i, end - i));
            i = end;
            if (i < word.size()) rows_.emplace_back();
        }
        return false;
    }

    static size_t NextCodePoint(std::string_view s, size_t i) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        return i;
    }

    const TextLayoutOptions& options_;
    const TextMeasurer& measurer_;
    float maxWidth_;
    std::vector<Row> rows_;
    std::vector<Word> words_;
};

float RowHeight(const Row& row, const Layouter& l, float baseSize) {
    float h = 0;
    for (const TextRun& r : row.Runs) h = std::max(h, l.LineHeight(r.Size));
    return h > 0 ? h : l.LineHeight(baseSize);
}

// Width without the trailing spaces, which alignment ignores.
float VisibleWidth(const Row& row, const Layouter& l) {
    if (row.Runs.empty()) return 0;
    const TextRun& last = row.Runs.back();
    std::string_view s = last.Text;
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return row.Width - row.Widths.back() + l.Measure(s, last.Size);
}

}  // namespace

std::vector<PlacedRun> LayoutText(const std::vector<TextLine>& lines, const UiRect& box,
                                  const TextLayoutOptions& options, const TextMeasurer& measurer) {
    Layouter layouter(options, measurer, box.Width);
    std::vector<Row> rows;
    for (const TextLine& line : lines) {
        auto wrapped = layouter.Wrap(line);
        rows.insert(rows.end(), std::make_move_iterator(wrapped.begin()),
                    std::make_move_iterator(wrapped.end()));
    }
    std::vector<float> heights;
    float total = 0;
    for (const Row& r : rows)
        total += heights.emplace_back(RowHeight(r, layouter, options.BaseSize));

    int anchor = static_cast<int>(options.Alignment);
    int column = anchor % 3, band = anchor / 3;  // band 0 upper, 1 middle, 2 lower
    float top = band == 0 ? box.YMax() : band == 1 ? box.Center().y + total / 2 : box.Y + total;

    std::vector<PlacedRun> placed;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        top -= heights[i];
        float width = VisibleWidth(row, layouter);
        float x = column == 0   ? box.X
                  : column == 1 ? box.Center().x - width / 2
                                : box.XMax() - width;
        for (size_t k = 0; k < row.Runs.size(); ++k) {
            const TextRun& run = row.Runs[k];
            placed.push_back({run.Text,
                              {x, top, row.Widths[k], heights[i]},
                              run.Size,
                              run.Tint,
                              static_cast<int>(i)});
            x += row.Widths[k];
        }
    }
    return placed;
}

}  // namespace hexolo
