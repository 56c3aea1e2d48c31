// A print job's byte stream laid out on pages and written as PDF.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "machine/print_layout.h"
#include "machine/print_pdf.h"
#include "machine/screen_print.h"
#include "testkit/command.h"
#include "testkit/pdf_reader.h"
#include "testkit/scripted.h"

namespace {

using machine::LayOutPrintJob;
using machine::LetterPaper;

// Feeds printer byte streams to LayOutPrintJob and checks the pages it returns: where texts start,
// how wide their cells are and which dots the images hold. The PrintPdfTest cases go one step
// further, writing the pages with WritePrintJobPdf and reading words, fonts and images back from
// the PDF. One case takes its job from a graphics screen through GraphicsScreenDump, and the last
// checks which paper SettingsPaper picks from the environment. Positions and sizes are in points,
// 72 to the inch.
const std::string Esc = "\x1b";

// The control goes in front of the text; the expected cell width is 72 points divided by
// charactersPerInch, so 10 gives 7.2 points.
struct PitchCase {
  const char* name;
  std::string control;
  double charactersPerInch;
};

TEST(PrintLayout, PitchControlsOfBothPrinterKindsSetTheCellWidth) {
  const PitchCase cases[] = {
      {"normal", "", 10},
      {"ordinary compressed", "\x0f", 17.14},
      {"ordinary back to normal", std::string("\x0f") + "\x12", 10},
      {"laser compressed", Esc + "(s16.67H", 16.67},
      {"laser normal", Esc + "(s16.67H" + Esc + "(s10H", 10},
  };
  for (const auto& c : cases) {
    const auto pages = LayOutPrintJob(c.control + "ABC\r\n", LetterPaper);
    ASSERT_EQ(pages.size(), 1u) << c.name;
    ASSERT_EQ(pages[0].texts.size(), 1u) << c.name;
    EXPECT_EQ(pages[0].texts[0].text, "ABC") << c.name << ": controls print nothing";
    // The tolerance is small enough to tell the two compressed pitches apart: 72 / 17.14 is about
    // 4.20 points and 72 / 16.67 about 4.32.
    EXPECT_NEAR(pages[0].texts[0].cellWidth, 72 / c.charactersPerInch, 0.01) << c.name;
  }
}

TEST(PrintLayout, LinesFormFeedsAndPageOverflow) {
  auto pages = LayOutPrintJob("ONE\r\nTWO\r\n\fTHREE\r\n\f", LetterPaper);
  ASSERT_EQ(pages.size(), 2u) << "the closing form feed gives no empty page";
  ASSERT_EQ(pages[0].texts.size(), 2u);
  EXPECT_DOUBLE_EQ(pages[0].texts[0].x, machine::PrintMarginLeft);
  EXPECT_DOUBLE_EQ(pages[0].texts[1].y - pages[0].texts[0].y, 12) << "six lines to the inch";
  EXPECT_EQ(pages[1].texts[0].text, "THREE");
  EXPECT_DOUBLE_EQ(pages[1].texts[0].y, machine::PrintMarginTop) << "a new page starts at its top";

  EXPECT_TRUE(LayOutPrintJob("\f\f   \r\n\f", LetterPaper).empty()) << "blank pages are not printed";
  EXPECT_TRUE(LayOutPrintJob("", LetterPaper).empty());

  std::string long_job;
  // At 12 points a line, 100 lines need 1200 points, more than one letter page is high. Adding up
  // the texts of both pages shows that no line is lost or printed twice at the break.
  for (int i = 0; i < 100; ++i) long_job += "LINE\r\n";
  pages = LayOutPrintJob(long_job, LetterPaper);
  ASSERT_EQ(pages.size(), 2u) << "printing past the bottom goes on on a new page";
  EXPECT_EQ(pages[0].texts.size() + pages[1].texts.size(), 100u);

  // AB fills columns 0 and 1, the back space returns to column 1, so C starts 7.2 points in, over
  // the B. The tab then goes from column 2 to column 8, 57.6 points in, and the bell at the end
  // adds no text.
  pages = LayOutPrintJob("AB\bC\tD\x07", LetterPaper);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].texts.size(), 3u) << "back space strikes over, tab moves to the next stop";
  EXPECT_NEAR(pages[0].texts[1].x, machine::PrintMarginLeft + 7.2, 0.01);
  EXPECT_NEAR(pages[0].texts[2].x, machine::PrintMarginLeft + 8 * 7.2, 0.01);
}

