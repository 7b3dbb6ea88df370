// Text conversions, splitting, case, slicing and extensions.
#include "fw/string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

using fw::String;

struct Conversion {
    const char* text;
    int32_t integer;
    float real;
};

// Each case runs through both converters. Leading whitespace is skipped, then one optional sign,
// then digits until the first unusable character. "$" (hex) and "%" (binary) prefixes work only
// for integers: "%101" is 4+0+1 = 5 and "-$10" is -16, while their float result is 0. A space
// after the sign ends the number, so "- 5" gives 0. Integer overflow wraps modulo 2^32:
// "2147483648" becomes INT32_MIN and "4294967297" (2^32+1) becomes 1.
TEST(StringConversion, TextToIntegerAndFloat) {
    const Conversion cases[] = {
        {" 42", 42, 42.0f},
        {"-1", -1, -1.0f},
        {"12abc", 12, 12.0f},
        {"1.9", 1, 1.9f},
        {"1e3", 1, 1000.0f},
        {"$1F", 31, 0.0f},
        {"$1f", 31, 0.0f},
        {"%101", 5, 0.0f},
        {"-.5", 0, -0.5f},
        {"0,5", 0, 0.0f},
        {"x3", 0, 0.0f},
        {"", 0, 0.0f},
        {"+", 0, 0.0f},
        {"-", 0, 0.0f},
        {"$", 0, 0.0f},
        {"%2", 0, 0.0f},
        {"-$10", -16, 0.0f},
        {"+%11", 3, 0.0f},
        {"\t\n 7", 7, 7.0f},
        {"- 5", 0, 0.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"2147483648", std::numeric_limits<int32_t>::min(), 2147483648.0f},
        {"4294967297", 1, 4294967297.0f},
        {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648.0f},
        {"$FFFFFFFF", -1, 0.0f},
        {"$100000001", 1, 0.0f},
        {"0.1", 0, 0.1f},
        {"3.5e-2x", 3, 0.035f},
    };
    for (const Conversion& c : cases) {
        // The failure message puts quotes around the input so leading whitespace and empty text
        // can be seen.
        EXPECT_EQ(fw::StringToInt(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(fw::StringToFloat(c.text), c.real) << '"' << c.text << '"';
    }
}

// Float parsing accepts only decimal mantissas with an optional exponent. Hex floats, inf and nan
// read as 0. An exponent with no digits is ignored, so "1e" gives 1 and "2e-x" gives 2.
// Out-of-range values become signed infinity, and values too small become 0.
TEST(StringConversion, FloatReadsDecimalNumbersOnly) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, float> cases[] = {
        {"0x10", 0.0f},
        {"0X1p3", 0.0f},
        {"inf", 0.0f},
        {"-inf", 0.0f},
        {"infinity", 0.0f},
        {"nan", 0.0f},
        {"NAN(1)", 0.0f},
        {"1e3", 1000.0f},
        {"1E+3", 1000.0f},
        {"25e-1", 2.5f},
        {"-.5", -0.5f},
        {"+.25", 0.25f},
        {" 7", 7.0f},
        {"5.", 5.0f},
        {".", 0.0f},
        {"-.", 0.0f},
        {"e5", 0.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"2e-x", 2.0f},
        {"1.5.5", 1.5f},
        {"12abc", 12.0f},
        {"1e39", kInf},
        {"-1e400", -kInf},
        {"0.0000000000000000000000000000000000000000000001", 0.0f},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(fw::StringToFloat(text), value) << '"' << text << '"';
    }
}

// These cases check that the result is rounded once to the nearest float, not clamped to the float
// range.
TEST(StringConversion, FloatIsRoundedToSinglePrecision) {
    // 0.1 as a double is not 0.1f; the result must be the float nearest.
    EXPECT_EQ(fw::StringToFloat("0.1"), 0.1f);
    EXPECT_EQ(fw::StringToFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(fw::StringToFloat("-1e39"), -std::numeric_limits<float>::infinity());
    // Just above the largest float but nearer to it than to the next power of two.
    EXPECT_EQ(fw::StringToFloat("3.4028235e38"), std::numeric_limits<float>::max());
}

// The unit U+0133 has a low byte of 0x33, which is the digit '3'. If it were cut to a byte, the
// text would read 1234. The unit is above a byte, so it must end the number at 12.
TEST(StringConversion, UnitsBeyondAByteEndTheNumber) {
    String text = String("12") + String(std::u16string(1, u'\u0133')) + String("4");
    EXPECT_EQ(fw::StringToInt(text), 12);
    EXPECT_EQ(fw::StringToFloat(text), 12.0f);
}

TEST(StringConversion, DecimalTextOfIntegers) {
    EXPECT_EQ(fw::StringFromInt(0).Bytes(), "0");
    EXPECT_EQ(fw::StringFromInt(-905).Bytes(), "-905");
    // INT32_MIN must print in full, which cannot be done by negating it as an int32_t.
    EXPECT_EQ(fw::StringFromInt(std::numeric_limits<int32_t>::min()).Bytes(), "-2147483648");
    EXPECT_EQ(fw::StringToInt(fw::StringFromInt(123456789)), 123456789);
}

TEST(MessageQuote, ShowsUnprintableBytesAndCutsLongText) {
    const std::pair<String, std::string> cases[] = {
        {String("./Textures/dart.png"), "./Textures/dart.png"},
        {String("\xEF\xBB\xBF./a.png"), "\\xEF\\xBB\\xBF./a.png"},
        {String("a\tb\r\n\x1b[0m"), "a\\x09b\\x0D\\x0A\\x1B[0m"},
        {String(std::string("x\0y", 3)), "x\\x00y"},
        {String(" ~\x7f\x80\xff"), " ~\\x7F\\x80\\xFF"},
        {String(std::u16string(1, u'\u0133')), "\\u0133"},
        {String(std::string(200, 'q')), std::string(200, 'q')},
        {String(std::string(201, 'q')), std::string(200, 'q') + "..."},
        {String(std::string(199, 'q') + "\x01\x02"), std::string(199, 'q') + "\\x01..."},
        {String(), ""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(fw::MessageQuote(text), quoted) << '"' << text.Bytes() << '"';
    }
}

// The separator is matched left to right without overlap, so n matches give n+1 pieces. Empty text
// gives one empty piece. In "aaa" split at "aa", the first match is at 0, which leaves "" and "a".
TEST(StringSplit, KeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"GO NORTH", " ", {"GO", "NORTH"}},
        {"GO  NORTH", " ", {"GO", "", "NORTH"}},
        {" LOOK ", " ", {"", "LOOK", ""}},
        {"", " ", {""}},
        {"ONE", " ", {"ONE"}},
        {"a--b----c", "--", {"a", "b", "", "c"}},
        {"aaa", "aa", {"", "a"}},
    };
    for (const Case& c : cases) {
        std::vector<String> pieces = fw::StringSplit(c.text, c.separator);
        std::vector<std::string> got;
        for (const String& p : pieces)
            got.push_back(p.Bytes());
        EXPECT_EQ(got, c.pieces) << '"' << c.text << "\" at \"" << c.separator << '"';
    }
}

// Only the letters A to Z and a to z change case. '@', '[', '`' and '{' sit just next to the
// letter ranges and must not move. é and É also stay as they are.
TEST(StringCase, OnlyAsciiLettersChange) {
    const String mixed = String("Don't, stop.-Zz@[`{") + String(std::u16string(u"\u00e9\u00c9"));
    EXPECT_EQ(fw::StringToUpper(mixed),
              String("DON'T, STOP.-ZZ@[`{") + String(std::u16string(u"\u00e9\u00c9")));
    EXPECT_EQ(fw::StringToLower(mixed),
              String("don't, stop.-zz@[`{") + String(std::u16string(u"\u00e9\u00c9")));
}

// The bounds form a half-open range [start, end), clamped to 0..length, so (1,2) gives "O". An end
// at or before the start gives an empty string rather than failing.
TEST(StringSlice, ClampsAndGivesEmptyForReversedBounds) {
    const String s("LOOK");
    EXPECT_EQ(fw::StringSlice(s, 0, 3).Bytes(), "LOO");
    EXPECT_EQ(fw::StringSlice(s, 1, 2).Bytes(), "O");
    EXPECT_EQ(fw::StringSlice(s, -5, 99).Bytes(), "LOOK");
    EXPECT_EQ(fw::StringSlice(s, 3, 3).Bytes(), "");
    EXPECT_EQ(fw::StringSlice(s, 3, 1).Bytes(), "");
    EXPECT_EQ(fw::StringSlice(String(), 0, -1).Bytes(), "");
    EXPECT_EQ(fw::StringConcat("LOO", "K"), s);
}

// Strings compare unit by unit by numeric value, and a strict prefix sorts first. 'B' (0x42) sorts
// before 'a' (0x61).
TEST(StringCompare, ByCodeUnitsThenLength) {
    EXPECT_EQ(fw::StringCompare("abc", "abc"), 0);
    EXPECT_LT(fw::StringCompare("ab", "abc"), 0);
    EXPECT_GT(fw::StringCompare("b", "abc"), 0);
    EXPECT_LT(fw::StringCompare("B", "a"), 0);
    // Code units above a byte sort after every byte.
    EXPECT_GT(fw::StringCompare(String(std::u16string(u"\u0100")), "\xff"), 0);
}

// Each byte maps to one code unit of the same value and back, so 256 bytes give Length 256 and
// s[255] is U+00FF.
TEST(StringBytes, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    String s(all);
    EXPECT_EQ(s.Length(), 256);
    EXPECT_EQ(s[255], u'\u00ff');
    EXPECT_EQ(s.Bytes(), all);
}

// Only the last dot counts, and only when no '/' follows it. "dir.d/file" stays whole, and
// ".hidden" strips to empty.
TEST(StripExt, TextBeforeTheLastDotUnlessASlashFollows) {
    const std::pair<const char*, const char*> cases[] = {
        {"ship.txt", "ship"},
        {"a.b.c", "a.b"},
        {".hidden", ""},
        {"noext", "noext"},
        {"dir.d/file", "dir.d/file"},
        {"dir.d/file.png", "dir.d/file"},
        {"trailing.", "trailing"},
        {"", ""},
    };
    for (const auto& [name, stripped] : cases) {
        EXPECT_EQ(fw::StripExt(name).Bytes(), stripped) << name;
    }
}

}  // namespace
