/*
 * Turns marked-up text into lines of styled runs in three passes. Tokenize cuts the source into
 * text, breaks and possible tags, MatchTags marks the tags that have a partner, and ParseRichText
 * walks the tokens with a stack of sizes and a stack of colours. A tag that is malformed, unknown
 * or without a partner is shown as typed, so no input is rejected. Tokens only view the source,
 * which must outlive them; the resulting runs hold their own strings.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace hexolo {

namespace {

// The values index the two stacks in MatchTags, so they must stay 0 and 1.
enum class TagKind { Size, Color };

// A piece of the source: plain text, a line break, or a tag that may turn out to be unmatched.
struct Token {
    enum class Type { Text, Break, Open, Close } Kind = Type::Text;
    std::string_view Source;  // the characters as written
    TagKind Tag = TagKind::Size;
    float Size = 0;
    Color Tint;
    // Set by MatchTags; until then a tag counts as plain text.
    bool Matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseSize(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be a number, so "20px" and an empty size fail. Writing !(v > 0)
    // refuses NaN as well as zero and negatives.
    if (ec != std::errc() || end != s.data() + s.size() || !(v > 0)) return std::nullopt;
    return v;
}

// Reads a tag starting at text[0] == '<'; nothing when it is not one we know.
std::optional<Token> ReadTag(std::string_view text) {
    // Takes the first '>', so in "a < b <size=20>" the first '<' yields an unknown body and is
    // refused. Tokenize then moves on one character and still finds the real tag.
    size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    Token t;
    t.Source = text.substr(0, close + 1);
    if (body == "/size" || body == "/color") {
        t.Kind = Token::Type::Close;
        t.Tag = body == "/size" ? TagKind::Size : TagKind::Color;
        return t;
    }
    t.Kind = Token::Type::Open;
    if (body.starts_with("size=")) {
        auto size = ParseSize(body.substr(5));
        if (!size) return std::nullopt;
        t.Tag = TagKind::Size;
        t.Size = *size;
        return t;
    }
    if (body.starts_with("color=")) {
        auto color = ParseHexColor(body.substr(6));
        if (!color) return std::nullopt;
        t.Tag = TagKind::Color;
        t.Tint = *color;
        return t;
    }
    return std::nullopt;
}

Token Plain(Token::Type kind, std::string_view source) {
    Token t;
    t.Kind = kind;
    t.Source = source;
    return t;
}

std::vector<Token> Tokenize(std::string_view text, bool rich) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t end) {
        // Adjacent tags or breaks leave nothing between them, and no empty token is made.
        if (end > textStart)
            tokens.push_back(Plain(Token::Type::Text, text.substr(textStart, end - textStart)));
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            flushText(i);
            tokens.push_back(Plain(Token::Type::Break, text.substr(i, 1)));
            textStart = ++i;
            continue;
        }
        if (rich && text[i] == '<') {
            if (auto tag = ReadTag(text.substr(i))) {
                // Text before the tag is flushed first to keep the tokens in source order.
                flushText(i);
                i += tag->Source.size();
                tokens.push_back(*tag);
                textStart = i;
                continue;
            }
        }
        ++i;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the latest open tag of its kind; the rest stay plain text.
void MatchTags(std::vector<Token>& tokens) {
    // One stack for each kind lets sizes and colours overlap: a size may close inside a colour
    // that was opened within it.
    std::vector<size_t> open[2];
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        auto& stack = open[static_cast<int>(t.Tag)];
        if (t.Kind == Token::Type::Open) {
            stack.push_back(i);
        } else if (t.Kind == Token::Type::Close && !stack.empty()) {
            // In "<size=10>a<size=20>b</size>" the close pairs with 20, and "<size=10>" is left to
            // be printed.
            tokens[stack.back()].Matched = true;
            t.Matched = true;
            stack.pop_back();
        }
    }
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    // A '#' followed by three or four pairs of digits; the fourth pair is the alpha, which is
    // otherwise 255.
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "#FF8000" the pairs give 255, 128 and 0, and the loop ends after the third.
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                    bool rich) {
    std::vector<Token> tokens = Tokenize(text, rich);
    MatchTags(tokens);

    // There is at least one line, even for empty text, and "a\n" gives two, the second empty.
    std::vector<TextLine> lines(1);
    // The base style at the bottom is never popped, because only matched closes pop and each has
    // an earlier matched open that pushed. So back() is valid throughout.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    auto append = [&](std::string_view s) {
        TextLine& line = lines.back();
        // Joins pieces of equal style into one run, so a tag printed as text merges with the words
        // around it.
        if (!line.empty() && line.back().Size == sizes.back() && line.back().Tint == colors.back())
            line.back().Text += s;
        else
            line.push_back({std::string(s), sizes.back(), colors.back()});
    };
    for (const Token& t : tokens) {
        switch (t.Kind) {
            case Token::Type::Text:
                append(t.Source);
                break;
            case Token::Type::Break:
                // The style stacks are left alone, so a tag may span several lines.
                lines.emplace_back();
                break;
            case Token::Type::Open:
            case Token::Type::Close:
                if (!t.Matched) {
                    append(t.Source);
                } else if (t.Kind == Token::Type::Open) {
                    if (t.Tag == TagKind::Size)
                        sizes.push_back(t.Size);
                    else
                        colors.push_back(t.Tint);
                } else if (t.Tag == TagKind::Size) {
                    sizes.pop_back();
                } else {
                    colors.pop_back();
                }
                break;
        }
    }
    return lines;
}

}  // namespace hexolo