TEST(PrintLayout, RasterGraphicsOfBothPrinterKindsBecomeOneImage) {
  // Dot-matrix: two bands of 8 dots at 80 dots to the inch, the lines 24/216 inch apart.
  std::string epson = Esc + "3" + std::string(1, 24);
  // The sequence holds a mode byte, 4, then the column count with its low byte first, 3 and 0,
  // then one byte for each column with the top dot in the highest bit. The count is built with an
  // explicit length because its zero byte would end a plain literal. A line feed of 24/216 inch is
  // 8 points, just the height of 8 dots at 72 to the inch, so the bands touch without gap or
  // overlap.
  for (int band = 0; band < 2; ++band) epson += Esc + "*" + std::string(1, 4) + std::string("\x03\x00", 2) + "\xff\x81\xff" + "\r\n";
  auto pages = LayOutPrintJob(epson, LetterPaper);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].images.size(), 1u);
  const auto& dots = pages[0].images[0];
  EXPECT_EQ(dots.columns, 3);
  EXPECT_EQ(dots.rows, 16) << "bands one below the other join";
  EXPECT_NEAR(dots.dotWidth, 72.0 / 80, 1e-9);
  // Dots are stored row by row, so the index is row * columns + column: 1 is row 0, column 1, and
  // 3 * 3 + 1 is row 3 of the same column. The byte 81h sets the first and last dot of its band
  // and leaves row 3 blank.
  EXPECT_EQ(dots.dots[1], 1);                      // top of the middle column
  EXPECT_EQ(dots.dots[3 * 3 + 1], 0);              // its inside is blank
  EXPECT_TRUE(pages[0].texts.empty());

  // Laser: rows at 100 dots to the inch, the second one run-length packed.
  const std::string laser = Esc + "*t100R" + Esc + "*r1A" + Esc + "*b2W" + "\xf0\x0f" + Esc + "*b2m3W" +
                            std::string("\xff\x00\x00", 3) + Esc + "*rB" + "AFTER\r\n";
  // The first row is two bytes, F0h 0Fh, which makes 16 columns. In the packed row FFh means two
  // copies of the next byte, a zero, and the blank row that results adds nothing to the image's
  // height.
  pages = LayOutPrintJob(laser, LetterPaper);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].images.size(), 1u);
  EXPECT_EQ(pages[0].images[0].columns, 16);
  EXPECT_EQ(pages[0].images[0].rows, 1) << "the packed row is two blank bytes";
  ASSERT_EQ(pages[0].texts.size(), 1u);
  EXPECT_GT(pages[0].texts[0].y, pages[0].images[0].y) << "text after the raster goes below it";
}

TEST(PrintLayout, DamagedStreamsPrintWhatTheyHold) {
  // Escapes cut short, counts beyond the end of the job, unknown sequences.
  const std::string jobs[] = {Esc, Esc + "*", Esc + "*" + std::string(1, 4) + "\xff\xff", Esc + "*b99999W",
                              Esc + "(s", Esc + "*t0R" + Esc + "*b1W\xff", "X" + Esc + "~Y"};
  // A stream may yield no pages at all, so their number is not checked; what counts is that layout
  // returns and that the pages it gives can be written. The job with Esc*t0R asks for zero dots to
  // the inch, a value that cannot be divided by to get a dot width.
  for (const auto& job : jobs) {
    const auto pages = LayOutPrintJob(job, LetterPaper);
    std::string pdf;
    if (!pages.empty()) {
      EXPECT_TRUE(machine::WritePrintJobPdf(pages, LetterPaper, pdf));
    }
  }
}

