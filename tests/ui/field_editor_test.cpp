#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "testkit/scripted.h"
#include "testkit/screen_toolkit.h"
#include "ui/toolkit.h"

namespace {

using testkit::Attr;
using testkit::Row;

class EditFieldTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    testkit::ResetSharedState();
  }
  void TearDown() override { testkit::ResetSharedState(); }

  struct Edited {
    std::string text;
    int key = 0;
    std::string value;  // the value argument afterwards
  };

  // Edits value in a field at 10,20 on the bare screen (no label) and reports what came back.
  Edited Edit(std::string value, int length, bool arrowAccept = true, const std::string& label = "") {
    Edited o;
    const EditedField r = EditField({label, 10, 20, length, arrowAccept}, value);
    o.text = r.text;
    o.key = r.key;
    o.value = value;
    return o;
  }
};

TEST_F(EditFieldTest, ZeroLengthFieldEndsAtOnceWithEnter) {
  // No keys queued: waiting for one would stop the test.
  Edited o = Edit("abc", 0);
  EXPECT_EQ(o.key, KeyEnter);
  EXPECT_EQ(o.text, "");
}

TEST_F(EditFieldTest, TypingPastTheEndEndsTheFieldWithEnter) {
  keys().Type("12");
  Edited o = Edit("07", 2);
  EXPECT_EQ(o.key, KeyEnter);
  EXPECT_EQ(o.text, "12");
  EXPECT_EQ(keys().Pending(), 0u);
}

TEST_F(EditFieldTest, TheEnterTypedAfterAFieldFilledUpIsNotPassedOn) {
  // "12" fills the points field and moves on; the Enter typed after it would accept the next one.
  keys().Type("12\rx\r");
  EXPECT_EQ(Edit("07", 2).text, "12");
  Edited next = Edit("ab", 5);
  EXPECT_EQ(next.text, "xb");
  EXPECT_EQ(next.key, KeyEnter);

  // Only the key straight after: another key first, and a later Enter counts.
  keys().Type("34");
  keys().Extended(KeyDown);
  keys().Type("\r");
  EXPECT_EQ(Edit("07", 2).text, "34");
  EXPECT_EQ(Edit("ab", 5).key, KeyDown);
  EXPECT_EQ(Edit("ab", 5).key, KeyEnter);

  // An error box in between takes the Enter for itself; the field re-opened after it gets the next.
  keys().Type("99");
  keys().Extended(KeyF10);
  keys().Type("\r");
  EXPECT_EQ(Edit("07", 2).text, "99");
  ShowMessage("Invalid Points", MessageErrorWait);
  EXPECT_EQ(Edit("99", 2).key, KeyEnter);
}

TEST_F(EditFieldTest, OvertypeReplacesOnlyTheTypedLetters) {
  keys().Type("J\r");
  EXPECT_EQ(Edit("Smith", 10).text, "Jmith");
  keys().Type("Jo\r");
  EXPECT_EQ(Edit("Smith", 10).text, "Joith");
  // Typing past the text extends it.
  keys().Type("abcd\r");
  EXPECT_EQ(Edit("xy", 10).text, "abcd");
}

TEST_F(EditFieldTest, EndingKeysAndTheTextTheyLeave) {
  struct Case {
    const char* name;
    std::string value;
    bool arrowAccept;
    std::string typed;   // plain characters first
    int extended;        // then this extended key (0: none), then Enter when that is the key expected
    std::string text;
    int key;
  };
  const Case cases[] = {
      {"Right ends an untouched form field", "Smith", true, "", KeyRight, "Smith", KeyRight},
      {"Left ends an untouched form field", "Smith", true, "", KeyLeft, "Smith", KeyLeft},
      {"Right moves the cursor after typing", "Smith", true, "J", KeyRight, "Jmith", KeyEnter},
      {"Up after typing restores", "Smith", true, "J", KeyUp, "Smith", KeyUp},
      {"Down after typing restores in a form", "Smith", true, "J", KeyDown, "Smith", KeyDown},
      {"F10 keeps the typed text", "Smith", true, "J", KeyF10, "Jmith", KeyF10},
      {"F9 keeps the typed text", "Smith", false, "J", KeyF9, "Jmith", KeyF9},
      {"PgDn ends an untouched field", "Smith", true, "", KeyPgDn, "Smith", KeyPgDn},
      {"PgDn after typing is ignored", "Smith", true, "J", KeyPgDn, "Jmith", KeyEnter},
      {"Shift-F1 ends an untouched field", "ab", true, "", KeyShiftF1, "ab", KeyShiftF1},
      {"Alt-F10 after typing is ignored", "ab", true, "x", KeyAltF10, "xb", KeyEnter},
      {"F3 ends an untouched field", "ab", true, "", KeyF3, "ab", KeyF3},
      {"Right without arrow-accept moves", "Smith", false, "", KeyRight, "Smith", KeyEnter},
      {"Down without arrow-accept ends like Escape", "Smith", false, "", KeyDown, "Smith", KeyDown},
      {"Down without arrow-accept is ignored after typing", "Smith", false, "J", KeyDown, "Jmith", KeyEnter},
      {"Extended 70 is no key of the editor", "ab", true, "", 70, "ab", KeyEnter},
      {"Trailing blanks are trimmed untouched", "ab  ", true, "", 0, "ab", KeyEnter},
  };
  for (const Case& c : cases) {
    keys().Type(c.typed);
    if (c.extended != 0) keys().Extended(c.extended);
    if (c.key == KeyEnter) keys().Type("\r");
    Edited o = Edit(c.value, 10, c.arrowAccept);
    EXPECT_EQ(o.text, c.text) << c.name;
    EXPECT_EQ(o.key, c.key) << c.name;
    ASSERT_EQ(keys().Pending(), 0u) << c.name;
  }
}

