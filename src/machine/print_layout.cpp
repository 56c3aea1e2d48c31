/*
 * Turns the byte stream of a print job into pages of placed text, dot images and drawings,
 * measured in points with y growing downward, and chooses the paper. LayOutPrintJob runs one
 * Layout over the job: Step takes a character or a whole escape sequence at a time and moves a
 * shared position, and drawings are slotted in between steps by their byte offset. Dots gather by
 * resolution and become images only when EndPage closes the page. Both dot-matrix and laser
 * escapes are understood, and the byte after the escape decides which kind it is.
 */
#include "machine/print_layout.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace machine {

namespace {

// The paper of the locale (LC_PAPER), when the locale has one. glibc answers each size in
// millimetres as a word in the pointer's place: only its low 32 bits are the value.
bool LocalePaper(PaperSize& paper) {
  // The empty name takes the locale from the environment, without changing the locale the rest of
  // the program runs in.
  locale_t loc = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
  if (!loc) return false;
  const auto millimetres = [loc](nl_item item) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(item, loc)));
  };
  const uint32_t width = millimetres(_NL_PAPER_WIDTH), height = millimetres(_NL_PAPER_HEIGHT);
  freelocale(loc);
  // On false, paper is left as the caller had it.
  if (width == 0 || height == 0 || width > 2000 || height > 2000) return false;
  // These two sizes come rounded to whole millimetres, so they are matched by number: converting
  // 216 mm would give 612.3 points, where Letter is 612 wide.
  if (width == 210 && height == 297) {
    paper = A4Paper;
  } else if (width == 216 && height == 279) {
    paper = LetterPaper;
  } else {
    // There are 72 points and 25.4 mm to the inch: 148 x 210 mm becomes about 419.5 x 595.3
    // points.
    paper = PaperSize{width * 72 / 25.4, height * 72 / 25.4};
  }
  return true;
}

// The paper libpaper names: PAPERSIZE, else the papersize file (PAPERCONF or /etc/papersize).
// False when neither says anything, or names a paper libpaper does not know.
bool SystemPaper(PaperSize& paper) {
  paperinit();
  bool found = false;
  // The name is allocated by libpaper and freed here; the sizes are copied out of the paper entry
  // before paperdone.
  if (char* name = systempapername()) {
    if (const struct paper* known = paperinfo(name)) {
      paper = PaperSize{paperpswidth(known), paperpsheight(known)};
      found = paper.width > 0 && paper.height > 0;
    }
    std::free(name);
  }
  paperdone();
  return found;
}

}  // namespace

// The first source with an answer wins: the environment variable, then libpaper, then the locale,
// then Letter. The variable counts only as a4 or letter, in upper or lower case; another value,
// such as a5, is passed over and the system is asked.
PaperSize SettingsPaper() {
  std::string name;
  if (const char* s = std::getenv("ZORVALE_PAPER")) name = s;
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "a4") return A4Paper;
  if (name == "letter") return LetterPaper;
  PaperSize paper = LetterPaper;
  if (SystemPaper(paper) || LocalePaper(paper)) return paper;
  // The constant is returned rather than paper, because SystemPaper may have stored an unusable
  // size there before answering false.
  return LetterPaper;
}

namespace {

constexpr unsigned char Esc = 27;

// Black dots of one resolution, placed on the page in dot units.
struct DotCanvas {
  double dpiX = 0;
  double dpiY = 0;
  std::vector<std::pair<int, int>> dots;  // (column, row)
};

// Interprets one job. It keeps a reference to the drawings and a view of the job's bytes, so both
// must outlive Run.
class Layout {
 public:
  Layout(PaperSize paper, const std::vector<PlacedDrawing>& drawings) : paper_(paper), drawings_(drawings) {
    Reset();
  }

  void Run(std::string_view job) {
    job_ = job;
    pos_ = 0;
    while (pos_ < job_.size()) {
      PlaceDrawings(pos_);
      Step();
    }
    // Drawings handed over after the last byte still belong to the job, and the last page needs no
    // form feed to be kept.
    PlaceDrawings(job_.size());
    EndPage();
  }

  std::vector<PrintedPage> pages;
  int formFeeds = 0;

 private:
  // Past the end this yields 0, so a sequence cut short reads zeros instead of running off the
  // buffer.
  unsigned char Next() { return pos_ < job_.size() ? static_cast<unsigned char>(job_[pos_++]) : 0; }
  bool More() const { return pos_ < job_.size(); }

  // Restores pitch, line spacing and raster settings only; the position and what is already on the
  // page stay.
  void Reset() {
    cellWidth_ = 7.2;
    lineSpacing_ = 12;
    rasterDpi_ = 75;
    compression_ = 0;
  }

