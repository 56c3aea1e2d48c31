// Reports as they come out of a printer of today: the print job of a report laid out on pages and
// made a PDF, read back with poppler.
#include <gtest/gtest.h>

#include <string>

#include "machine/print_layout.h"
#include "machine/print_pdf.h"
#include <filesystem>

#include "machine/graphics.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/gfn_font.h"
#include "reports/season_tables.h"
#include "reports/standings_graph.h"
#include "reports/weekly_reports.h"
#include "small_league.h"
#include "machine/printer.h"
#include "testkit/command.h"
#include "testkit/pdf_reader.h"
#include "ui/report_output.h"

namespace {

using reportstest::ReportTest;

// Takes a report the whole way to paper: the procedure prints to the scripted printer, the
// captured job is laid out on letter pages and written as a PDF, and the tests measure that PDF.
// Positions are in points, 72 to the inch.
class PrintedReportTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    ASSERT_TRUE(LoadSeasonTotals(totals));
    LoadWeekPlays(weekPlays);
    output = ReportOutput{PrinterTarget, LetterPaper, OrdinaryPrinter, ""};
  }
  // Prints the procedure and writes its job as a PDF; the PDF's path.
  std::string PrintToPdf(bool (*procedure)(ReportContext&)) {
    // Without this the job would still hold what an earlier report printed, and the page count and
    // word positions would cover both.
    m.printer->printed.clear();
    ReportContext report{totals, weekPlays, output, 0};
    EXPECT_TRUE(procedure(report));
    std::string pdf;
    const auto paper = machine::LetterPaper;
    EXPECT_TRUE(machine::WritePrintJobPdf(machine::LayOutPrintJob(m.printer->printed, paper), paper, pdf));
    // The name is fixed, so a second call in the same test overwrites the first PDF.
    dir.Write("report.pdf", pdf);
    return dir.path() + "/report.pdf";
  }
};

