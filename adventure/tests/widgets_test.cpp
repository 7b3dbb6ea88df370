// Buttons, keys, centred labels and frames, drawn headless from set pointer and press samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "fw/text.h"
#include "program.h"
#include "widgets.h"

namespace adventure {
namespace {

using test::Capture;
using test::DrawScene;
using test::kBlack;
using test::kGrey;

// The key "Q": centre (28, 128), 24 x 24.
constexpr int kQx = 28;
constexpr int kQy = 128;
// With this size the outline runs from 28 - 12 = 16 to 28 + 12 = 40 on x and from 116 to 140 on y.
constexpr int kKey = 24;

// Starts each case from reset globals, so nothing typed before carries over, then sets the pointer
// position and the left and right press counts the widgets read.
void Samples(int x, int y, int left, int right) {
    ResetGlobals();
    mx = x;
    my = y;
    mh1 = left;
    mh2 = right;
}

TEST(KeyButton, TypesOnlyForAPointerStrictlyInsideTheOutline) {
    struct Point {
        int x;
        int y;
        bool inside;
    };
    // Strictly inside means 17 to 39 on each axis: the outline pixels at 16 and 40 and everything
    // beyond type nothing.
    const std::vector<Point> points{
        {17, 117, true},  {39, 139, true},  {39, 117, true},  {17, 139, true},
        {28, 128, true},  {16, 128, false}, {40, 128, false}, {28, 116, false},
        {28, 140, false}, {16, 116, false}, {0, 0, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE("pointer at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
        Samples(p.x, p.y, 1, 0);
        EXPECT_EQ(MouseInRect(kQx - kKey / 2, kQy - kKey / 2, kKey, kKey), p.inside ? 1 : 0);
        DrawScene([] { KeyButton("Q", kQx, kQy, kKey, kKey); });
        EXPECT_EQ(line.Bytes(), p.inside ? "q" : "");
    }
}

TEST(KeyButton, TypesForExactlyOnePressOfEachButton) {
    struct Case {
        std::string label;
        int left;
        int right;
        std::string typed;
    };
    // A button types only for exactly one press: left gives the lower case letter, right the
    // capital, both give lower then capital, and any other count types nothing for that button, so
    // (2, 1) types only "Q". Punctuation types the same character for either button.
    const std::vector<Case> cases{
        {"Q", 0, 0, ""},  {"Q", 1, 0, "q"},  {"Q", 0, 1, "Q"}, {"Q", 1, 1, "qQ"}, {"Q", 2, 0, ""},
        {"Q", 0, 2, ""},  {"Q", 2, 1, "Q"},  {"Q", 1, 2, "q"}, {"Q", 3, 3, ""},   {"-", 1, 0, "-"},
        {"-", 0, 1, "-"}, {"'", 1, 1, "''"}, {",", 1, 0, ","}, {".", 0, 1, "."},  {"M", 1, 1, "mM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + c.label + ", " + std::to_string(c.left) + " left and " +
                     std::to_string(c.right) + " right presses");
        Samples(kQx, kQy, c.left, c.right);
        line = "ab";
        int result = -1;
        DrawScene([&] { result = KeyButton(fw::String(c.label), kQx, kQy, kKey, kKey); });
        EXPECT_EQ(line.Bytes(), "ab" + c.typed);
        // KeyButton returns 0 even when it types; its effect is only on line, which starts as "ab"
        // to show that it appends.
        EXPECT_EQ(result, 0);
    }
}

// Unlike KeyButton, Button returns 1 for any nonzero count of either button, such as 5 left and 3
// right, and 0 with no presses or with the pointer on or outside the outline.
TEST(Button, ActsOnAnyNumberOfPressesWithThePointerInside) {
    struct Case {
        int x;
        int y;
        int left;
        int right;
        int result;
    };
    // "Return": centre (455, 180), 80 x 28, accepting x 416..494 and y 167..193.
    const std::vector<Case> cases{
        {455, 180, 1, 0, 1}, {455, 180, 0, 1, 1}, {455, 180, 1, 1, 1}, {455, 180, 2, 0, 1},
        {455, 180, 5, 3, 1}, {416, 167, 1, 0, 1}, {494, 193, 0, 1, 1}, {455, 180, 0, 0, 0},
        {415, 180, 1, 0, 0}, {495, 180, 1, 0, 0}, {455, 166, 1, 1, 0}, {455, 194, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pointer (" + std::to_string(c.x) + "," + std::to_string(c.y) + "), " +
                     std::to_string(c.left) + " left, " + std::to_string(c.right) + " right");
        Samples(c.x, c.y, c.left, c.right);
        int result = -1;
        DrawScene([&] { result = Button("Return", 455, 180, 80, 28); });
        EXPECT_EQ(result, c.result);
    }
}

// Black pixels of the row y from x0 to x1, both included, all black.
void ExpectBlackRow(const Capture& f, int y, int x0, int x1) {
    // Count takes half-open ranges, so x1 + 1 includes the last pixel and a full row counts x1 -
    // x0 + 1.
    EXPECT_EQ(f.Count(kBlack, x0, y, x1 + 1, y + 1), x1 - x0 + 1) << "row " << y;
}
void ExpectBlackColumn(const Capture& f, int x, int y0, int y1) {
    EXPECT_EQ(f.Count(kBlack, x, y0, x + 1, y1 + 1), y1 - y0 + 1) << "column " << x;
}
void ExpectFrame(const Capture& f, int left, int top, int right, int bottom) {
    ExpectBlackRow(f, top, left, right);
    ExpectBlackRow(f, bottom, left, right);
    ExpectBlackColumn(f, left, top, bottom);
    ExpectBlackColumn(f, right, top, bottom);
}

TEST(KeyButton, DrawsItsOutlineHoverFramesAndLabelOnTheirPixels) {
    // The label alone, where it must stand: its cell's top-left corner at (24, 120).
    const Capture label = DrawScene([] { fw::DrawText("Q", 24, 120); });
    // These two checks pin every black pixel of the label inside its 8 x 16 cell, so later
    // comparisons over a region can stand in for the whole picture.
    ASSERT_GT(label.Count(kBlack, 24, 120, 32, 136), 0);
    ASSERT_EQ(label.Count(kBlack, 0, 0, 500, 200), label.Count(kBlack, 24, 120, 32, 136));

    Samples(0, 0, 0, 0);
    const Capture idle = DrawScene([] { KeyButton("Q", kQx, kQy, kKey, kKey); });
    ExpectFrame(idle, 16, 116, 40, 140);
    // Nothing outside the outline, and inside it only the label.
    EXPECT_EQ(idle.Count(kBlack, 0, 0, 500, 200) - idle.Count(kBlack, 16, 116, 41, 141), 0);
    EXPECT_EQ(idle.Differences(label, 17, 117, 40, 140), "");

    Samples(kQx, kQy, 0, 0);
    const Capture hovered = DrawScene([] { KeyButton("Q", kQx, kQy, kKey, kKey); });
    ExpectFrame(hovered, 16, 116, 40, 140);
    ExpectFrame(hovered, 17, 117, 39, 139);
    // Hovering adds a frame one pixel inside the outline and another four pixels inside, at 20..36
    // and 120..136.
    ExpectFrame(hovered, 20, 120, 36, 136);
    // Between the frames the background shows.
    EXPECT_EQ(hovered.Count(kGrey, 18, 121, 20, 136), 2 * 15);
    EXPECT_EQ(hovered.Count(kGrey, 37, 121, 39, 136), 2 * 15);
    EXPECT_EQ(hovered.Count(kBlack, 0, 0, 500, 200) - hovered.Count(kBlack, 16, 116, 41, 141), 0);
    // The label is there inside the inner frame.
    EXPECT_EQ(hovered.Differences(label, 21, 121, 36, 136), "");

    // The frame of a click still shows the outline and the label of a key.
    Samples(kQx, kQy, 1, 0);
    const Capture clicked = DrawScene([] { KeyButton("Q", kQx, kQy, kKey, kKey); });
    EXPECT_EQ(clicked.Differences(hovered, 0, 0, 500, 200), "");
}

TEST(Button, ShowsOnlyItsHoverFramesInTheFrameOfTheClick) {
    // "Return" at (455, 180), 80 x 28: outline x 415..495, y 166..194.
    Samples(455, 180, 1, 0);
    const Capture clicked = DrawScene([] { Button("Return", 455, 180, 80, 28); });
    // Unlike a key, a clicked Button draws just the two hover frames; the outline at 415..495 and
    // the label are left out until a frame without a press.
    ExpectFrame(clicked, 416, 167, 494, 193);
    ExpectFrame(clicked, 419, 170, 491, 190);
    EXPECT_EQ(clicked.Count(kBlack, 415, 166, 496, 167), 0) << "outline drawn";
    EXPECT_EQ(clicked.Count(kBlack, 420, 171, 491, 190), 0) << "label drawn";

    Samples(455, 180, 0, 0);
    const Capture after = DrawScene([] { Button("Return", 455, 180, 80, 28); });
    ExpectFrame(after, 415, 166, 495, 194);
    ExpectFrame(after, 416, 167, 494, 193);
    ExpectFrame(after, 419, 170, 491, 190);
    // Labels are centred on 8 x 16 cells: six characters give 455 - 24 = 431 and 180 - 8 = 172.
    const Capture label = DrawScene([] { fw::DrawText("Return", 431, 172); });
    EXPECT_EQ(after.Differences(label, 420, 171, 491, 190), "");

    Samples(300, 60, 1, 1);
    const Capture away = DrawScene([] { Button("Return", 455, 180, 80, 28); });
    ExpectFrame(away, 415, 166, 495, 194);
    EXPECT_EQ(away.Count(kBlack, 416, 167, 495, 168), 0) << "hover frame without the pointer";
}

TEST(DrawCentered, PutsTheFirstCellHalfTheTextAboveAndLeftOfTheCentre) {
    struct Case {
        std::string text;
        float x;
        float y;
        int left;
        int top;
    };
    // The expected corners subtract half of 8 pixels per character and half of 16 rows:
    // "Backspace" has 9 characters, so 455 - 36 = 419 and 150 - 8 = 142. For 10.5, 5.5 that gives
    // -25.5 and -2.5, truncated toward zero to -25 and -2.
    const std::vector<Case> cases{
        {"Q", 28, 128, 24, 120},
        {"Backspace", 455, 150, 419, 142},
        {"You are Dead... again", 250, 150, 166, 142},
        {"_____", 370, 180, 350, 172},
        {"Quit", 50, 180, 34, 172},
        // Only the final positions are truncated, toward zero also left of and above the window.
        {"Quit", 50.5f, 180.5f, 34, 172},
        {"Backspace", 10.5f, 5.5f, -25, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Capture centred = DrawScene([&] { DrawCentered(c.text, c.x, c.y); });
        const Capture placed = DrawScene([&] { fw::DrawText(c.text, c.left, c.top); });
        // The placed text must show something, so an empty picture on both sides cannot pass the
        // comparison below.
        EXPECT_GT(placed.Count(kBlack, 0, 0, 500, 200), 0);
        EXPECT_EQ(centred.Differences(placed, 0, 0, 500, 200), "");
    }
}

TEST(DrawFrame, CoversBothEndPixelsOfEveryEdge) {
    const Capture f = DrawScene([] { DrawFrame(100, 50, 10, 6); });
    // Centre (100, 50), w 10 and h 6 give x 95..105 and y 47..53: rows of 11 pixels and columns of
    // 5 more between the corners, 32 in all.
    ExpectFrame(f, 95, 47, 105, 53);
    // An outline of w + 1 by h + 1 pixels and nothing else.
    EXPECT_EQ(f.Count(kBlack, 0, 0, 500, 200), 2 * 11 + 2 * 5);
}

}  // namespace
}  // namespace adventure