  void Step() {
    const unsigned char c = Next();
    switch (c) {
      case '\r': x_ = PrintMarginLeft; return;
      // A line feed keeps the column and never ends the page itself. The break comes from MakeRoom
      // when something is next printed, so trailing line feeds add no page.
      case '\n': y_ += lineSpacing_; return;
      case '\f':
        // Counted even when the page is blank and EndPage drops it, so this can exceed the number
        // of pages.
        ++formFeeds;
        EndPage();
        return;
      case '\t': {
        // Stops are every 8 cells from the left margin: column 3 goes to 8, and column 8 to 16.
        // The small addition keeps a position a rounding error below a column from counting as the
        // one before.
        const int column = static_cast<int>(std::floor((x_ - PrintMarginLeft) / cellWidth_ + 1e-6));
        x_ = PrintMarginLeft + (column / 8 + 1) * 8 * cellWidth_;
        return;
      }
      case '\b': x_ = std::max(PrintMarginLeft, x_ - cellWidth_); return;
      case 15: cellWidth_ = 72 / 17.14; return;  // compressed
      case 18: cellWidth_ = 7.2; return;         // compressed off: 10 per inch
      case Esc: Escape(); return;
      default: break;
    }
    if (c < 32 || c == 127) return;  // other controls print nothing
    Print(c);
  }

  // Room for one more line of the given height below the current position, or a new page.
  void MakeRoom(double height) {
    // The top margin also serves as the bottom one. At the top of a page no break is made, so an
    // item taller than the page is placed there instead of causing another page.
    if (y_ + height > paper_.height - PrintMarginTop + 0.01 && y_ > PrintMarginTop) {
      EndPage();
    }
  }

  // The drawings handed over before the byte at offset, each below what is printed so far.
  void PlaceDrawings(size_t offset) {
    // Offsets must be in ascending order, since the loop stops at the first drawing that lies
    // further on. An offset inside an escape sequence takes effect once that whole sequence is
    // done.
    for (; nextDrawing_ < drawings_.size() && drawings_[nextDrawing_].offset <= offset; ++nextDrawing_) {
      PrintedDrawing drawing = drawings_[nextDrawing_].drawing;
      if (drawing.width <= 0 || drawing.height <= 0) continue;
      MakeRoom(drawing.height);
      // Centred, but never left of the margin: 432 points on paper 612 wide gives x 90, if the
      // margin is no larger.
      drawing.x = std::max(PrintMarginLeft, (paper_.width - drawing.width) / 2);
      drawing.y = y_;
      y_ += drawing.height;
      x_ = PrintMarginLeft;
      page_.drawings.push_back(std::move(drawing));
      inked_ = true;
    }
  }

  void Print(unsigned char c) {
    MakeRoom(lineSpacing_);
    auto& texts = page_.texts;
    // A character joins the last run only on the same line, at the same pitch and exactly where
    // that run ends. A run of 5 cells of 7.2 from x 36 takes the next character at x 72; a jump or
    // an overprint starts a new run.
    if (texts.empty() || std::abs(texts.back().y - y_) > 0.01 || std::abs(texts.back().cellWidth - cellWidth_) > 0.001 ||
        std::abs(texts.back().x + texts.back().text.size() * cellWidth_ - x_) > 0.01) {
      texts.push_back(PrintedText{x_, y_, cellWidth_, lineSpacing_, {}});
    }
    texts.back().text.push_back(static_cast<char>(c));
    // Spaces stay in the text but do not make a page worth keeping.
    if (c != ' ') inked_ = true;
    x_ += cellWidth_;
  }

  void EndPage() {
    // Images are made first because AddImage marks the page as inked, and that mark decides
    // whether the page is kept.
    for (auto& canvas : canvases_) AddImage(canvas.second);
    canvases_.clear();
    if (inked_) pages.push_back(std::move(page_));
    page_ = PrintedPage{};
    inked_ = false;
    x_ = PrintMarginLeft;
    y_ = PrintMarginTop;
  }