TEST_F(PrintedReportTest, WeeklyWinningReportKeepsItsPageAndColumns) {
  const std::string path = PrintToPdf(PrintWeeklyWinning);
  EXPECT_EQ(testkit::PdfPageCount(path), 1) << "the closing form feed adds no page";
  const std::string text = testkit::PdfLayoutText(path);
  for (const char* expected : {"ZORVALE", "TEST LEAGUE", "Week: 2 1992 Season", "WEEKLY WINNING REPORT",
                               "SEASON STANDINGS REPORT"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  const auto words = testkit::PdfWords(path);
  const double column = 7.2;  // ten characters to the inch
  const auto at = [&](const char* word) { return testkit::FindPdfWord(words, word); };
  // "Franchise" at column 10, the first franchise line four lines below it; "PAGE" at column 75.
  EXPECT_NEAR(at("Franchise").xMin, machine::PrintMarginLeft + 9 * column, 1);
  // Columns count from 1, so column 75 starts 74 character widths, 532.8 points, right of the
  // margin.
  EXPECT_NEAR(at("PAGE").xMin, machine::PrintMarginLeft + 74 * column, 1);
  // Two lines of 12 points each, 24 in all, lie between the heading and this row.
  EXPECT_NEAR(at("Bears").yMin - at("Franchise").yMin, 2 * 12, 1);
  EXPECT_NEAR(at("TEST").yMin - at("ZORVALE").yMin, 12, 0.5) << "six lines to the inch";
  EXPECT_LT(at("ZORVALE").yMin, 72 + 12) << "the header near the top of the page";
  EXPECT_NEAR(at("Bears").xMin, at("Franchise").xMin, 0.5);
}

TEST_F(PrintedReportTest, CompressedPitchFitsTheWideReportOnLetterPaper) {
  const std::string path = PrintToPdf(PrintScoringPlays);
  const auto words = testkit::PdfWords(path);
  ASSERT_FALSE(words.empty());
  double right = 0;
  for (const auto& w : words) right = std::max(right, w.xMax);
  EXPECT_LT(right, 612 - machine::PrintMarginLeft + 2) << "132 columns within the page";
  EXPECT_GT(right, 612 - machine::PrintMarginLeft - 10) << "the right-hand block reaches the right margin";
  // Its characters are compressed: seventeen to the inch, not ten.
  const auto header = testkit::FindPdfWord(words, "ZORVALE");
  ASSERT_EQ(header.page, 1);
  EXPECT_NEAR((header.xMax - header.xMin) / 7, 72 / 17.14, 0.2);
}

// A printer that takes only its own bytes (a file or a command) gets the screen print of each chart.
TEST_F(PrintedReportTest, ToABytePrinterTheStandingsGraphPrintsAsAPictureOfEachChart) {
  for (const char* font : {"Helv8.GFN", "Helv12.GFN"})
    std::filesystem::copy_file(std::string(ZORVALE_BINARY_DIR) + "/share/zorvale/" + font, dir.path() + "/" + font);
  ASSERT_TRUE(ChartInit());
  struct Case {
    const char* resolution;
    int pages;
  } cases[] = {{"", 2}, {"100", 1}};  // the laser takes both charts on one page
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    m.printer->printed.clear();
    StandingsGraphRequest request;
    request.values = {87, 80, 72, 64, 53};
    request.names = {"Aces", "Bears", "Colts", "Dolphins", "Eagles"};
    request.target = GraphTarget::Printer;
    request.graphicsResolution = c.resolution;
    StartReportOutput(0, 1);
    std::string error;
    ASSERT_TRUE(DrawStandingsGraph(request, error)) << error;
    std::string pdf;
    ASSERT_TRUE(machine::WritePrintJobPdf(machine::LayOutPrintJob(m.printer->printed, machine::LetterPaper),
                                          machine::LetterPaper, pdf));
    dir.Write("graph.pdf", pdf);
    const std::string path = dir.path() + "/graph.pdf";
    EXPECT_EQ(testkit::PdfPageCount(path), c.pages);
    const auto images = testkit::PdfImages(path);
    ASSERT_EQ(images.size(), static_cast<size_t>(c.pages)) << "one picture a page";
    for (const auto& image : images) {
      EXPECT_GE(image.width, 400) << "the chart, across";
      EXPECT_LE(image.width, 720);
      EXPECT_GE(image.height, c.pages == 1 ? 2 * 300 : 300);
    }
  }
  machine::ResetGraphics();
}

// A printer of today (a PDF job) gets each chart as lines, fills and texts: no picture of dots,
// the chart's words found by a reader, a few kilobytes a page; the laser's three charts share the
// first page, the ordinary printer gives each chart a page.
TEST_F(PrintedReportTest, TheStandingsGraphPrintsIntoThePdfAsLinesAndText) {
  for (const char* font : {"Helv8.GFN", "Helv12.GFN"})
    std::filesystem::copy_file(std::string(ZORVALE_BINARY_DIR) + "/share/zorvale/" + font, dir.path() + "/" + font);
  ASSERT_TRUE(ChartInit());
  const std::vector<std::string> names = {"Aces", "Bears", "Colts", "Dolphins", "Eagles", "Falcons", "Giants", "Hawks",
                                          "Indians", "Jets", "Kings", "Lions", "Mets", "Nets", "Owls", "Pilots"};
  setenv("ZORVALE_PAPER", "letter", 1);
  // Prints the graph of n franchises as one PDF job; its file.
  auto printGraph = [&](size_t n, const char* resolution) {
    std::filesystem::remove_all(dir.path() + "/printed");
    std::filesystem::create_directory(dir.path() + "/printed");
    setenv("ZORVALE_PRINTER", ("pdf:" + dir.path() + "/printed").c_str(), 1);
    machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
    StandingsGraphRequest request;
    for (size_t k = 0; k < n; ++k) request.values.push_back(static_cast<int>(95 - 4 * k));
    request.names.assign(names.begin(), names.begin() + static_cast<long>(n));
    request.target = GraphTarget::Printer;
    request.graphicsResolution = resolution;
    StartReportOutput(0, 1);
    std::string error;
    EXPECT_TRUE(DrawStandingsGraph(request, error)) << error;
    EXPECT_TRUE(EndPrintJob());
    std::string path;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/printed")) path = entry.path().string();
    return path;
  };
  struct Case {
    const char* name;
    size_t franchises;
    const char* resolution;
    std::vector<int> chartsOnPage;  // the first franchise of each page's charts
  };
  const Case cases[] = {
      {"ordinary printer: a chart a page", 8, "", {1, 5}},
      {"laser: three charts on the first page, the rest on the second", 16, "100", {1, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = printGraph(c.franchises, c.resolution);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(testkit::PdfPageCount(path), static_cast<int>(c.chartsOnPage.size()));
    EXPECT_TRUE(testkit::PdfImages(path).empty()) << "no picture of dots";
    const std::string text = testkit::PdfLayoutText(path);
    for (const char* words : {"SEASON", "STANDINGS", "FRANCHISE", "NAMES"})
      EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    const auto found = testkit::PdfWords(path);
    for (size_t k = 0; k < c.franchises; ++k) {
      const auto word = testkit::FindPdfWord(found, names[k]);
      int page = 0;
      for (size_t p = 0; p < c.chartsOnPage.size(); ++p)
        if (static_cast<int>(k) + 1 >= c.chartsOnPage[p]) page = static_cast<int>(p) + 1;
      EXPECT_EQ(word.page, page) << names[k];
      EXPECT_GT(word.xMin, 0);
      EXPECT_LT(word.xMax, 612);
    }
  }
  // A graph page, font and all, is a few kilobytes: lines and texts, not a picture.
  const auto one = std::filesystem::file_size(printGraph(4, ""));
  EXPECT_LT(one, 10u * 1024);
  const auto two = std::filesystem::file_size(printGraph(8, ""));
  EXPECT_LT(two - one, 5u * 1024) << one << " " << two << ": each further page";
  const std::string fonts = testkit::CommandOutput("pdffonts '" + printGraph(4, "") + "'");
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;
  for (const char* name : {"ZORVALE_PRINTER", "ZORVALE_PAPER"}) unsetenv(name);
  machine::ResetGraphics();
}

}  // namespace
