// The full-screen pictures: title, info, game over and the low-health warning. Each is mostly
// clear, so the moving stars, the ship and the HUD show through where the game draws them.
#include <cmath>
#include <string>

#include "digits.h"
#include "lettering.h"
#include "palette.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
// Where the title screen draws the first digit of the best score (its centre).
constexpr float kBestX = 207;
constexpr float kBestY = 575;

TextStyle Heading(float height) {
    TextStyle s;
    s.height = height;
    s.weight = 0.17f;
    s.spacing = 0.22f;
    s.lit = true;
    s.litBase = Rgb(200, 225, 255);
    s.glow = palette::kHalo;
    s.glowRadius = height * 0.22f;
    s.glowPeak = 0.5f;
    s.shadow = {0, 0, 0, 0.65f};
    s.shadowOffset = {height * 0.04f, height * 0.06f};
    return s;
}

TextStyle Body(float height, Color ink = palette::kInk) {
    TextStyle s;
    s.height = height;
    s.weight = 0.15f;
    s.spacing = 0.28f;
    s.paint = Solid(ink);
    s.glow = palette::kHalo;
    s.glowRadius = height * 0.3f;
    s.glowPeak = 0.25f;
    s.shadow = {0, 0, 0, 0.7f};
    s.shadowOffset = {1, 1.5f};
    return s;
}

// A dark glass panel with a glowing rim.
void Panel(Canvas& c, Box box, Color rim, float opacity) {
    const Shape panel = RoundRect(box, 14);
    Glow(c, panel, rim, 14, 0.25f, true);
    Fill(c, panel,
         Linear({0, box.y0}, {0, box.y1},
                {{0, Fade(palette::kPanel, opacity)}, {1, Fade(Rgb(4, 8, 20), opacity)}}));
    Stroke(c, Offset(panel, -1.5f), 2, Solid(Fade(rim, 0.7f)));
}

// A thin rule that fades out toward both ends.
void Rule(Canvas& c, float x0, float x1, float y, Color color) {
    Fill(c, Segment({x0, y}, {x1, y}, 0.8f),
         Linear({x0, y}, {x1, y}, {{0, Fade(color, 0)}, {0.5f, color}, {1, Fade(color, 0)}}));
}

Canvas Title() {
    Canvas c(kScreenW, kScreenH);
    // A veil behind the name, clear well before the ship at (600, 360).
    Fill(c, RoundRect({0, 0, kScreenW, 290}, 0),
         Linear({0, 0}, {0, 290}, {{0, Rgb(2, 4, 14, 0.55f)}, {1, Rgb(2, 4, 14, 0)}}));
    TextStyle name = Heading(88);
    name.spacing = 0.16f;
    DrawTextCentred(c, "STARWAKE", {400, 140}, name);
    TextStyle tag = Body(14, Rgb(170, 210, 255));
    tag.spacing = 0.45f;
    DrawTextCentred(c, "HOLD THE LINE AGAINST THE FALLING FLEET", {400, 222}, tag);
    Rule(c, 120, 680, 200, Fade(palette::kTrim, 0.8f));
    Rule(c, 120, 680, 244, Fade(palette::kTrim, 0.8f));

    TextStyle start = Heading(28);
    start.litBase = Rgb(255, 235, 190);
    start.glow = palette::kAmber;
    DrawTextCentred(c, "CLICK TO START", {400, 470}, start);
    DrawTextCentred(c, "ESC TO QUIT", {400, 512}, Body(15));

    // The best score's label ends well left of its first digit.
    const TextStyle label = Body(16, Rgb(170, 210, 255));
    const float firstDigitLeft = kBestX - DigitWidth(0) / 2.0f;
    const float w = TextWidth("BEST", label);
    DrawText(c, "BEST", {firstDigitLeft - 22 - w, kBestY - label.height / 2}, label);
    Rule(c, 20, firstDigitLeft - 28 - w, kBestY, Fade(palette::kTrim, 0.6f));
    return c;
}