  // Crops the canvas to the box around its dots, then fills a row-by-row grid with 1 for black.
  // Dots struck twice fall on the same cell.
  void AddImage(const DotCanvas& canvas) {
    if (canvas.dots.empty()) return;
    int left = canvas.dots[0].first, right = left, top = canvas.dots[0].second, bottom = top;
    for (auto [col, row] : canvas.dots) {
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
    PrintedImage image;
    image.dotWidth = 72 / canvas.dpiX;
    image.dotHeight = 72 / canvas.dpiY;
    image.x = left * image.dotWidth;
    image.y = top * image.dotHeight;
    image.columns = right - left + 1;
    image.rows = bottom - top + 1;
    image.dots.assign(static_cast<size_t>(image.columns) * image.rows, 0);
    for (auto [col, row] : canvas.dots) image.dots[static_cast<size_t>(row - top) * image.columns + (col - left)] = 1;
    page_.images.push_back(std::move(image));
    inked_ = true;
  }

  void Dot(double dpiX, double dpiY, double xPoints, double yPoints) {
    // The key combines both resolutions, 120 x 72 giving 120072, so bands of one resolution on a
    // page end up in one image.
    const int key = static_cast<int>(dpiX * 1000 + dpiY);
    auto& canvas = canvases_[key];
    canvas.dpiX = dpiX;
    canvas.dpiY = dpiY;
    // Points become whole dots: 36 points at 300 dpi is dot 150.
    canvas.dots.emplace_back(static_cast<int>(std::lround(xPoints * dpiX / 72)),
                             static_cast<int>(std::lround(yPoints * dpiY / 72)));
  }

  // --- escape sequences ---------------------------------------------------------------------

  void Escape() {
    if (!More()) return;
    const unsigned char c = Next();
    // ESC * begins both a laser sequence and dot-matrix graphics, so the next byte is looked at
    // without being taken. A letter such as t means laser, while graphics modes such as 0 to 7 or
    // 32 to 40 fall outside the tested ranges.
    if ((c == '(' || c == ')' || c == '&' || c == '*' || c == '%') && More()) {
      const unsigned char group = static_cast<unsigned char>(job_[pos_]);
      const bool pcl = (group >= 0x60 && group <= 0x7E) || std::isdigit(group) || group == '-' || group == '+';
      if (pcl) {
        Parameterized(c);
        return;
      }
    }
    switch (c) {
      case '*': EpsonGraphics(Next()); return;
      case 'K': EpsonGraphics(0); return;
      case 'L': EpsonGraphics(1); return;
      case 'Y': EpsonGraphics(2); return;
      case 'Z': EpsonGraphics(3); return;
      case '0': lineSpacing_ = 9; return;
      case '1': lineSpacing_ = 7; return;
      case '2': lineSpacing_ = 12; return;
      // The argument counts 1/216 inch, a third of a point: 24 gives 8 points, the height of one
      // 8-dot band, so bands join without a gap.
      case '3': lineSpacing_ = Next() / 3.0; return;
      case 'A': lineSpacing_ = Next(); return;
      case 'J': y_ += Next() / 3.0; return;
      case 'P': cellWidth_ = 7.2; return;
      case 'M': cellWidth_ = 6; return;
      case 'g': cellWidth_ = 4.8; return;
      case 15: cellWidth_ = 72 / 17.14; return;
      case '!': {
        const unsigned char mode = Next();
        // Compressed wins when both bits are set: mode 5 gives 72 / 17.14.
        cellWidth_ = (mode & 4) ? 72 / 17.14 : (mode & 1) ? 6 : 7.2;
        return;
      }
      case '@': Reset(); return;
      case 'E': Reset(); return;  // the laser's reset; the dot-matrix printer's bold is not kept
      // One-byte arguments of settings that change nothing of the layout.
      case '-': case 'W': case 'Q': case 'l': case 'x': case 'k': case 'S': case 'w': case 'p':
      case 'C': case 'N': case 't': case 'R': case 'U':
        // After C, a zero byte means the length follows in another byte, so both are taken;
        // otherwise the second would be printed or obeyed.
        if (c == 'C' && More() && job_[pos_] == 0) Next();
        Next();
        return;
      default: return;  // no arguments, or not known: only the escape itself is dropped
    }
  }

  // ESC * m nL nH data: columns of 8 dots (24 in three bytes on the 24-pin modes), most
  // significant bit at the top.
  void EpsonGraphics(unsigned char mode) {
    const int low = Next();
    const int high = Next();
    // Low byte first: 224 and 1 make 480 columns, 8 inches at 60 dpi.
    const int columns = low + 256 * high;
    const bool pins24 = mode >= 32;
    double dpiX = 60;
    switch (mode) {
      case 0: case 32: dpiX = 60; break;
      case 1: case 2: case 33: dpiX = 120; break;
      case 3: dpiX = 240; break;
      case 4: dpiX = 80; break;
      case 5: dpiX = 72; break;
      case 6: case 38: dpiX = 90; break;
      case 7: dpiX = 144; break;
      case 39: dpiX = 180; break;
      case 40: dpiX = 360; break;
      default: break;
    }
    const double dpiY = pins24 ? 180 : 72;
    const int bytesPerColumn = pins24 ? 3 : 1;
    // The band is 8 points high, or 9.6 with 24 pins. Room is made before dots are placed, since
    // they are stored at the current y.
    MakeRoom((pins24 ? 24 : 8) * 72 / dpiY);
    for (int col = 0; col < columns && More(); ++col) {
      for (int b = 0; b < bytesPerColumn; ++b) {
        const unsigned char bits = Next();
        for (int bit = 0; bit < 8; ++bit) {
          if (bits & (0x80 >> bit)) Dot(dpiX, dpiY, x_ + col * 72 / dpiX, y_ + (b * 8 + bit) * 72 / dpiY);
        }
      }
      inked_ = true;
    }
    // Only x moves on; the job's own line feed takes the next band down.
    x_ += columns * 72 / dpiX;
  }

  // A laser escape: ESC, a parameter character, a group character, then values each ended by a
  // letter (lower case: another value of the same family follows).
  void Parameterized(unsigned char family) {
    unsigned char group = 0;
    // The group may be absent: in ESC %-12345X the minus sign starts the number, group stays 0,
    // and Pcl ignores the sequence.
    if (More() && job_[pos_] >= 0x60 && job_[pos_] <= 0x7E) group = Next();
    while (More()) {
      std::string number;
      while (More() && (std::isdigit(static_cast<unsigned char>(job_[pos_])) || job_[pos_] == '.' ||
                        job_[pos_] == '+' || job_[pos_] == '-'))
        number.push_back(static_cast<char>(Next()));
      if (!More()) return;
      const unsigned char letter = Next();
      const bool last = letter >= 0x40 && letter <= 0x5E;
      const bool known = (letter >= 0x40 && letter <= 0x5E) || (letter >= 0x60 && letter <= 0x7E);
      if (!known) return;
      // Upper case for both forms, so Pcl tests one letter: ESC &l1o6D arrives as O with 1, then D
      // with 6, which sets 12-point lines.
      const char command = static_cast<char>(std::toupper(letter));
      const bool relative = !number.empty() && (number[0] == '+' || number[0] == '-');
      const double value = number.empty() ? 0 : std::atof(number.c_str());
      // Commands that carry data move pos_ past it here, so the loop goes on after the data.
      Pcl(family, group, command, value, relative);
      if (last) return;
    }
  }

  // Applies one command to the layout; those it does not know change nothing. A W or transparent
  // data command must consume its count of bytes, or they would be printed as text.
  void Pcl(unsigned char family, unsigned char group, char command, double value, bool relative) {
    const auto count = static_cast<size_t>(std::max(0.0, value));
    if (family == '(' && group == 's') {
      if (command == 'H' && value > 0) cellWidth_ = 72 / value;
      if (command == 'W') Skip(count);
      return;
    }
    if (family == ')' && group == 's' && command == 'W') {
      Skip(count);
      return;
    }
    if (family == '&' && group == 'k' && command == 'S') {
      cellWidth_ = value == 2 ? 72 / 16.67 : value == 4 ? 6 : 7.2;
      return;
    }
    if (family == '&' && group == 'l') {
      if (command == 'D' && value > 0) lineSpacing_ = 72 / value;
      // The value is in 1/48 inch: 8 gives 12 points.
      if (command == 'C' && value > 0) lineSpacing_ = value * 72 / 48;
      return;
    }
    if (family == '&' && group == 'a') {
      if (command == 'C') x_ = Move(x_, PrintMarginLeft, value * cellWidth_, relative);
      if (command == 'R') y_ = Move(y_, PrintMarginTop, value * lineSpacing_, relative);
      // H and V count tenths of a point, while X and Y below count 1/300 inch.
      if (command == 'H') x_ = Move(x_, PrintMarginLeft, value / 10, relative);
      if (command == 'V') y_ = Move(y_, PrintMarginTop, value / 10, relative);
      return;
    }
    if (family == '&' && group == 'p' && command == 'X') {
      Skip(count);  // transparent print data
      return;
    }
    if (family != '*') return;
    if (group == 'p') {
      if (command == 'X') x_ = Move(x_, PrintMarginLeft, value * 72 / 300, relative);
      if (command == 'Y') y_ = Move(y_, PrintMarginTop, value * 72 / 300, relative);
      return;
    }
    if (group == 't' && command == 'R' && value > 0) rasterDpi_ = value;
    if (group == 'r') {
      // The height in rows has to arrive before the start command to keep the picture whole: 600
      // rows at 150 dpi ask for 288 points.
      if (command == 'T') rasterHeight_ = value;
      if (command == 'A') {
        rasterLeft_ = value >= 1 ? x_ : PrintMarginLeft;
        if (value < 1) x_ = PrintMarginLeft;
        // A picture whose height is known is kept whole on one page.
        if (rasterHeight_ > 0) MakeRoom(rasterHeight_ * 72 / rasterDpi_);
      }
      // Forgotten at the end of the picture, so the next one is not given room by an old height.
      if (command == 'B' || command == 'C') rasterHeight_ = 0;
      return;  // after B and C the position already follows the rows
    }
    if (group == 'b') {
      if (command == 'M') compression_ = static_cast<int>(value);
      if (command == 'Y') y_ += value * 72 / rasterDpi_;
      if (command == 'W') RasterRow(count);
    }
    if (group == 'c' && command == 'W') Skip(count);  // pattern data
  }

  // A signed number moves from the current position, an unsigned one from the margin rather than
  // the paper's edge.
  static double Move(double at, double origin, double amount, bool relative) {
    return relative ? at + amount : origin + amount;
  }

  void Skip(size_t count) { pos_ = std::min(job_.size(), pos_ + count); }

  // One row of laser raster, decompressed, at the current raster position.
  void RasterRow(size_t count) {
    // The view is taken before Skip moves on and is clipped to the job's end, so a short last row
    // gives what it has.
    const std::string_view data = job_.substr(pos_, std::min(count, job_.size() - pos_));
    Skip(count);
    std::string row;
    if (compression_ == 1) {
      // Pairs of a repeat count less one and a byte: 3 and FF give four bytes of FF. An odd byte
      // left over is ignored.
      for (size_t i = 0; i + 1 < data.size(); i += 2) row.append(static_cast<unsigned char>(data[i]) + 1u, data[i + 1]);
    } else if (compression_ == 2) {
      for (size_t i = 0; i < data.size();) {
        // The signed control byte chooses: 2 copies the next 3 bytes, -3 repeats the next byte 4
        // times, and -128 does nothing.
        const int control = static_cast<signed char>(data[i++]);
        if (control >= 0) {
          const size_t n = std::min(static_cast<size_t>(control) + 1, data.size() - i);
          row.append(data.substr(i, n));
          i += n;
        } else if (control != -128 && i < data.size()) {
          row.append(static_cast<size_t>(1 - control), data[i++]);
        }
      }
    } else {
      row.assign(data);
    }
    MakeRoom(72 / rasterDpi_);
    const double dot = 72 / rasterDpi_;
    for (size_t i = 0; i < row.size(); ++i) {
      const auto bits = static_cast<unsigned char>(row[i]);
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (0x80 >> bit)) Dot(rasterDpi_, rasterDpi_, rasterLeft_ + (i * 8 + bit) * dot, y_);
    }
    // A row without black dots still counts as content and takes its height.
    inked_ = true;
    y_ += dot;
  }

