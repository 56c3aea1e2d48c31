// Lays out the byte stream of one print job as the printers of the day printed it: CR LF lines,
// form feeds, the pitch controls of the ordinary printer (15 compressed, 18 normal) and of the
// HP-compatible laser (ESC "(s<n>H"), and raster graphics (the dot-matrix ESC "*" bands, the
// laser's ESC "*b<n>W" rows). The pages it gives are drawn by the PDF writer.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/graphics.h"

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

// A picture handed over as its shapes and texts (a chart) instead of dots: the frame it was
// drawn on, pixelsWide x pixelsHigh, is scaled to width x height points, its top left at (x, y).
struct PrintedDrawing {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  int pixelsWide = 0;
  int pixelsHigh = 0;
  std::array<Rgb, 256> palette{};
  std::vector<RecordedShape> shapes;
  std::vector<RecordedText> texts;
};
// The drawing of a graphics frame at a printed size.
PrintedDrawing DrawingOfFrame(const GraphicsFrame& frame, double width, double height);

// A drawing in a job's bytes: it is printed where the byte at offset would have been.
struct PlacedDrawing {
  size_t offset = 0;
  PrintedDrawing drawing;
};

struct PrintedPage {
  std::vector<PrintedText> texts;
  std::vector<PrintedImage> images;
  std::vector<PrintedDrawing> drawings;
};

// Margins of the printable area, in points.
constexpr double PrintMarginLeft = 18;
constexpr double PrintMarginTop = 18;

// The pages of one job. A form feed ends a page; printing past the bottom margin goes on at the
// top of a new page; form feeds with nothing printed between them give no empty pages; a job
// that prints nothing gives no pages. formFeeds, when given, counts the form feeds the printer
// acted on (a 12 inside raster data is a dot pattern, not a form feed). Drawings are placed,
// centred across, where their offset is reached, on a new page when they do not fit below.
std::vector<PrintedPage> LayOutPrintJob(std::string_view job, PaperSize paper, int* formFeeds = nullptr,
                                        const std::vector<PlacedDrawing>& drawings = {});

}  // namespace machine
