/*
 * Pins down, through pairs of input and result, how the text helpers trim, pad, split, round and
 * convert text and numbers, with empty, negative and overlong input among the cases. The tests
 * share no state, so they can run in any order. Many loop over a table of cases and print the
 * failing input beside the mismatch. Fields and parts are numbered from 1 here, which is why the
 * split tests begin at index 1.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
  std::string in;
  int w;
  std::string out;
};

TEST(TextHelpers, TrimRemovesBlanksAndNuls) {
  EXPECT_EQ(TrimText("  ab c  "), "ab c");
  // The length is passed because a string built from the bare literal would end at its first NUL
  // and be empty.
  EXPECT_EQ(TrimText(std::string("\0 x\0", 4)), "x");
  EXPECT_EQ(TrimText("   "), "");
  EXPECT_EQ(TrimText(""), "");
}

TEST(TextHelpers, PadRightAndLeftPadOrCutToFirstCharacters) {
  for (const TextCase& c : std::vector<TextCase>{
           {"ab", 4, "ab  "}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"", 2, "  "}, {"x", 0, ""}}) {
    EXPECT_EQ(PadRight(c.in, c.w), c.out) << c.in << " " << c.w;
  }
  // Blanks go in front, but text that is too long still keeps its first characters, not its last:
  // "abcdef" at width 3 gives "abc". A negative width gives empty text.
  for (const TextCase& c : std::vector<TextCase>{
           {"ab", 4, "  ab"}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"", 2, "  "}, {"x", -1, ""}}) {
    EXPECT_EQ(PadLeft(c.in, c.w), c.out) << c.in << " " << c.w;
  }
}

TEST(TextHelpers, CentreText) {
  for (const TextCase& c : std::vector<TextCase>{
           {"ab", 6, "  ab  "},
           {"abc", 6, " abc  "},        // the odd blank goes to the right
           {" ab ", 4, " ab "},         // already the width: unchanged, not trimmed
           {"  ab  ", 5, " ab  "},      // trimmed before centring
           {"", 3, "   "},
           {"abcdefgh", 5, "abcde"},    // too long: cut
       }) {
    EXPECT_EQ(CentreText(c.in, c.w), c.out) << "'" << c.in << "' " << c.w;
  }
}

TEST(TextHelpers, UpperTextChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperText("inputhelp s1"), "INPUTHELP S1");
  // The t ends the first hex escape, as it is no hex digit; of the three bytes only that t is an
  // ASCII letter.
  EXPECT_EQ(UpperText("\x82t\xE9"), "\x82T\xE9") << "code-page letters stay as they are";
  EXPECT_EQ(UpperText(""), "");
}

TEST(TextHelpers, RepeatText) {
  EXPECT_EQ(RepeatText(3, "ab"), "ababab");
  EXPECT_EQ(RepeatText(0, "ab"), "");
  EXPECT_EQ(RepeatText(-2, "ab"), "");
}

TEST(TextHelpers, NumTextIsShortestSinglePrecisionWithoutLeadingBlank) {
  struct Case {
    double x;
    const char* out;
  };
  // At most seven significant digits are kept, so 12345678 has one too many and turns to exponent
  // form, while 1234567 stays plain. A zero before the point is dropped and negative zero loses
  // its sign.
  for (const Case& c : std::vector<Case>{
           {12, "12"}, {-3, "-3"}, {1.5, "1.5"}, {0, "0"}, {-0.0, "0"}, {0.5, ".5"}, {-0.25, "-.25"},
           {100, "100"}, {1234567, "1234567"}, {12345678, "1.234568E+07"}, {0.1, ".1"},
           // single precision: sums that drift in the eighth digit still read as the short form
           {static_cast<double>(1.1f) * 3, "3.3"}, {1.0f / 3.0f, ".3333333"}}) {
    EXPECT_EQ(NumText(c.x), c.out) << c.x;
  }
}

// The number a message ends with; a full disk is said beside its number.
TEST(TextHelpers, ErrorNumberAsTheMessagesWriteIt) {
  // A number that is not negative has a blank where the minus sign would stand.
  EXPECT_EQ(ErrorNumber(122), " 122");
  EXPECT_EQ(ErrorNumber(-3), "-3");
  EXPECT_EQ(ErrorNumber(DiskFullErrorNumber), " 108 (THE DISK IS FULL)");
}

TEST(TextHelpers, NumericTextTakesLeadingDigitsOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The digits taken are converted and written again as a number, so "007" loses its zeros and
  // "1.50" its last one. A value too large for single precision comes out as the largest one, not
  // as an error.
  for (const Case& c : std::vector<Case>{{" 5", ""},      // a leading blank is not a digit
                                         {"-5x", "-5"},
                                         {"12abc", "12"},
                                         {"1.50", "1.5"},
                                         {"007", "7"},
                                         {"", ""},
                                         {"-", ""},
                                         {"-x", ""},
                                         {".5", ""},
                                         {"abc", ""},
                                         {"3.", "3"},
                                         {"99999999999999999999999999999999999999999999", "3.402823E+38"}}) {
    EXPECT_EQ(NumericText(c.in), c.out) << "'" << c.in << "'";
  }
}

TEST(TextHelpers, TextValueReadsLikeTheProgramReadsNumbers) {
  // Unlike NumericText, a leading blank is skipped here. Text that does not start a number reads
  // as 0.
  EXPECT_DOUBLE_EQ(TextValue(" 12 "), 12);
  EXPECT_DOUBLE_EQ(TextValue("-2.5abc"), -2.5);
  EXPECT_DOUBLE_EQ(TextValue(""), 0);
  EXPECT_DOUBLE_EQ(TextValue("."), 0);
  EXPECT_DOUBLE_EQ(TextValue("x1"), 0);
  EXPECT_DOUBLE_EQ(TextValue("-0042x"), -42);
  // The value lies above 2^53 (9007199254740992), beyond which a double no longer holds every
  // whole number.
  EXPECT_DOUBLE_EQ(TextValue("12345678901234567"), 12345678901234567.0) << "past the digits a whole number is exact in";
  EXPECT_DOUBLE_EQ(TextValue("  7.25 "), 7.25);
}

TEST(TextHelpers, IntegerPart) {
  EXPECT_EQ(IntegerPart("12.75"), "12");
  EXPECT_EQ(IntegerPart("12"), "12");
  EXPECT_EQ(IntegerPart(".5"), "");
  EXPECT_EQ(IntegerPart("1.2.3"), "1");
}

TEST(TextHelpers, SpecField) {
  struct Case {
    const char* spec;
    int i, w, out;
  };
  // The text is cut into groups of w characters counted from 1: 01, 20, 02, 10, 04, so group 2 is
  // 20. A group number outside the text gives 0, as does a blank group.
  for (const Case& c : std::vector<Case>{{"0120021004", 2, 2, 20},
                                         {"0120021004", 1, 2, 1},
                                         {"0120021004", 5, 2, 4},
                                         {"0120021004", 6, 2, 0},   // past the end
                                         {"0120021004", 0, 2, 0},
                                         {"012", 2, 2, 2},          // a short last group
                                         {"012003", 2, 3, 3},
                                         {"  ", 1, 2, 0}}) {
    EXPECT_EQ(SpecField(c.spec, c.i, c.w), c.out) << c.spec << " " << c.i << " " << c.w;
  }
}

TEST(TextHelpers, FieldOffsets) {
  // The groups are widths 1, 20, 2 and 10, and each field starts where the one before ends: 1, 1 +
  // 1 = 2, 2 + 20 = 22, 22 + 2 = 24. Each start is padded to four characters.
  EXPECT_EQ(FieldOffsets("01200210", 2), "1   2   22  24  ");
  EXPECT_EQ(FieldOffsets("015", 2), "1   ");  // a trailing half group is no field
  EXPECT_EQ(FieldOffsets("", 2), "");
}

TEST(TextHelpers, SplitTextDropsThePartAfterTheLastSeparator) {
  std::vector<std::string> list;
  // The result counts the parts closed by a separator, and the list grows to one more than that
  // because index 0 holds no part.
  EXPECT_EQ(SplitText("A!B!C", "!", list), 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], "A");
  EXPECT_EQ(list[2], "B");

  std::vector<std::string> kept(5, "old");
  EXPECT_EQ(SplitText("!x!", "!", kept), 2);
  EXPECT_EQ(kept[1], "");
  EXPECT_EQ(kept[2], "x");
  EXPECT_EQ(kept[3], "old");  // entries past the parts are left alone

  std::vector<std::string> none;
  EXPECT_EQ(SplitText("no separator", "!", none), 0);
  EXPECT_TRUE(none.empty());
}

TEST(TextHelpers, RoundHalfEven) {
  struct Case {
    double x;
    int out;
  };
  // Ties go to the even neighbour, so 8.5 falls to 8 while 9.5 rises to 10; other values go to the
  // nearest whole number.
  for (const Case& c : std::vector<Case>{
           {8.5, 8}, {9.5, 10}, {2.4, 2}, {2.6, 3}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {-2.6, -3}}) {
    EXPECT_EQ(RoundHalfEven(c.x), c.out) << c.x;
  }
}

}  // namespace
