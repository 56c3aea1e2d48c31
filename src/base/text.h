// Small text helpers used everywhere: trimming, justification, number texts and the digit specs
// (texts of fixed-size digit groups) that describe field widths and column layouts.
// None of them changes its arguments.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// t without leading and trailing blanks and NUL characters.
std::string TrimText(std::string_view t);
// The same part of t, without a copy.
std::string_view TrimmedView(std::string_view t);
// True when a and b are the same text but for the case of ASCII letters.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
// t left-justified in w characters (padded with blanks, or cut to its first w characters).
std::string PadRight(std::string_view t, int w);
// t right-justified in w characters (padded on the left, or cut to its first w characters).
std::string PadLeft(std::string_view t, int w);
// The trimmed t centred in w blanks; t itself when its length is already w.
std::string CentreText(std::string_view t, int w);
// n as two digits with a leading zero ("07"), n held to 0..99: weeks, franchise and position
// numbers as records and keys store them.
std::string TwoDigits(int n);
// t repeated n times (nothing for n <= 0).
std::string RepeatText(int n, std::string_view t);
// The text in capitals (ASCII letters; other bytes unchanged).
std::string UpperText(std::string_view t);
// The shortest decimal text of x as a single-precision value, without the leading blank that
// non-negative numbers get when printed: 12, -3, 1.5, .25, 1E+07.
std::string NumText(double x);
// A whole number as the messages write it after their text: non-negative numbers get a leading
// blank (" 122", "-3"). The engine's number for a full disk says so beside it (" 108 (THE DISK IS
// FULL)"): the one error the user can mend at once.
std::string ErrorNumber(long n);
// The engine's error number for a full disk (the data layer holds the two equal).
constexpr long DiskFullErrorNumber = 108;
// "" unless t starts with a digit (or a minus sign and a digit); otherwise NumText of the number
// its leading digits spell ("12abc" gives 12, "1.50" gives 1.5).
std::string NumericText(std::string_view t);
// The numeric value of a text as the program reads numbers: optional blanks and sign, then
// leading digits with an optional fraction; 0 when there are none.
double TextValue(std::string_view t);
// The part of t before its first ".", or t when there is none.
std::string IntegerPart(std::string_view t);
// The whole number written in the i-th group of w digits of spec (0 when out of range or blank).
int SpecField(std::string_view spec, int i, int w);
// For a spec of field widths in groups of w digits: 4-character cells, left-justified, holding the
// start offset of each field (1, 1 + width 1, ...).
std::string FieldOffsets(std::string_view spec, int w);
// Puts into list[1], list[2], ... the parts of t before each separator (the vector grows when
// needed; other entries are left alone); the part after the last separator is not stored.
// Returns the number of parts stored.
int SplitText(std::string_view t, std::string_view separator, std::vector<std::string>& list);
// x rounded to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double x);
// n in at least width digits, zeros in front ("07" for 7 and 2); a minus sign stays in front.
std::string ZeroPadded(long n, int width);
