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
        for (const TextRun& run : line) {
            if (!options_.Wrap || maxWidth_ <= 0) {
                Add(run, run.Text);
                continue;
            }
            // Words keep their trailing space so that the line's text reads as written.
            size_t start = 0;
            while (start < run.Text.size()) {
                size_t space = run.Text.find(' ', start);
                size_t end = space == std::string::npos ? run.Text.size() : space + 1;
                PlaceWord(run, std::string_view(run.Text).substr(start, end - start));
                start = end;
            }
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

    void PlaceWord(const TextRun& style, std::string_view word) {
        float w = Measure(TrimSpace(word), style.Size);
        if (rows_.back().Width > 0 && rows_.back().Width + w > maxWidth_) rows_.emplace_back();
        if (w <= maxWidth_ || TrimSpace(word).empty()) {
            Add(style, word);
            return;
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