Canvas Info() {
    Canvas c(kScreenW, kScreenH);
    // The panel stays clear of the bars (top-left), the score (top-right) and the ship at
    // (400, 500).
    Panel(c, {70, 58, 730, 446}, palette::kHalo, 0.78f);
    DrawTextCentred(c, "HOW TO PLAY", {400, 96}, Heading(30));
    Rule(c, 150, 650, 124, Fade(palette::kTrim, 0.7f));

    const float keyX = 104;
    const float textX = 226;
    const TextStyle key = Body(14, palette::kTrim);
    const TextStyle text = Body(14);
    struct Line {
        const char* key;
        const char* text;
    };
    const Line lines[] = {
        {"MOVE", "THE SHIP FOLLOWS THE MOUSE"},
        {"FIRE", "CLICK, LEFT OR RIGHT BUTTON"},
        {"POWER", "KILLS RAISE IT, TIME DRAINS IT"},
        {"", "MORE POWER FIRES MORE SHOTS"},
        {"HEAL", "GREEN CROSSES MEND THE SHIP"},
        {"", "AND GIVE 1000 POINTS"},
        {"ESC", "RETURNS TO THE TITLE"},
    };
    float y = 146;
    for (const Line& line : lines) {
        DrawText(c, line.key, {keyX, y}, key);
        DrawText(c, line.text, {textX, y}, text);
        y += 34;
    }
    // A sample cross beside the healing lines.
    const Vec2 cross{678, 146 + 4 * 34 + 24};
    Glow(c, Circle(cross, 12), palette::kHeal, 10, 0.35f, true);
    const Shape sample =
        Union(RoundRect({cross.x - 12, cross.y - 5, cross.x + 12, cross.y + 5}, 2),
              RoundRect({cross.x - 5, cross.y - 12, cross.x + 5, cross.y + 12}, 2));
    Fill(c, Offset(sample, 1.5f), Solid(Rgb(235, 255, 240)));
    FillLit(c, sample, {palette::kHeal, 3, 0.9f, 0});

    TextStyle play = Heading(26);
    play.litBase = Rgb(255, 235, 190);
    play.glow = palette::kAmber;
    DrawTextCentred(c, "CLICK TO PLAY", {400, 412}, play);

    // Labels beside the HUD, which the game draws under this picture.
    const TextStyle hud = Body(11, Rgb(170, 210, 255));
    DrawText(c, "< HEALTH", {210, 2.5f}, hud);
    DrawText(c, "< POWER", {210, 22.5f}, hud);
    const float scoreLeft = kScreenW - DigitWidth(0) * 1.5f;
    DrawText(c, "SCORE >", {scoreLeft - 12 - TextWidth("SCORE >", hud), 20 - 5.5f}, hud);
    return c;
}

Canvas GameOver() {
    Canvas c(560, 200);
    Panel(c, {20, 20, 540, 180}, palette::kAlarm, 0.72f);
    TextStyle big = Heading(58);
    big.litBase = Rgb(255, 110, 90);
    big.glow = palette::kAlarm;
    DrawTextCentred(c, "GAME OVER", {280, 88}, big);
    DrawTextCentred(c, "ESC FOR THE TITLE", {280, 150}, Body(15));
    return c;
}

Canvas Warning() {
    Canvas c(kScreenW, kScreenH);
    // A red frame that darkens toward the edges; it is drawn flashing over the play.
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float edge = std::min(std::min(fx, kScreenW - fx), std::min(fy, kScreenH - fy));
            float a = 0.5f * std::pow(1 - Smoothstep(0, 110, edge), 2.0f);
            // Lighter over the bars in the top-left corner, so they stay readable.
            if (fx < 215 && fy < 42) a *= 0.35f;
            if (a > 0.002f) c.Over(x, y, palette::kAlarm, a);
        }
    }
    TextStyle big = Heading(30);
    big.litBase = Rgb(255, 120, 100);
    big.glow = palette::kAlarm;
    big.spacing = 0.35f;
    DrawTextCentred(c, "LOW HEALTH", {400, 76}, big);
    // Warning signs at both ends of the text.
    const float half = TextWidth("LOW HEALTH", big) / 2;
    for (float x : {400 - half - 50, 400 + half + 50}) {
        const Shape sign = Polygon({{x, 60}, {x + 17, 90}, {x - 17, 90}});
        Glow(c, sign, palette::kAlarm, 8, 0.35f, true);
        Stroke(c, sign, 3, Solid(Rgb(255, 120, 100)));
        Fill(c, Segment({x, 69}, {x, 79}, 1.6f), Solid(Rgb(255, 200, 190)));
        Fill(c, Circle({x, 85}, 1.8f), Solid(Rgb(255, 200, 190)));
    }
    return c;
}

}  // namespace

bool WriteScreens(const std::string& dir) {
    return WriteCanvas(Title(), dir + "/" + pictures::kTitle) &&
           WriteCanvas(Info(), dir + "/" + pictures::kInfo) &&
           WriteCanvas(GameOver(), dir + "/" + pictures::kGameOver) &&
           WriteCanvas(Warning(), dir + "/" + pictures::kWarning);
}

}  // namespace content
