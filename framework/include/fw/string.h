// Immutable text of 16-bit code units and the conversions the games use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Text of 16-bit code units. Built from bytes, each byte becoming one code unit.
class String {
public:
    String() = default;
    String(const char* bytes);          // each byte one code unit
    String(std::string_view bytes);     // each byte one code unit
    String(const std::string& bytes) : String(std::string_view(bytes)) {}
    explicit String(std::u16string units) : units_(std::move(units)) {}

    // Number of code units.
    int Length() const { return static_cast<int>(units_.size()); }
    bool Empty() const { return units_.empty(); }
    char16_t operator[](int i) const { return units_[static_cast<size_t>(i)]; }
    const std::u16string& Units() const { return units_; }
    // The code units as bytes (each unit's low 8 bits): the inverse of the byte constructor.
    std::string Bytes() const;

    friend String operator+(const String& a, const String& b) { return String(a.units_ + b.units_); }
    String& operator+=(const String& b) {
        units_ += b.units_;
        return *this;
    }
    // Ordered by code units, then by length.
    friend auto operator<=>(const String& a, const String& b) = default;
    friend bool operator==(const String& a, const String& b) = default;

private:
    std::u16string units_;
};

// a followed by b.
String StringConcat(const String& a, const String& b);
// Code units from begin up to, not including, end; clamped; empty when end <= begin.
String StringSlice(const String& s, int begin, int end);
// 0 when equal; negative or positive by code-unit order, then length.
int StringCompare(const String& a, const String& b);
// a-z to A-Z; nothing else changes.
String StringToUpper(const String& s);
// A-Z to a-z; nothing else changes.
String StringToLower(const String& s);
// Pieces between non-overlapping occurrences of separator, empty pieces kept; "" gives {""}.
std::vector<String> StringSplit(const String& s, const String& separator);
// Decimal text, "-" first when negative.
String StringFromInt(int32_t n);
// One code unit.
String StringFromChar(int code);
// Leading white space, optional sign, then decimal, "$" hex or "%" binary digits; wraps at 32
// bits; stops at the first other character; no digits give 0.
int32_t StringToInt(const String& s);
// atof on the bytes, rounded to single precision.
float StringToFloat(const String& s);
// The name without the extension after its last dot, unless a slash follows that dot.
String StripExt(const String& name);

}  // namespace fw
