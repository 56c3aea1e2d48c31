/*
 * Trims, justifies and splits texts and converts between texts and numbers. Numbers are read
 * through TextValue, on which NumericText, SpecField and, through it, FieldOffsets rest; NumText
 * writes them back in single precision. Unreadable numbers give 0 or an empty text rather than an
 * error. No state is kept between calls.
 */
#include "base/text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsBlankOrNul(char c) { return c == ' ' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view TrimmedView(std::string_view t) {
  size_t b = 0;
  size_t e = t.size();
  while (b < e && IsBlankOrNul(t[b])) ++b;
  while (e > b && IsBlankOrNul(t[e - 1])) --e;
  return t.substr(b, e - b);
}

std::string TrimText(std::string_view t) { return std::string(TrimmedView(t)); }

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string PadRight(std::string_view t, int w) {
  if (w <= 0) return {};
  size_t n = static_cast<size_t>(w);
  if (t.size() >= n) return std::string(t.substr(0, n));
  std::string r(t);
  r.append(n - t.size(), ' ');
  return r;
}

std::string PadLeft(std::string_view t, int w) {
  if (w <= 0) return {};
  size_t n = static_cast<size_t>(w);
  if (t.size() >= n) return std::string(t.substr(0, n));
  std::string r(n - t.size(), ' ');
  r.append(t);
  return r;
}

std::string CentreText(std::string_view t, int w) {
  if (w <= 0) return {};
  size_t n = static_cast<size_t>(w);
  if (t.size() == n) return std::string(t);
  std::string s = TrimText(t);
  if (s.size() >= n) return s.substr(0, n);
  std::string r(n, ' ');
  // An odd blank goes to the right: "abc" in 6 starts at (6 - 3) / 2 = 1, with one blank before it
  // and two after.
  r.replace((n - s.size()) / 2, s.size(), s);
  return r;
}

std::string UpperText(std::string_view t) {
  std::string u(t);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::string RepeatText(int n, std::string_view t) {
  std::string r;
  if (n <= 0 || t.empty()) return r;
  r.reserve(static_cast<size_t>(n) * t.size());
  for (int i = 0; i < n; ++i) r.append(t);
  return r;
}

// Formats with %.7g and then reshapes the result: 0.25 becomes ".25", and 10000000 comes out as
// "1e+07" and leaves as "1E+07". NaN gives "0" and an infinity the largest finite float of its
// sign.
std::string NumText(double x) {
  // Single precision: at most seven significant digits, as the program has always printed them.
  float f = static_cast<float>(x);
  if (std::isnan(f)) return "0";
  if (std::isinf(f)) f = f > 0 ? FLT_MAX : -FLT_MAX;
  if (f == 0.0f) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  std::string s(buf);
  std::string exponent;
  size_t e = s.find('e');
  if (e != std::string::npos) {
    // 1E+07, 1.5E-05: upper-case E, sign, at least two digits.
    exponent = "E" + s.substr(e + 1);
    // With the exponent set aside, the zero stripping below cannot eat the end of one such as
    // E+10.
    s.erase(e);
  }
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // No zero before the decimal point: .5 and -.25.
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  else if (s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == '.') s.erase(1, 1);
  return s + exponent;
}

// Digits are gathered by hand, so an exponent or hexadecimal form is not read as such: "1E5" gives
// 1.
double TextValue(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && IsBlankOrNul(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    negative = t[i] == '-';
    ++i;
  }
  // A whole number of up to 15 digits, the field values' usual form, is exact without strtod.
  const size_t from = i;
  uint64_t whole = 0;
  while (i < t.size() && IsDigit(t[i]) && i - from < 15) whole = whole * 10 + uint64_t(t[i++] - '0');
  // A sixteenth digit or a decimal point sends the text back to its first digit for the slower
  // path; "12abc" is finished here with 12.
  if (i > from && (i == t.size() || (!IsDigit(t[i]) && t[i] != '.'))) return negative ? -double(whole) : double(whole);
  i = from;
  std::string digits;
  while (i < t.size() && IsDigit(t[i])) digits += t[i++];
  if (i < t.size() && t[i] == '.') {
    digits += t[i++];
    while (i < t.size() && IsDigit(t[i])) digits += t[i++];
  }
  if (digits.empty() || digits == ".") return 0.0;
  double v = std::strtod(digits.c_str(), nullptr);
  return negative ? -v : v;
}

std::string NumericText(std::string_view t) {
  // Tested on the raw first character, so " 5", "+5" and ".5" give an empty text although
  // TextValue reads them.
  bool starts = !t.empty() && (IsDigit(t[0]) || (t[0] == '-' && t.size() > 1 && IsDigit(t[1])));
  if (!starts) return {};
  return NumText(TextValue(t));
}

std::string IntegerPart(std::string_view t) {
  size_t p = t.find('.');
  return std::string(p == std::string_view::npos ? t : t.substr(0, p));
}

// Groups count from 1: in "0312" with w = 2, group 2 starts at offset 2 and gives 12. A short last
// group is read as far as it goes.
int SpecField(std::string_view spec, int i, int w) {
  if (i < 1 || w < 1) return 0;
  size_t start = static_cast<size_t>(i - 1) * static_cast<size_t>(w);
  if (start >= spec.size()) return 0;
  double v = TextValue(spec.substr(start, static_cast<size_t>(w)));
  // Converting a double outside int's range is undefined, so such a value counts as 0.
  if (v > 2147483647.0 || v < -2147483647.0) return 0;
  return static_cast<int>(v);
}

std::string FieldOffsets(std::string_view spec, int w) {
  if (w < 1) return {};
  // Whole groups only: "030502" with w = 2 has three, and the offsets come out as 1, 4 and 9.
  int cells = static_cast<int>(spec.size()) / w;
  std::string r;
  long offset = 1;
  for (int i = 1; i <= cells; ++i) {
    r += PadRight(std::to_string(offset), 4);
    offset += SpecField(spec, i, w);
  }
  return r;
}

int SplitText(std::string_view t, std::string_view separator, std::vector<std::string>& list) {
  // An empty separator is found at every position without moving on, so the loop would not end.
  if (separator.empty()) return 0;
  int count = 0;
  size_t from = 0;
  for (;;) {
    size_t p = t.find(separator, from);
    if (p == std::string_view::npos) break;
    ++count;
    if (list.size() <= static_cast<size_t>(count)) list.resize(static_cast<size_t>(count) + 1);
    list[static_cast<size_t>(count)] = std::string(t.substr(from, p - from));
    from = p + separator.size();
  }
  return count;
}

int RoundHalfEven(double x) {
  // Taking the floor keeps diff from 0 up to 1 for negatives too: -2.5 gives f = -3 and diff 0.5,
  // and as -3 is odd the result is -2; 2.5 gives 2.
  double f = std::floor(x);
  double diff = x - f;
  double r;
  if (diff > 0.5) r = f + 1;
  else if (diff < 0.5) r = f;
  else r = std::fmod(f, 2.0) == 0.0 ? f : f + 1;
  return static_cast<int>(r);
}

std::string ZeroPadded(long n, int width) {
  // The sign is taken off before padding and does not count in width: -7 with width 2 gives "-07".
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

std::string ErrorNumber(long n) {
  return (n >= 0 ? " " : "") + std::to_string(n) + (n == DiskFullErrorNumber ? " (THE DISK IS FULL)" : "");
}

std::string TwoDigits(int n) {
  n = std::clamp(n, 0, 99);
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}