class PrintPdfTest : public ::testing::Test {
 protected:
  // Lays the job out and writes it for the same paper, then returns the path of the PDF. The file
  // name is fixed, so a second call in one test replaces the first PDF, and a caller must read it
  // before writing again. EXPECT_TRUE is used because the ASSERT macros need a function that
  // returns void.
  std::string Write(const std::string& job, machine::PaperSize paper = LetterPaper) {
    std::string pdf;
    EXPECT_TRUE(machine::WritePrintJobPdf(LayOutPrintJob(job, paper), paper, pdf));
    dir.Write("job.pdf", pdf);
    return dir.path() + "/job.pdf";
  }
  testkit::TempDirectory dir;
};

TEST_F(PrintPdfTest, TextKeepsItsColumnsAndCompressedColumnsAreNarrower) {
  // NORMAL and 68 blanks take 74 columns, so END75 starts in column 75; COMPRESSED and 116 blanks
  // take 126, so END127 starts in column 127 and ends in 132. The literal is split after \x0f
  // because the C of COMPRESSED would otherwise be read as one more hex digit.
  std::string job = "NORMAL" + std::string(68, ' ') + "END75\r\n\x0f" + "COMPRESSED" + std::string(116, ' ') + "END127\r\n\x12";
  job += "\fSECOND\r\n";
  const std::string path = Write(job);
  EXPECT_EQ(testkit::PdfPageCount(path), 2);
  const auto words = testkit::PdfWords(path);
  const auto normal = testkit::FindPdfWord(words, "NORMAL");
  const auto end75 = testkit::FindPdfWord(words, "END75");
  const auto compressed = testkit::FindPdfWord(words, "COMPRESSED");
  const auto end127 = testkit::FindPdfWord(words, "END127");
  ASSERT_EQ(normal.page, 1);
  ASSERT_EQ(end127.page, 1);
  // The column width is measured from the PDF, six cells for six letters, so the checks on later
  // columns include whatever scale the page was given.
  const double column = (normal.xMax - normal.xMin) / 6;
  EXPECT_NEAR(column, 7.2, 0.1) << "ten to the inch: the job already fills the page";
  EXPECT_NEAR(normal.xMin, machine::PrintMarginLeft, 1);
  EXPECT_NEAR(end75.xMin - normal.xMin, 74 * column, 0.5) << "column 75";
  EXPECT_NEAR(end127.xMin - compressed.xMin, 126 * column * 10 / 17.14, 0.5) << "compressed columns";
  EXPECT_LT(end127.xMax, 612 - machine::PrintMarginLeft + 1) << "132 compressed columns fit on letter";
  EXPECT_NEAR(compressed.yMin - normal.yMin, 12, 1);
  EXPECT_EQ(testkit::FindPdfWord(words, "SECOND").page, 2);
}

// The job's widest line fills the paper between the margins, one scale for all its pages.
TEST_F(PrintPdfTest, ANarrowCompressedJobFillsThePaperWidth) {
  // 81 columns of about 4.2 points come to some 340 points, far less than either paper's width, so
  // the job must be enlarged to reach the right margin.
  const std::string line = "\x0f" "LEFT" + std::string(72, ' ') + "RIGHT\r\n";  // 81 compressed columns
  for (const machine::PaperSize paper : {LetterPaper, machine::A4Paper}) {
    const std::string path = Write(line + "\f" "SHORT\r\n", paper);
    const auto words = testkit::PdfWords(path);
    const auto right = testkit::FindPdfWord(words, "RIGHT");
    EXPECT_NEAR(testkit::FindPdfWord(words, "LEFT").xMin, machine::PrintMarginLeft, 1);
    EXPECT_NEAR(right.xMax, paper.width - machine::PrintMarginLeft, 2) << paper.width;
    const auto shorter = testkit::FindPdfWord(words, "SHORT");
    EXPECT_EQ(shorter.page, 2);
    // SHORT and RIGHT both have five letters, and the compressed pitch is still on after the form
    // feed. Scaled by its own short line, page two would show a much wider word.
    EXPECT_NEAR(shorter.xMax - shorter.xMin, (right.xMax - right.xMin), 0.5) << "the same scale on every page";
  }
}

