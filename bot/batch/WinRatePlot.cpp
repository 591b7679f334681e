/*
 * Builds the chart as one string of SVG elements. Frame maps a level to x and a win rate to y, and
 * the axes, bars, whiskers and mean line take their places from it, so they stay aligned. SVG
 * paints in document order, which fixes the sequence: background, titles, grid and axes, then the
 * bars with their whiskers, and the mean line last, on top.
 */
#include "bot/batch/WinRatePlot.h"

#include <algorithm>
#include <cstdio>

namespace hexolo {

namespace {

// Sizes in SVG units. The margins leave a plot area 1100 wide and 364 high, from (70, 56) to
// (1170, 420).
constexpr double kWidth = 1200;
constexpr double kHeight = 480;
constexpr double kLeft = 70;
constexpr double kRight = 30;
constexpr double kTop = 56;
constexpr double kBottom = 60;

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Going character by character escapes each ampersand of the input once and leaves the entities
// added here alone. Quotes pass through unchanged, so the result suits element text, not attribute
// values.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// First and Last sit on the two edges of the plot area: for 300 to 499, level 300 is at x = 70 and
// level 499 at 1170. A single level has its span raised to 1 to avoid dividing by zero, and lands
// on the left edge.
struct Frame {
    int32_t First = 0;
    int32_t Last = 0;
    double X(int32_t level) const {
        const double span = std::max(1, Last - First);
        return kLeft + (level - First) * (kWidth - kLeft - kRight) / span;
    }
    // SVG's y grows downwards, hence 1 - rate: a rate of 1 is at 56, 0.5 at 238 and 0 at 420.
    static double Y(double rate) { return kTop + (1 - rate) * (kHeight - kTop - kBottom); }
};

// The grid, the axes and their labels: a line every 25 % and a level label every tenth of the
// range.
std::string Axes(const Frame& f) {
    std::string s;
    for (int pct = 0; pct <= 100; pct += 25) {
        const double y = Frame::Y(pct / 100.0);
        s += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(kWidth - kRight) +
             "\" y2=\"" + Num(y) + "\" class=\"grid\"/>\n";
        s += "<text x=\"" + Num(kLeft - 8) + "\" y=\"" + Num(y + 4) + "\" class=\"tick\" " +
             "text-anchor=\"end\">" + std::to_string(pct) + "%</text>\n";
    }
    const int32_t span = std::max(1, f.Last - f.First);
    // The division rounds up to keep the labels few: 300 to 499 has span 199 and step 20, which
    // labels 300, 320 and so on up to 480.
    const int32_t step = std::max(1, (span + 9) / 10);
    for (int32_t level = f.First; level <= f.Last; level += step) {
        const double x = f.X(level);
        s += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(kHeight - kBottom) + "\" x2=\"" + Num(x) +
             "\" y2=\"" + Num(kHeight - kBottom + 5) + "\" class=\"axis\"/>\n";
        s += "<text x=\"" + Num(x) + "\" y=\"" + Num(kHeight - kBottom + 20) +
             "\" class=\"tick\" text-anchor=\"middle\">" + std::to_string(level) + "</text>\n";
    }
    s += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(kHeight - kBottom) + "\" x2=\"" +
         Num(kWidth - kRight) + "\" y2=\"" + Num(kHeight - kBottom) + "\" class=\"axis\"/>\n";
    s += "<text x=\"" + Num((kLeft + kWidth - kRight) / 2) + "\" y=\"" + Num(kHeight - 14) +
         "\" class=\"label\" text-anchor=\"middle\">level</text>\n";
    s += "<text x=\"18\" y=\"" + Num((kTop + kHeight - kBottom) / 2) +
         "\" class=\"label\" text-anchor=\"middle\" transform=\"rotate(-90 18 " +
         Num((kTop + kHeight - kBottom) / 2) + ")\">win rate</text>\n";
    return s;
}

}  // namespace

std::string WinRatePlotSvg(const std::vector<LevelStats>& levels, const std::string& title) {
    Frame f;
    if (!levels.empty()) {
        // The range comes from the two ends, so the levels must be in ascending order, as RunBatch
        // returns them.
        f.First = levels.front().Level;
        f.Last = levels.back().Level;
    }
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) +
                    "\" height=\"" + Num(kHeight) + "\" viewBox=\"0 0 " + Num(kWidth) + " " +
                    Num(kHeight) + "\">\n";
    s += "<style>text{font-family:sans-serif;fill:#333}.tick{font-size:12px}"
         ".label{font-size:14px}.title{font-size:17px;font-weight:bold}"
         ".grid{stroke:#e3e3e3;stroke-width:1}.axis{stroke:#666;stroke-width:1}"
         ".rate{fill:#8db8e3}.ci{stroke:#1f4e85;stroke-width:1.2}"
         ".mean{stroke:#d98a1c;stroke-width:1.5;stroke-dasharray:6 4}"
         ".failed{stroke:#c0392b;stroke-width:2}"
         // A white halo keeps the mean's label readable over the bars.
         ".halo{stroke:white;stroke-width:4;paint-order:stroke;font-weight:bold}</style>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    s += "<text x=\"" + Num(kLeft) + "\" y=\"30\" class=\"title\">" + Escaped(title) + "</text>\n";
    s += "<text x=\"" + Num(kWidth - kRight) +
         "\" y=\"30\" class=\"tick\" text-anchor=\"end\">whiskers: 95% interval; " +
         "red crosses: levels that failed to load</text>\n";
    s += Axes(f);
    // One bar per level, centred on its place; the interval as a whisker through its top.
    const double slot = (kWidth - kLeft - kRight) / std::max<double>(1, f.Last - f.First + 1);
    // Seven tenths of the slot leaves a gap between bars: 200 levels have slots of 5.5 and bars of
    // 3.85. The floor of 1 keeps bars visible over a very long range.
    const double bar = std::max(1.0, slot * 0.7);
    double played = 0;
    double rates = 0;
    for (const LevelStats& l : levels) {
        const double x = f.X(l.Level);
        if (l.Failed) {
            // The cross is 8 units high and centred 6 above the zero line, so it ends just short
            // of the axis.
            const double y = Frame::Y(0) - 6;
            s += "<path d=\"M" + Num(x - 4) + " " + Num(y - 4) + "L" + Num(x + 4) + " " +
                 Num(y + 4) + "M" + Num(x - 4) + " " + Num(y + 4) + "L" + Num(x + 4) + " " +
                 Num(y - 4) + "\" class=\"failed\"/>\n";
            continue;
        }
        // Without games there is no rate to draw; such a level stays out of the mean too, as a
        // failed one does.
        if (l.Games() == 0) continue;
        const double top = Frame::Y(l.WinRate());
        s += "<rect x=\"" + Num(x - bar / 2) + "\" y=\"" + Num(top) + "\" width=\"" + Num(bar) +
             "\" height=\"" + Num(Frame::Y(0) - top) + "\" class=\"rate\"><title>level " +
             std::to_string(l.Level) + ": " + std::to_string(l.CountWin) + "/" +
             std::to_string(l.Games()) + " won</title></rect>\n";
        const LevelStats::Interval ci = l.WinRateInterval();
        s += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(Frame::Y(ci.Low)) + "\" x2=\"" + Num(x) +
             "\" y2=\"" + Num(Frame::Y(ci.High)) + "\" class=\"ci\"/>\n";
        played += 1;
        rates += l.WinRate();
    }
    if (played > 0) {
        // Each level played weighs the same, however many games it had: a rate of 1 over ten games
        // and of 0 over thirty give a mean of 50 %.
        const double y = Frame::Y(rates / played);
        s += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(kWidth - kRight) +
             "\" y2=\"" + Num(y) + "\" class=\"mean\"/>\n";
        // Adding 0.5 before the cut to int rounds to the nearest percent: 0.456 reads 46%.
        s += "<text x=\"" + Num(kWidth - kRight) + "\" y=\"" + Num(y - 5) +
             "\" class=\"tick halo\" text-anchor=\"end\">mean " +
             std::to_string(static_cast<int>(rates / played * 100 + 0.5)) + "%</text>\n";
    }
    return s + "</svg>\n";
}

}  // namespace hexolo
