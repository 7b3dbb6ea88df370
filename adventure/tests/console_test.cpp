// The history rows, the prompt with its blinking cursor, and the history's five-line cap.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "capture.h"
#include "colors.h"
#include "console.h"
#include "fw/draw.h"
#include "history.h"
#include "program.h"

namespace adventure {
namespace {

using test::Capture;
using test::DrawScene;
using test::DrawTexts;
using test::TextAt;

// A fresh history with the six colours, as start-up leaves it before Restart.
void EmptyHistory() {
    // Resetting drops the previous case's list and colours, so each case gets new colour objects
    // and an empty history.
    ResetGlobals();
    txtlist = std::make_shared<fw::TList<TTxt>>();
    CreateColors();
}

TEST(Colors, HaveTheirComponentsAndStayDistinct) {
    EmptyHistory();
    struct Case {
        const std::shared_ptr<TColor>& colour;
        int r, g, b;
    };
    const std::vector<Case> cases{{black, 0, 0, 0},  {red, 200, 0, 0},       {green, 0, 200, 0},
                                  {blue, 0, 0, 200}, {magenta, 200, 0, 200}, {cyan, 0, 200, 200}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.colour);
        EXPECT_EQ(c.colour->r, c.r);
        EXPECT_EQ(c.colour->g, c.g);
        EXPECT_EQ(c.colour->b, c.b);
    }
    // Create stores components as given, so values outside 0 to 255 survive unchanged.
    const auto unclamped = TColor::Create(-5, 300, 7);
    EXPECT_EQ(unclamped->r, -5);
    EXPECT_EQ(unclamped->g, 300);
}

TEST(History, KeepsTheNewestFiveLinesInOrder) {
    EmptyHistory();
    for (int i = 1; i <= 12; ++i) {
        TTxt::Addtext(fw::StringFromInt(i), i % 2 ? red : blue);
        ASSERT_EQ(txtlist->Count(), std::min(i, 5));
    }
    std::vector<std::string> texts;
    for (const auto& txt : *txtlist)
        texts.push_back(txt->t.Bytes());
    EXPECT_EQ(texts, (std::vector<std::string>{"8", "9", "10", "11", "12"}));
    EXPECT_EQ(txtlist->FirstLink()->Value()->color, blue);

    // Restart clears the list before writing its three lines, so none of the previous five
    // survive.
    Restart();
    texts.clear();
    for (const auto& txt : *txtlist)
        texts.push_back(txt->t.Bytes());
    EXPECT_EQ(texts, (std::vector<std::string>{"Welcome to text-only Ambervolt.",
                                               "You are in a dark outdoor map.",
                                               "If you don't know what to do, try 'help'"}));
    EXPECT_EQ(hp, 100);
}

TEST(ConsoleDraw, ShowsTheCursorForRemaindersAbove500) {
    struct Case {
        int32_t ms;
        bool cursor;
    };
    // The cases sit on both edges of the remainder window 501 to 999 and include negative clocks.
    // A negative clock gives a zero or negative remainder, for example -648 for the int32 minimum.
    // The int32 maximum leaves 647, which shows the cursor.
    const std::vector<Case> cases{
        {0, false},
        {500, false},
        {501, true},
        {999, true},
        {1500, false},
        {1501, true},
        {2000, false},
        {100750, true},
        {-1, false},
        {-501, false},
        {-999, false},
        {std::numeric_limits<int32_t>::min(), false},
        {std::numeric_limits<int32_t>::max(), true},
    };
    // Each clock case runs with an empty line and a typed one, because the cursor is appended
    // after whatever was typed.
    for (const std::string typed : {"", "go"}) {
        const std::string prompt = "> " + typed;
        const Capture bare = DrawTexts({{prompt, 10, 85, test::kBlack}});
        const Capture withCursor = DrawTexts({{prompt + "|", 10, 85, test::kBlack}});
        // If the cursor changed no pixel, every case below would pass whatever the clock, so the
        // two references must differ.
        ASSERT_NE(bare.Differences(withCursor, 0, 0, 500, 200), "");
        for (const Case& c : cases) {
            SCOPED_TRACE("ms " + std::to_string(c.ms) + ", line \"" + typed + "\"");
            EmptyHistory();
            line = fw::String(typed);
            ms = c.ms;
            const Capture drawn = DrawScene([] { TConsole::Draw(); });
            EXPECT_EQ(drawn.Differences(c.cursor ? withCursor : bare, 0, 0, 500, 200), "");
        }
    }
}

TEST(ConsoleDraw, PutsLinesOnRowsFifteenApartInTheirColours) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, const std::shared_ptr<TColor>*>> added;
        std::vector<TextAt> expected;
    };
    using test::kBlack;
    // An empty text draws nothing but still takes its row, so "three" lands at y 40 rather than
    // 25.
    const std::vector<Case> cases{
        {"empty history", {}, {}},
        {"restart",
         {{"Welcome", &black}, {"dark map", &black}, {"try 'help'", &green}},
         {{"Welcome", 10, 10, kBlack},
          {"dark map", 10, 25, kBlack},
          {"try 'help'", 10, 40, test::kGreen}}},
        {"an empty line keeps its row",
         {{"one", &red}, {"", &green}, {"three", &blue}},
         {{"one", 10, 10, test::kRed}, {"three", 10, 40, test::kBlue}}},
        {"a sixth line drops the oldest",
         {{"r", &red}, {"g", &green}, {"b", &blue}, {"m", &magenta}, {"c", &cyan}, {"k", &black}},
         {{"g", 10, 10, test::kGreen},
          {"b", 10, 25, test::kBlue},
          {"m", 10, 40, test::kMagenta},
          {"c", 10, 55, test::kCyan},
          {"k", 10, 70, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyHistory();
        for (const auto& [text, colour] : c.added)
            TTxt::Addtext(fw::String(text), *colour);
        // A clock of 0 leaves remainder 0, so the reference prompt has no cursor.
        ms = 0;
        std::vector<TextAt> expected = c.expected;
        expected.push_back({"> ", 10, 85, kBlack});
        const Capture reference = DrawTexts(expected);
        int r = -1, g = -1, b = -1;
        const Capture drawn = DrawScene([&] {
            // Setting magenta first shows that Draw sets each row's own colour and leaves black
            // current afterwards, which GetColor then reads.
            fw::SetColor(200, 0, 200);
            TConsole::Draw();
            fw::GetColor(r, g, b);
        });
        EXPECT_EQ(drawn.Differences(reference, 0, 0, 500, 200), "");
        EXPECT_EQ(r + g + b, 0) << "colour left at " << r << "," << g << "," << b;
    }
}

TEST(ConsoleDraw, DrawsALongLineWholeOnOneRow) {
    EmptyHistory();
    ms = 0;
    // Eighty characters run past the window's right edge. Draw neither wraps nor cuts the line, so
    // black still reaches columns 490 to 499 on the prompt row.
    std::string typed(80, 'w');
    line = fw::String(typed);
    const Capture drawn = DrawScene([] { TConsole::Draw(); });
    const Capture reference = DrawTexts({{"> " + typed, 10, 85, test::kBlack}});
    EXPECT_EQ(drawn.Differences(reference, 0, 0, 500, 200), "");
    EXPECT_GT(drawn.Count(test::kBlack, 490, 85, 500, 101), 0);
}

}  // namespace
}  // namespace adventure