  PaperSize paper_;
  const std::vector<PlacedDrawing>& drawings_;
  size_t nextDrawing_ = 0;
  std::string_view job_;
  size_t pos_ = 0;
  PrintedPage page_;
  bool inked_ = false;
  // The current page's dots by resolution, emptied by EndPage.
  std::map<int, DotCanvas> canvases_;
  double x_ = PrintMarginLeft;
  double y_ = PrintMarginTop;
  double cellWidth_ = 7.2;
  double lineSpacing_ = 12;
  double rasterDpi_ = 75;
  double rasterLeft_ = PrintMarginLeft;
  double rasterHeight_ = 0;
  int compression_ = 0;
};

}  // namespace

// Takes the size on paper in points and leaves the position unset, because PlaceDrawings works it
// out.
PrintedDrawing DrawingOfFrame(const GraphicsFrame& frame, double width, double height) {
  PrintedDrawing drawing;
  drawing.width = width;
  drawing.height = height;
  drawing.pixelsWide = frame.width;
  drawing.pixelsHigh = frame.height;
  drawing.palette = frame.palette;
  drawing.shapes = frame.shapes;
  drawing.texts = frame.texts;
  return drawing;
}

// The drawings must be ordered by offset; formFeeds may be null when the count is not wanted.
std::vector<PrintedPage> LayOutPrintJob(std::string_view job, PaperSize paper, int* formFeeds,
                                        const std::vector<PlacedDrawing>& drawings) {
  Layout layout(paper, drawings);
  layout.Run(job);
  if (formFeeds) *formFeeds = layout.formFeeds;
  // A member is not moved out by a plain return, so without the explicit move all pages would be
  // copied.
  return std::move(layout.pages);
}

}  // namespace machine
