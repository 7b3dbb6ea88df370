/*
 * Turns a string into one Shape built from stroke segments of a built-in stroke alphabet, then
 * draws it with an optional shadow, a glow and either a plain or a lit fill. Each glyph is a set
 * of polylines on a grid 6 units tall, parsed from text when drawn and scaled to the style's
 * height. TextWidth and TextShape advance along the string by the same rule, glyph width plus
 * stroke, spacing between characters and a fixed gap for unknown characters, so centring with
 * TextWidth matches the laid-out shape. Lower-case letters are drawn as capitals.
 */
#include "lettering.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace content {

namespace {

// A glyph: its width in grid units and its strokes as polylines ("x,y x,y | x,y ...").
struct Glyph {
    float width;
    // Points are "x,y" separated by spaces and "|" starts a new polyline; a repeated point such as
    // "0,6 0,6" gives a zero-length segment, which draws a dot.
    const char* strokes;
};

// Built once, on first use; looked up by upper-case character.
const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = {
        {'A', {4, "0,6 0,2 1.4,0 2.6,0 4,2 4,6 | 0,3.6 4,3.6"}},
        {'B', {4, "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3"}},
        {'C', {4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"}},
        {'D', {4, "0,0 3,0 4,1 4,5 3,6 0,6 0,0"}},
        {'E', {3.6f, "3.6,0 0,0 0,6 3.6,6 | 0,3 2.8,3"}},
        {'F', {3.6f, "3.6,0 0,0 0,6 | 0,3 2.8,3"}},
        {'G', {4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2"}},
        {'H', {4, "0,0 0,6 | 4,0 4,6 | 0,3 4,3"}},
        {'I', {0, "0,0 0,6"}},
        {'J', {3.6f, "3.6,0 3.6,5 2.6,6 1,6 0,5"}},
        {'K', {4, "0,0 0,6 | 4,0 1,3 0,3 | 1,3 4,6"}},
        {'L', {3.6f, "0,0 0,6 3.6,6"}},
        {'M', {4.6f, "0,6 0,0 2.3,3.2 4.6,0 4.6,6"}},
        {'N', {4, "0,6 0,0 4,6 4,0"}},
        {'O', {4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"}},
        {'P', {4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3"}},
        {'Q', {4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0 | 2.6,4.6 4,6"}},
        {'R', {4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3 | 2,3 4,6"}},
        {'S', {4, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"}},
        {'T', {4, "0,0 4,0 | 2,0 2,6"}},
        {'U', {4, "0,0 0,5 1,6 3,6 4,5 4,0"}},
        {'V', {4, "0,0 2,6 4,0"}},
        {'W', {5, "0,0 1.2,6 2.5,2.6 3.8,6 5,0"}},
        {'X', {4, "0,0 4,6 | 4,0 0,6"}},
        {'Y', {4, "0,0 2,3 4,0 | 2,3 2,6"}},
        {'Z', {4, "0,0 4,0 0,6 4,6"}},
        {'0', {4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0 | 2.8,1.8 1.2,4.2"}},
        {'1', {2.4f, "0,1.2 1.4,0 1.4,6 | 0,6 2.4,6"}},
        {'2', {4, "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6"}},
        {'3', {4, "0,1 1,0 3,0 4,1 4,2 3,3 1.4,3 | 3,3 4,4 4,5 3,6 1,6 0,5"}},
        {'4', {4, "3,6 3,0 0,4.2 4,4.2"}},
        {'5', {4, "4,0 0.2,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5"}},
        {'6', {4, "3.8,0.6 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"}},
        {'7', {4, "0,0 4,0 1.6,6"}},
        {'8', {4, "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"}},
        {'9', {4, "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6 0.2,5.4"}},
        {'.', {0, "0,6 0,6"}},
        {',', {0.6f, "0.6,5.8 0,7"}},
        {':', {0, "0,2 0,2 | 0,5.6 0,5.6"}},
        {'-', {2.6f, "0,3.2 2.6,3.2"}},
        {'+', {3, "0,3.2 3,3.2 | 1.5,1.7 1.5,4.7"}},
        {'=', {3, "0,2.2 3,2.2 | 0,4.2 3,4.2"}},
        {'\'', {0, "0,0 0,1.6"}},
        {'!', {0, "0,0 0,4.2 | 0,6 0,6"}},
        {'?', {4, "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.2 | 2,6 2,6"}},
        {'/', {3, "0,6 3,0"}},
        {'(', {1.2f, "1.2,0 0,1.2 0,4.8 1.2,6"}},
        {')', {1.2f, "0,0 1.2,1.2 1.2,4.8 0,6"}},
        {'>', {3, "0,1 3,3.2 0,5.4"}},
        {'<', {3, "3,1 0,3.2 3,5.4"}},
    };
    return glyphs;
}

constexpr float kSpaceWidth = 2.6f;

// Parses a glyph's strokes into polylines of grid points.
std::vector<std::vector<Vec2>> Strokes(const char* text) {
    // Starts with one empty polyline so points before any "|" have somewhere to go.
    std::vector<std::vector<Vec2>> lines(1);
    const char* p = text;
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (*p == '|') {
            lines.emplace_back();
            ++p;
            continue;
        }
        char* end = nullptr;
        const float x = std::strtof(p, &end);
        // After x, strtof stops at the comma and end + 1 steps over it; after y, end lands on a
        // space, a "|" or the terminator, which the loop then handles.
        p = end + 1;  // the comma
        const float y = std::strtof(p, &end);
        p = end;
        lines.back().push_back({x, y});
    }
    return lines;
}

char Upper(char c) {
    // Casting to unsigned char first keeps negative char values away from toupper, where they are
    // undefined.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

// Example, before spacing: "12" at height 22 and weight 0.2 has unit 3.67 and stroke 4.4; '1' adds
// 2.4 * 3.67 + 4.4 = 13.2 and '2' adds 4 * 3.67 + 4.4 = 19.1, about 32.3 in all.
float TextWidth(const std::string& text, const TextStyle& style) {
    const float unit = style.height / 6;
    const float stroke = style.height * style.weight;
    float width = 0;
    bool first = true;
    for (char raw : text) {
        const char c = Upper(raw);
        // Spacing goes only between characters, never before the first.
        if (!first) width += style.spacing * style.height;
        first = false;
        const auto it = Glyphs().find(c);
        if (it == Glyphs().end()) {
            width += kSpaceWidth * unit;
            continue;
        }
        width += it->second.width * unit + stroke;
    }
    return width;
}

Shape TextShape(const std::string& text, Vec2 topLeft, const TextStyle& style) {
    const float unit = style.height / 6;
    const float stroke = style.height * style.weight;
    const float half = stroke / 2;
    std::vector<Shape> segments;
    float x = topLeft.x;
    bool first = true;
    for (char raw : text) {
        const char c = Upper(raw);
        if (!first) x += style.spacing * style.height;
        first = false;
        const auto it = Glyphs().find(c);
        if (it == Glyphs().end()) {
            // Only the blank is meant to be empty; anything else is a gap in the alphabet.
            if (c != ' ')
                std::fprintf(stderr, "shooter_content: no letter '%c' in \"%s\"\n", raw,
                             text.c_str());
            x += kSpaceWidth * unit;
            continue;
        }
        // Strokes sit inside the glyph box: the stroke's half width on every side.
        const Vec2 origin{x + half, topLeft.y + half};
        // The 6-unit grid plus half a stroke on each side spans exactly the height: at 22 with
        // stroke 4.4, scale is 2.93 and y = 6 sits at 2.2 + 17.6 = 19.8, its stroke reaching 22;
        // the advance uses unit, so glyphs are spaced a little wider than drawn.
        const float scale = (style.height - stroke) / 6;
        for (const auto& line : Strokes(it->second.strokes)) {
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                const Vec2 a = origin + Vec2{line[i].x * scale, line[i].y * scale};
                const Vec2 b = origin + Vec2{line[i + 1].x * scale, line[i + 1].y * scale};
                segments.push_back(Segment(a, b, half));
            }
        }
        x += it->second.width * unit + stroke;
    }
    // An empty or all-blank string gives a shape reporting every point as 1e30 away, with a zero
    // box.
    if (segments.empty()) return {[](Vec2) { return 1e30f; }, {0, 0, 0, 0}};
    // The whole text's box is the union of every segment's box.
    Box box = segments.front().bounds;
    for (const Shape& s : segments)
        box = Join(box, s.bounds);
    // Only the segments whose boxes come near a point matter for its distance.
    return {[segs = std::move(segments)](Vec2 p) {
                float best = 1e30f;
                for (const Shape& s : segs) {
                    const Box b = s.bounds;
                    const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
                    const float dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
                    // A segment whose box the point lies outside is farther than its box.
                    const float away = std::max(dx, dy);
                    // A segment is skipped once its box lies at least best away; max(dx, dy) never
                    // exceeds the distance to the box, which never exceeds the distance to a
                    // segment inside it, so skipping never loses a nearer one.
                    if (away > 0 && away >= best) continue;
                    best = std::min(best, s.distance(p));
                }
                return best;
            },
            box};
}

void DrawText(Canvas& canvas, const std::string& text, Vec2 topLeft, const TextStyle& style) {
    const Shape shape = TextShape(text, topLeft, style);
    // The shadow is a second copy shifted by shadowOffset, passed through Offset by 3% of the
    // height and filled first so the glow and letters go over it.
    if (style.shadowOffset.x != 0 || style.shadowOffset.y != 0) {
        const Shape shadow = TextShape(text, topLeft + style.shadowOffset, style);
        Fill(canvas, Offset(shadow, style.height * 0.03f), Solid(style.shadow));
    }
    if (style.glowRadius > 0)
        Glow(canvas, shape, style.glow, style.glowRadius, style.glowPeak, true);
    if (style.lit) {
        // A lit fill ignores paint; its bevel is 45% of the stroke width.
        FillLit(canvas, shape, {style.litBase, style.height * style.weight * 0.45f, 0.6f, 0});
    } else {
        Fill(canvas, shape, style.paint);
    }
}

void DrawTextCentred(Canvas& canvas, const std::string& text, Vec2 centre, const TextStyle& style) {
    const float w = TextWidth(text, style);
    // Every glyph box is exactly height tall (only the comma reaches below), so centring
    // vertically needs no measurement.
    DrawText(canvas, text, {centre.x - w / 2, centre.y - style.height / 2}, style);
}

}  // namespace content