TEST_F(PrintPdfTest, TheTextFontIsEmbedded) {
  const std::string path = Write("EMBEDDED\r\n");
  // tail drops the two heading lines of pdffonts. The \S+ in front of the font name needs some
  // prefix there, such as the tag that a subset font carries.
  const std::string fonts = testkit::CommandOutput("pdffonts '" + path + "' | tail -n +3");
  // One font: name, type, encoding, then "emb" yes.
  EXPECT_TRUE(std::regex_search(fonts, std::regex("^\\S+DejaVuSansMono\\S*\\s+TrueType\\s+WinAnsi\\s+yes\\s+\\S+\\s+\\S+\\s+\\d+\\s+\\d+\\n$")))
      << fonts;
}

TEST_F(PrintPdfTest, LineCharactersAreDrawnAndLettersKeepTheirAccents) {
  // A box of single lines around an accented name, then a shade.
  const std::string job = "\xda\xc4\xc4\xc4\xbf\r\n\xb3\x82t\x82\xb3\r\n\xc0\xc4\xc4\xc4\xd9\r\n\xb0\xb1\xb2\xdb\r\n";
  // The job is in code page 437, where 82h is an accented e, while the text read back is UTF-8,
  // where the same letter is C3h A9h.
  const std::string text = testkit::PdfLayoutText(Write(job));
  EXPECT_NE(text.find("\xc3\xa9t\xc3\xa9"), std::string::npos) << text;
  // The search goes byte by byte, so the accented letter is allowed as its two bytes. A line or
  // shade character that came out as text would bring in other bytes and be found.
  EXPECT_EQ(text.find_first_not_of(" \n\f\xc3\xa9t"), std::string::npos) << "line characters are not letters: " << text;
}

TEST_F(PrintPdfTest, RasterGraphicsBecomeAnImageOnTheirPage) {
  std::string job = "CHART\r\n" + Esc + "*t100R" + Esc + "*r1A";
  // 40 bytes make 320 dots. The rows alternate between 55h and AAh and none is blank, so all 200
  // count towards the image's height.
  for (int row = 0; row < 200; ++row) job += Esc + "*b40W" + std::string(40, row % 2 ? '\xaa' : '\x55');
  job += Esc + "*rB\f";
  const std::string path = Write(job);
  const auto images = testkit::PdfImages(path);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].page, 1);
  EXPECT_EQ(images[0].width, 320);
  EXPECT_EQ(images[0].height, 200);
}

class ScreenPrintTest : public testkit::ScriptedTest {};

TEST_F(ScreenPrintTest, TheWholeGraphicsScreenPrintsAsOneImageOnEitherPrinter) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  // The outline lies on the outermost pixels, so the dump has dots in its first and last rows and
  // columns and the image must come out at the full 640 by 350.
  DrawRectangle(0, 0, 639, 349, 15);
  FillRectangle(100, 100, 199, 299, 1);  // a dim bar still prints, as a pattern
  const GraphicsFrame& frame = *machine::ActiveGraphicsFrame();
  struct Case {
    const char* resolution;
    double dotsPerInch;
  };
  // The same 640 columns are 460.8 points wide at 100 dots to the inch and 512 at 90; both fit on
  // letter paper, which is 612 wide.
  for (const Case c : {Case{"100", 100}, Case{"", 90}}) {
    const auto pages = LayOutPrintJob(GraphicsScreenDump(frame, c.resolution), LetterPaper);
    ASSERT_EQ(pages.size(), 1u) << c.resolution;
    ASSERT_EQ(pages[0].images.size(), 1u) << c.resolution;
    const auto& image = pages[0].images[0];
    EXPECT_EQ(image.columns, 640) << c.resolution;
    EXPECT_EQ(image.rows, 350) << c.resolution;
    EXPECT_NEAR(image.Width(), 640 * 72 / c.dotsPerInch, 0.01) << c.resolution;
    EXPECT_EQ(image.dots[0], 1) << "the white frame prints";
    EXPECT_EQ(image.dots[50 * 640 + 50], 0) << "the background stays white";
    // Counts the dots in the filled rectangle, 100 by 200 pixels. A count above 0 and below 10000
    // shows a sparse pattern, neither dropped nor solid.
    int bar = 0;
    for (int y = 100; y < 300; ++y)
      for (int x = 100; x < 200; ++x) bar += image.dots[static_cast<size_t>(y) * 640 + x];
    EXPECT_GT(bar, 0);
    EXPECT_LT(bar, 100 * 200 / 2);
  }
  // frame refers to the graphics screen and is read in both passes, so text mode returns only
  // after the loop.
  SetVideoMode(TextMode80);
}