TEST_F(EditFieldTest, EscapeEndsUntouchedButIsIgnoredAfterTyping) {
  keys().Plain(KeyEscape);
  Edited o = Edit("Smith", 10);
  EXPECT_EQ(o.key, KeyEscape);
  EXPECT_EQ(o.text, "Smith");

  keys().Type("J");
  keys().Plain(KeyEscape);
  keys().Type("\r");
  o = Edit("Smith", 10);
  EXPECT_EQ(o.key, KeyEnter);
  EXPECT_EQ(o.text, "Jmith");
}

TEST_F(EditFieldTest, AfterAnErrorBoxNavigationKeysWaitForEnter) {
  TheToolkit.MessageShown = true;
  keys().Plain(KeyEscape);
  keys().Extended(KeyPgDn);
  keys().Extended(KeyF1);
  keys().Plain(KeyEnter);
  Edited o = Edit("x9", 5);
  EXPECT_EQ(o.key, KeyEnter);
  EXPECT_FALSE(TheToolkit.MessageShown);  // every call clears it

  // Left at position 1 gives up the edit: Escape then ends the field.
  TheToolkit.MessageShown = true;
  keys().Plain(KeyEscape);
  keys().Extended(KeyLeft);
  keys().Plain(KeyEscape);
  o = Edit("x9", 5);
  EXPECT_EQ(o.key, KeyEscape);

  // Up abandons the change at once.
  TheToolkit.MessageShown = true;
  keys().Type("ab");
  keys().Extended(KeyUp);
  o = Edit("x9", 5);
  EXPECT_EQ(o.key, KeyUp);
  EXPECT_EQ(o.text, "x9");

  // An empty value after an error box is no edit under way.
  TheToolkit.MessageShown = true;
  keys().Plain(KeyEscape);
  EXPECT_EQ(Edit("", 5).key, KeyEscape);
}

TEST_F(EditFieldTest, AnErrorBoxHoldsOnlyTheFieldOpenedRightAfterIt) {
  // The field re-opened straight after its box: Escape waits for Enter.
  ShowMessage("Invalid Yardage", MessageError);
  keys().Plain(KeyEscape);
  keys().Plain(KeyEnter);
  EXPECT_EQ(Edit("x9", 5).key, KeyEnter);

  // A box answered, then a menu, then a field of another screen: that field is fresh.
  keys().Extended(KeyF10);
  ShowMessage("The ZOR Was Unable to Score All the Plays", MessageErrorWait);
  keys().Plain(KeyEnter);
  ASSERT_EQ(PickMenu("Continue", "Yes!No", MenuScheme, 1).item, 1);
  keys().Plain(KeyEscape);
  EXPECT_EQ(Edit("x9", 5).key, KeyEscape);
  for (int key : {KeyF1, KeyF8, KeyEnd}) {
    keys().Extended(key);
    EXPECT_EQ(Edit("x9", 5).key, key) << key;
  }
}

TEST_F(EditFieldTest, DelOnTheOnlyCharacterEmptiesFieldAndValue) {
  keys().Extended(KeyDel);
  keys().Plain(KeyEscape);  // the field is fresh again, so Escape ends it
  Edited o = Edit("X", 5);
  EXPECT_EQ(o.text, "");
  EXPECT_EQ(o.key, KeyEscape);
  EXPECT_EQ(o.value, "");
}

TEST_F(EditFieldTest, DelDeletesUnderTheCursorOrTheLastCharacter) {
  keys().Extended(KeyDel);
  keys().Type("\r");
  EXPECT_EQ(Edit("abc", 5).text, "bc");

  // Cursor after the end: the last character goes.
  keys().Extended(KeyRight);
  keys().Extended(KeyRight);
  keys().Extended(KeyRight);
  keys().Extended(KeyDel);
  keys().Type("Z\r");
  Edited o = Edit("abc", 5, false);
  EXPECT_EQ(o.text, "abZ");  // the cursor follows the shorter text
  EXPECT_EQ(o.value, "abc");
}

