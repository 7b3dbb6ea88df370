// Text of 16-bit code units and its conversions.
#include "fw/string.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fw {

String::String(const char* bytes) : String(std::string_view(bytes ? bytes : "")) {}

// Each byte becomes one unit, through unsigned char so that byte 0xE9 gives 0x00E9 rather than a
// sign-extended 0xFFE9.
String::String(std::string_view bytes) {
    units_.reserve(bytes.size());
    for (char c : bytes)
        units_.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

// Keeps each unit's low byte, undoing the byte constructor for units up to 0xFF; a unit such as
// 0x263A comes out as 0x3A.
std::string String::Bytes() const {
    std::string out;
    out.reserve(units_.size());
    for (char16_t u : units_)
        out.push_back(static_cast<char>(u & 0xFF));
    return out;
}

String StringConcat(const String& a, const String& b) {
    return a + b;
}

// Both ends are clamped into 0..Length first: StringSlice("hello", -3, 2) is "he", and a range
// that ends at or before its start is empty.
String StringSlice(const String& s, int begin, int end) {
    begin = std::clamp(begin, 0, s.Length());
    end = std::clamp(end, 0, s.Length());
    if (end <= begin) return String();
    return String(s.Units().substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

int StringCompare(const String& a, const String& b) {
    auto order = a <=> b;
    if (order < 0) return -1;
    if (order > 0) return 1;
    return 0;
}

// Only ASCII a..z change; a unit such as 0xE9 is left as it is.
String StringToUpper(const String& s) {
    std::u16string units = s.Units();
    for (char16_t& u : units) {
        if (u >= u'a' && u <= u'z') u = static_cast<char16_t>(u - u'a' + u'A');
    }
    return String(std::move(units));
}

String StringToLower(const String& s) {
    std::u16string units = s.Units();
    for (char16_t& u : units) {
        if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u - u'A' + u'a');
    }
    return String(std::move(units));
}

// Adjacent separators, or one at either end, give empty pieces: "a,,b" split on "," is "a", "",
// "b", and "" gives one empty piece; an empty separator returns the whole text as its one piece.
std::vector<String> StringSplit(const String& s, const String& separator) {
    std::vector<String> pieces;
    const std::u16string& text = s.Units();
    const std::u16string& sep = separator.Units();
    if (sep.empty()) {
        pieces.push_back(s);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::u16string::npos) {
            pieces.push_back(StringSlice(s, static_cast<int>(start), s.Length()));
            return pieces;
        }
        pieces.push_back(StringSlice(s, static_cast<int>(start), static_cast<int>(at)));
        start = at + sep.size();
    }
}

String StringFromInt(int32_t n) {
    return String(std::to_string(n));
}

// Only the low 16 bits are kept: 0x1F600 gives the unit 0xF600.
String StringFromChar(int code) {
    return String(std::u16string(1, static_cast<char16_t>(code & 0xFFFF)));
}

namespace {

// A space, or one of tab, line feed, vertical tab, form feed and carriage return (9..13).
bool IsSpace(char16_t u) {
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// 99 is at least every base StringToInt uses, so any other character ends the digits.
int DigitValue(char16_t u) {
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'z') return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z') return u - u'A' + 10;
    return 99;
}

}  // namespace

// Reads white space, a sign, then "$" for hexadecimal or "%" for binary, and digits up to the
// first that does not fit the base: " -$1F" gives -31, "%101" gives 5, "12ab" gives 12, and no
// digits give 0.
int32_t StringToInt(const String& s) {
    const std::u16string& t = s.Units();
    size_t i = 0;
    while (i < t.size() && IsSpace(t[i]))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    unsigned base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < t.size() && t[i] == u'%') {
        base = 2;
        ++i;
    }
    // Unsigned arithmetic wraps at 32 bits without undefined behaviour.
    uint32_t value = 0;
    for (; i < t.size(); ++i) {
        int d = DigitValue(t[i]);
        if (d >= static_cast<int>(base)) break;
        // Values past 32 bits wrap: "4294967297" gives 1.
        value = value * base + static_cast<uint32_t>(d);
    }
    // Negating in unsigned keeps "-2147483648" at 0x80000000, which converts to INT32_MIN.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

namespace {

// The longest decimal number at the start of t after white space: optional sign, digits with
// an optional fraction, then an exponent only when digits follow its letter; "" when there are
// no digits. Hexadecimal, "inf" and "nan" are not numbers here.
std::string DecimalPrefix(const std::u16string& t) {
    // Examples: " -1.5e3x" gives "-1.5e3", ".5" gives ".5", "2e+" gives "2", and "-." gives "".
    size_t i = 0;
    while (i < t.size() && IsSpace(t[i]))
        ++i;
    const size_t start = i;
    auto isDigit = [&](size_t at) { return at < t.size() && t[at] >= u'0' && t[at] <= u'9'; };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    size_t digits = 0;
    for (; isDigit(i); ++i)
        ++digits;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; isDigit(i); ++i)
            ++digits;
    }
    if (digits == 0) return std::string();
    size_t end = i;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        size_t e = i + 1;
        if (e < t.size() && (t[e] == u'+' || t[e] == u'-')) ++e;
        if (isDigit(e)) {
            while (isDigit(e))
                ++e;
            end = e;
        }
    }
    std::string bytes;
    for (size_t k = start; k < end; ++k)
        bytes.push_back(static_cast<char>(t[k]));
    return bytes;
}

}  // namespace

float StringToFloat(const String& s) {
    const std::string text = DecimalPrefix(s.Units());
    // The text is plain decimal by now, so strtod reads it correctly rounded and nothing else.
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
    // Past the float range a plain cast is undefined; round by hand: below the midpoint to the
    // next power of two the result is the largest float, from it on infinity.
    constexpr double kMax = std::numeric_limits<float>::max();
    // The largest float's spacing is 2^104, so this lies half a step above it: anything at or past
    // it rounds to infinity, anything below stays the largest float.
    constexpr double kMidpoint = kMax + 0x1p103;
    if (std::fabs(value) > kMax) {
        float magnitude = std::fabs(value) < kMidpoint ? std::numeric_limits<float>::max()
                                                       : std::numeric_limits<float>::infinity();
        return value < 0 ? -magnitude : magnitude;
    }
    return static_cast<float>(value);
}

std::string MessageQuote(const String& text) {
    constexpr int kLongest = 200;
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    const int shown = std::min(text.Length(), kLongest);
    for (int i = 0; i < shown; ++i) {
        const char16_t u = text[i];
        if (u >= 0x20 && u <= 0x7E) {
            out.push_back(static_cast<char>(u));
        } else if (u <= 0xFF) {
            out += "\\x";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(kHex[(u >> shift) & 0xF]);
        }
    }
    if (text.Length() > kLongest) out += "...";
    return out;
}

// Removes from the last dot on, unless a slash follows that dot: "a.tar.gz" gives "a.tar",
// "dir.v2/file" is unchanged, and ".hidden" gives "".
String StripExt(const String& name) {
    const std::u16string& t = name.Units();
    size_t dot = t.rfind(u'.');
    if (dot == std::u16string::npos) return name;
    if (t.find(u'/', dot) != std::u16string::npos) return name;
    return String(t.substr(0, dot));
}

}  // namespace fw
