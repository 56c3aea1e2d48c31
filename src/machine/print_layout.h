// Lays out the byte stream of one print job as the printers of the day printed it: CR LF lines,
// form feeds, the pitch controls of the ordinary printer (15 compressed, 18 normal) and of the
// HP-compatible laser (ESC "(s<n>H"), and raster graphics (the dot-matrix ESC "*" bands, the
// laser's ESC "*b<n>W" rows). The pages it gives are drawn by the PDF writer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// Page size in points (1/72 inch).
struct PaperSize {
  double width = 612;
  double height = 792;
};
constexpr PaperSize LetterPaper{612, 792};
constexpr PaperSize A4Paper{595.28, 841.89};

// ZORVALE_PAPER ("letter" or "a4") when set; else the paper libpaper is told of (PAPERSIZE, the
// papersize file of PAPERCONF or /etc/papersize); else the paper of the locale (LC_PAPER); else
// Letter.
PaperSize SettingsPaper();

// A run of characters printed at one pitch; x and y are the top left of its first cell in
// points from the top left of the page. The text holds CP437 codes.
struct PrintedText {
  double x = 0;
  double y = 0;
  double cellWidth = 7.2;    // 72 / characters per inch
  double cellHeight = 12;    // the line spacing in force
  std::string text;
};

// A raster image: one byte per dot (1 black, 0 white), rows top to bottom.
struct PrintedImage {
  double x = 0;
  double y = 0;
  double dotWidth = 1;   // points per dot across
  double dotHeight = 1;  // points per dot down
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> dots;
  double Width() const { return columns * dotWidth; }
  double Height() const { return rows * dotHeight; }
};

struct PrintedPage {
  std::vector<PrintedText> texts;
  std::vector<PrintedImage> images;
};

// Margins of the printable area, in points.
constexpr double PrintMarginLeft = 18;
constexpr double PrintMarginTop = 18;

// The pages of one job. A form feed ends a page; printing past the bottom margin goes on at the
// top of a new page; form feeds with nothing printed between them give no empty pages; a job
// that prints nothing gives no pages. formFeeds, when given, counts the form feeds the printer
// acted on (a 12 inside raster data is a dot pattern, not a form feed).
std::vector<PrintedPage> LayOutPrintJob(std::string_view job, PaperSize paper, int* formFeeds = nullptr);

}  // namespace machine