// Where the paper comes from, in order: the program's own setting, what libpaper is told
// (PAPERSIZE, the papersize file named by PAPERCONF), the locale's paper, Letter.
TEST(PrintPaper, TheSettingThenLibpaperThenTheLocaleChooseThePaper) {
  testkit::TempDirectory dir;
  dir.Write("a4", "a4\n");
  dir.Write("legal", "  Legal\n");
  dir.Write("letter", "letter\n");
  dir.Write("unknown", "napkin\n");
  // This file is never created, so PAPERCONF can name a papersize file that does not exist.
  const std::string none = dir.path() + "/no-papersize";
  struct Case {
    const char* name;
    const char* zorvalePaper;  // nullptr: unset
    const char* paperSize;
    std::string paperConf;
    const char* locale;
    machine::PaperSize expected;
  };
  const machine::PaperSize legal{612, 1008};
  const Case cases[] = {
      {"the program's setting wins", "letter", "a4", dir.path() + "/a4", "C.UTF-8", LetterPaper},
      {"the program's setting in any case", "A4", nullptr, dir.path() + "/letter", "C.UTF-8", machine::A4Paper},
      {"PAPERSIZE over the papersize file", nullptr, "legal", dir.path() + "/letter", "C.UTF-8", legal},
      {"the papersize file over the locale", nullptr, nullptr, dir.path() + "/letter", "C.UTF-8", LetterPaper},
      {"any paper libpaper knows", nullptr, nullptr, dir.path() + "/legal", "C.UTF-8", legal},
      {"no papersize file: the locale's A4", nullptr, nullptr, none, "C.UTF-8", machine::A4Paper},
      {"no papersize file: the POSIX locale's A4", nullptr, nullptr, none, "POSIX", machine::A4Paper},
      {"a paper libpaper does not know: the locale", nullptr, nullptr, dir.path() + "/unknown", "C.UTF-8",
       machine::A4Paper},
  };
  for (const Case& c : cases) {
    // The environment belongs to the whole process, so what one case set must go before the next
    // one starts, or a case with nullptr would see the value of an earlier one.
    for (const char* name : {"ZORVALE_PAPER", "PAPERSIZE", "PAPERCONF", "LC_ALL", "LC_PAPER"}) unsetenv(name);
    if (c.zorvalePaper) setenv("ZORVALE_PAPER", c.zorvalePaper, 1);
    if (c.paperSize) setenv("PAPERSIZE", c.paperSize, 1);
    // PAPERCONF is set in every case, because without it libpaper would turn to the papersize file
    // of the machine the test runs on.
    setenv("PAPERCONF", c.paperConf.c_str(), 1);
    // LC_ALL outranks LC_PAPER and LANG, so the locale of whoever runs the test has no say.
    setenv("LC_ALL", c.locale, 1);
    const machine::PaperSize paper = machine::SettingsPaper();
    EXPECT_NEAR(paper.width, c.expected.width, 0.5) << c.name;
    // Letter and legal are both 612 wide, so only the height tells them apart. The half point of
    // tolerance allows for A4, whose size in points is not whole.
    EXPECT_NEAR(paper.height, c.expected.height, 0.5) << c.name;
  }
  for (const char* name : {"ZORVALE_PAPER", "PAPERSIZE", "PAPERCONF", "LC_ALL"}) unsetenv(name);
}

}  // namespace
