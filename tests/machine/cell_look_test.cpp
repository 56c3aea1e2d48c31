#include "machine/cell_look.h"

#include <gtest/gtest.h>

namespace {

TEST(MonochromeCellLook, EachAttributeLooksAsOnAMonochromeDisplay) {
  struct Case {
    unsigned char attr;
    const char* look;  // r reverse, u underline, b bold, k blink, i invisible, - plain
  };
  const Case cases[] = {
      {0x07, "-"},  {0x06, "-"},    // light on black: plain (the mono body text and alert text)
      {0x0F, "b"},                  // bright: bold (the mono body)
      {0x70, "r"},  {0x78, "rb"},   // light background: reverse (legend keys; the mono bar and field)
      {0x71, "r"},  {0x11, "r"},    // a background at least as light as the text is reverse
      {0x17, "-"},                  // a dark background under light text is not
      {0x01, "u"},  {0x09, "ub"},   // blue on black: underlined
      {0x00, "i"},  {0x08, "ib"},   // black on black is not seen
      {0x87, "k"},  {0xF0, "rk"},   // bit 7 blinks
  };
  for (const Case& c : cases) {
    const MonochromeLook l = MonochromeCellLook(c.attr);
    std::string got;
    if (l.reverse) got += 'r';
    if (l.underline) got += 'u';
    if (l.invisible) got += 'i';
    if (l.bold) got += 'b';
    if (l.blink) got += 'k';
    if (got.empty()) got = "-";
    EXPECT_EQ(got, c.look) << "attribute " << int(c.attr);
  }
}

}  // namespace