TEST_F(EditFieldTest, InsertModeInsertsAndAFullFieldIgnoresTyping) {
  keys().Extended(KeyIns);
  keys().Type("X\r");
  EXPECT_EQ(Edit("abc", 5).text, "Xabc");

  keys().Extended(KeyIns);
  keys().Type("X\r");
  EXPECT_EQ(Edit("abcde", 5).text, "abcde");

  // Ins sets the editing flag: Escape is ignored afterwards.
  keys().Extended(KeyIns);
  keys().Plain(KeyEscape);
  keys().Type("\r");
  EXPECT_EQ(Edit("abc", 5).key, KeyEnter);
}

TEST_F(EditFieldTest, CursorShapeFollowsInsertMode) {
  struct Probe {
    static void Check(int start, int end) {
      EXPECT_EQ(CursorShapeStart(), start);
      EXPECT_EQ(CursorShapeEnd(), end);
    }
  };
  // The field waits for a key the script lacks: the screen and cursor are then as the user sees.
  keys().Extended(KeyIns);
  std::string v = "abc";
  EXPECT_THROW((void)EditField({"", 3, 3, 5, true}, v), machine::ScriptExhausted);
  Probe::Check(5, 8);
  EXPECT_TRUE(CursorVisible());
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorCol(), 3);

  keys().Extended(KeyIns);
  keys().Type("\r");
  Edit("abc", 5);
  Probe::Check(5, 6);  // back to the thin cursor when the field ends
}

TEST_F(EditFieldTest, BackspaceMovesLeftWithoutDeleting) {
  keys().Extended(KeyRight);
  keys().Extended(KeyRight);
  keys().Plain(KeyBackspace);
  keys().Type("X\r");
  EXPECT_EQ(Edit("abc", 5, false).text, "aXc");

  keys().Plain(KeyBackspace);
  EXPECT_EQ(Edit("abc", 5, true).key, KeyBackspace);
}

TEST_F(EditFieldTest, F3AndF4MoveByWordsDuringAnEdit) {
  keys().Extended(KeyRight);  // sets the flag (no arrow-accept: Right moves)
  keys().Extended(KeyF4);     // to "two"
  keys().Type("X");
  keys().Extended(KeyF4);     // to "three"
  keys().Type("Y");
  keys().Extended(KeyF3);     // start of "Yhree"
  keys().Extended(KeyF3);     // start of "Xwo"
  keys().Type("Z");
  keys().Extended(KeyF4);     // to "Yhree"
  keys().Extended(KeyF4);     // no word after it: stays
  keys().Type("W\r");
  EXPECT_EQ(Edit("one two three", 20, false).text, "one Zwo Whree");
}

TEST_F(EditFieldTest, LongValueIsCutToTheField) {
  keys().Type("\r");
  Edited o = Edit("abcdefgh", 5);
  EXPECT_EQ(o.text, "abcde");
  EXPECT_EQ(o.value, "abcde");
}

TEST_F(EditFieldTest, LabelOnTheBareScreenIsBlankedAfterwards) {
  keys().Extended(KeyIns);
  std::string v = "abc";
  EXPECT_THROW((void)EditField({"Name:", 5, 10, 8, true}, v), machine::ScriptExhausted);
  EXPECT_EQ(Row(5, 10, 14), "Name: abc     ");
  EXPECT_EQ(Attr(5, 10), TheToolkit.FieldAttr[0]);
  EXPECT_EQ(Attr(5, 23), TheToolkit.FieldAttr[0]);
  EXPECT_EQ(CursorCol(), 16);  // the field starts after the label and its blank

  keys().Type("\r");
  (void)EditField({"Name:", 5, 10, 8, true}, v);
  EXPECT_EQ(Row(5, 10, 14), std::string(14, ' '));
  EXPECT_EQ(Attr(5, 10), TheToolkit.TitleAttr[0]);
  EXPECT_EQ(Attr(5, 23), TheToolkit.TitleAttr[0]);
}

TEST_F(EditFieldTest, FieldInAWindowUsesItsPositionAndScheme) {
  int win = OpenWindow(5, 10, 12, 50, ListScheme);
  ASSERT_GT(win, 0);
  keys().Type("xy\r");
  std::string v = "abc";
  std::string t = EditField({"Team:", 3, 4, 6, true, win}, v).text;
  EXPECT_EQ(t, "xyc");
  // Row 3, column 4 of the window is screen row 7, column 13; in a window the label stays.
  EXPECT_EQ(Row(7, 13, 12), "Team: xyc   ");
  EXPECT_EQ(Attr(7, 13), TheToolkit.FieldAttr[ListScheme]);
  EXPECT_EQ(Attr(7, 24), TheToolkit.FieldAttr[ListScheme]);
  CloseWindow(win);
}

}  // namespace
