#include "machine/print_pdf.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "machine/cp437.h"
#include "machine/font_subset.h"

namespace machine {
namespace {

// Arms of a CP437 line character: up, down, left, right; 0 none, 1 single, 2 double.
struct BoxArms {
  unsigned char code;
  std::array<int, 4> arms;
};
// Every code from 0xB3 to 0xDA has a row. For example 0xC9 is {0, 2, 0, 2}: double arms down and
// right, a top left corner.
constexpr BoxArms BoxCharacters[] = {
    {0xB3, {1, 1, 0, 0}}, {0xB4, {1, 1, 1, 0}}, {0xB5, {1, 1, 2, 0}}, {0xB6, {2, 2, 1, 0}}, {0xB7, {0, 2, 1, 0}},
    {0xB8, {0, 1, 2, 0}}, {0xB9, {2, 2, 2, 0}}, {0xBA, {2, 2, 0, 0}}, {0xBB, {0, 2, 2, 0}}, {0xBC, {2, 0, 2, 0}},
    {0xBD, {2, 0, 1, 0}}, {0xBE, {1, 0, 2, 0}}, {0xBF, {0, 1, 1, 0}}, {0xC0, {1, 0, 0, 1}}, {0xC1, {1, 0, 1, 1}},
    {0xC2, {0, 1, 1, 1}}, {0xC3, {1, 1, 0, 1}}, {0xC4, {0, 0, 1, 1}}, {0xC5, {1, 1, 1, 1}}, {0xC6, {1, 1, 0, 2}},
    {0xC7, {2, 2, 0, 1}}, {0xC8, {2, 0, 0, 2}}, {0xC9, {0, 2, 0, 2}}, {0xCA, {2, 0, 2, 2}}, {0xCB, {0, 2, 2, 2}},
    {0xCC, {2, 2, 0, 2}}, {0xCD, {0, 0, 2, 2}}, {0xCE, {2, 2, 2, 2}}, {0xCF, {1, 0, 2, 2}}, {0xD0, {2, 0, 1, 1}},
    {0xD1, {0, 1, 2, 2}}, {0xD2, {0, 2, 1, 1}}, {0xD3, {2, 0, 0, 1}}, {0xD4, {1, 0, 0, 2}}, {0xD5, {0, 1, 0, 2}},
    {0xD6, {0, 2, 0, 1}}, {0xD7, {2, 2, 1, 1}}, {0xD8, {1, 1, 2, 2}}, {0xD9, {1, 0, 1, 0}}, {0xDA, {0, 1, 0, 1}},
};

const BoxArms* FindBox(unsigned char code) {
  for (const auto& box : BoxCharacters)
    if (box.code == code) return &box;
  return nullptr;
}

// Must agree with what DrawCharacter handles: a code accepted here but unknown there would leave
// an empty cell, and one missing here would go through the font instead.
bool DrawnCharacter(unsigned char code) {
  return FindBox(code) || (code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF) || code == 0xFE;
}

// The Windows-1252 byte (the encoding of the built-in font) for a CP437 character; '?' when it
// has none.
char WinAnsiByte(unsigned char code) {
  // One byte comes back for each cell, so columns keep their places even where '?' stands in.
  if (code < 128) return static_cast<char>(code);
  const char32_t u = Cp437ToUnicode(code);
  // Windows-1252 equals Unicode in this range: 0x82 is U+00E9 and becomes byte 0xE9.
  if (u >= 0xA0 && u <= 0xFF) return static_cast<char>(u);
  if (u == 0x192) return static_cast<char>(0x83);
  if (u == 0x2022) return static_cast<char>(0x95);
  return '?';
}

struct Geometry {
  double pageHeight;
  double fit;  // across: the job's widest line fills the paper's width between the margins
  // Narrowing is about the left margin, which stays put: with fit 0.5, x = 118 lands at 18 + 100 *
  // 0.5 = 68.
  double X(double x) const { return PrintMarginLeft + (x - PrintMarginLeft) * fit; }
  double Y(double y) const { return pageHeight - y; }
};

// The free monospace fonts a Debian system has, in the order they are preferred; the first found
// is embedded in every job, cut down to the characters a page can hold.
constexpr const char* MonospaceFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
};
// A monospace glyph's advance, as a part of the font size (0.6 for Courier).
double Advance(HPDF_Font font) {
  const HPDF_INT width = HPDF_Font_GetUnicodeWidth(font, 'M');
  return width > 0 ? width / 1000.0 : 0.6;
}

// The characters a page's text can hold: the Windows-1252 ones the text is written in.
std::vector<char32_t> PageCharacters() {
  std::vector<char32_t> characters;
  for (char32_t c = 0x20; c < 0x7F; ++c) characters.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) characters.push_back(c);
  characters.push_back(0x192);
  characters.push_back(0x2022);
  return characters;
}

// The first of the fonts found, cut down to the page's characters (made once); empty when none
// can be read.
const std::string& FontSubset() {
  static const std::string subset = [] {
    for (const char* path : MonospaceFonts) {
      std::ifstream in(path, std::ios::binary);
      const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string cut;
      if (!font.empty() && SubsetTrueTypeFont(font, PageCharacters(), cut)) return cut;
    }
    return std::string();
  }();
  return subset;
}

// The subset font loaded into the document from a file of its own, unlinked at once (the
// document keeps it open until it is written). failed: the document's error flag, cleared again
// when the font cannot be loaded: the viewer's Courier stands in then.
HPDF_Font EmbeddedFont(HPDF_Doc doc, bool& failed) {
  const std::string& subset = FontSubset();
  if (!subset.empty()) {
    char path[] = "/tmp/zorvale-font-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) {
      const bool written = write(fd, subset.data(), subset.size()) == static_cast<ssize_t>(subset.size());
      close(fd);
      const char* name = written ? HPDF_LoadTTFontFromFile(doc, path, HPDF_TRUE) : nullptr;
      unlink(path);
      if (name)
        if (HPDF_Font font = HPDF_GetFont(doc, name, "WinAnsiEncoding")) return font;
      HPDF_ResetError(doc);
      failed = false;
    }
  }
  return HPDF_GetFont(doc, "Courier", "WinAnsiEncoding");
}

// Only adds a segment to the current path; nothing shows until the caller strokes it.
void Line(HPDF_Page page, double x1, double y1, double x2, double y2) {
  HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1));
  HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2));
}

// A line, block or shade character in the cell whose top left is (left, top) in page space.
void DrawCharacter(HPDF_Page page, const Geometry& g, unsigned char code, double left, double top, double width,
                   double height) {
  // y0 is the upper edge and the larger number, since PDF y grows upwards; rectangles below
  // therefore start from y1.
  const double x0 = g.X(left), x1 = g.X(left + width), y0 = g.Y(top), y1 = g.Y(top + height);
  const double w = x1 - x0, h = y0 - y1;
  auto fill = [&](double fx, double fy, double fw, double fh, double gray) {
    HPDF_Page_SetGrayFill(page, static_cast<HPDF_REAL>(gray));
    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(fx), static_cast<HPDF_REAL>(fy), static_cast<HPDF_REAL>(fw),
                        static_cast<HPDF_REAL>(fh));
    HPDF_Page_Fill(page);
    // Back to black, because text drawn later takes the same fill colour.
    HPDF_Page_SetGrayFill(page, 0);
  };
  switch (code) {
    case 0xB0: fill(x0, y1, w, h, 0.75); return;
    case 0xB1: fill(x0, y1, w, h, 0.5); return;
    case 0xB2: fill(x0, y1, w, h, 0.25); return;
    case 0xDB: fill(x0, y1, w, h, 0); return;
    case 0xDC: fill(x0, y1, w, h / 2, 0); return;
    case 0xDD: fill(x0, y1, w / 2, h, 0); return;
    case 0xDE: fill(x0 + w / 2, y1, w / 2, h, 0); return;
    case 0xDF: fill(x0, y1 + h / 2, w, h / 2, 0); return;
    // A square half a cell wide, centred in the cell.
    case 0xFE: fill(x0 + w / 4, y1 + h / 2 - w / 4, w / 2, w / 2, 0); return;
    default: break;
  }
  const BoxArms* box = FindBox(code);
  if (!box) return;
  const double cx = x0 + w / 2, cy = y1 + h / 2;
  // In a 7.2 by 12 cell the gap is 1.2, so the lines of a double arm lie 2.4 points apart.
  const double gap = std::min(w, h) / 6;
  HPDF_Page_SetLineWidth(page, 0.5);
  const auto [up, down, left_, right] = box->arms;
  // Each arm runs from the centre to the cell's edge; a double arm is two lines either side.
  for (int offset : {-1, 1}) {
    if (up) Line(page, cx + (up == 2 ? offset * gap : 0), cy, cx + (up == 2 ? offset * gap : 0), y0);
    if (down) Line(page, cx + (down == 2 ? offset * gap : 0), cy, cx + (down == 2 ? offset * gap : 0), y1);
    if (left_) Line(page, cx, cy + (left_ == 2 ? offset * gap : 0), x0, cy + (left_ == 2 ? offset * gap : 0));
    if (right) Line(page, cx, cy + (right == 2 ? offset * gap : 0), x1, cy + (right == 2 ? offset * gap : 0));
  }
  // Ends the path as well as painting it; libharu accepts no text object while a path is open.
  HPDF_Page_Stroke(page);
}

void DrawText(HPDF_Page page, HPDF_Font font, const Geometry& g, const PrintedText& run) {
  // The glyphs as large as the cell allows, within the line; columns wider than the glyphs get
  // the difference as space between the characters.
  const double advance = Advance(font);
  const double cell = run.cellWidth * g.fit;
  const double size = std::clamp(std::min(cell / advance, run.cellHeight), 4.0, 12.0);
  const double spacing = std::max(0.0, cell - advance * size);
  const double scaling = std::min(100.0, cell / (advance * size) * 100);
  // Plain characters go out in runs; line characters are drawn, breaking the run.
  size_t i = 0;
  while (i < run.text.size()) {
    const auto code = static_cast<unsigned char>(run.text[i]);
    if (DrawnCharacter(code)) {
      DrawCharacter(page, g, code, run.x + i * run.cellWidth, run.y, run.cellWidth, run.cellHeight);
      ++i;
      continue;
    }
    std::string piece;
    const size_t start = i;
    while (i < run.text.size() && !DrawnCharacter(static_cast<unsigned char>(run.text[i])))
      piece.push_back(WinAnsiByte(static_cast<unsigned char>(run.text[i++])));
    const size_t end = piece.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    piece.resize(end + 1);
    const size_t lead = piece.find_first_not_of(' ');
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    HPDF_Page_SetHorizontalScalling(page, static_cast<HPDF_REAL>(scaling));
    HPDF_Page_SetCharSpace(page, static_cast<HPDF_REAL>(spacing));
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(g.X(run.x + (start + lead) * run.cellWidth)),
                      static_cast<HPDF_REAL>(g.Y(run.y + size * 0.78)), piece.c_str() + lead);
    HPDF_Page_EndText(page);
  }
}

// Needs columns * rows entries in image.dots, row after row.
void DrawImage(HPDF_Doc pdf, HPDF_Page page, const Geometry& g, const PrintedImage& image) {
  // One bit a dot, rows padded to whole bytes; in grey 1 is white.
  const size_t rowBytes = (static_cast<size_t>(image.columns) + 7) / 8;
  // Starts all white, padding bits included; black dots then clear their bits. With 10 columns a
  // row takes 2 bytes, and column 9 clears 0x40 in the second.
  std::vector<HPDF_BYTE> bits(rowBytes * image.rows, 0xFF);
  for (int r = 0; r < image.rows; ++r)
    for (int c = 0; c < image.columns; ++c)
      if (image.dots[static_cast<size_t>(r) * image.columns + c])
        bits[r * rowBytes + c / 8] &= static_cast<HPDF_BYTE>(~(0x80 >> (c % 8)));
  HPDF_Image picture = HPDF_LoadRawImageFromMem(pdf, bits.data(), static_cast<HPDF_UINT>(image.columns),
                                                static_cast<HPDF_UINT>(image.rows), HPDF_CS_DEVICE_GRAY, 1);
  if (!picture) return;
  // PDF places an image by its lower left corner, hence the added height. Only the width is
  // narrowed by fit.
  HPDF_Page_DrawImage(page, picture, static_cast<HPDF_REAL>(g.X(image.x)),
                      static_cast<HPDF_REAL>(g.Y(image.y + image.Height())),
                      static_cast<HPDF_REAL>(image.Width() * g.fit), static_cast<HPDF_REAL>(image.Height()));
}

// One scale across for the whole job, so that its pages match: the job's width (its lines to
// their last character printed, its pictures) fills the paper between the margins, as far as its
// letters can grow without outgrowing their line; a job wider than the paper is narrowed to fit.
double JobScale(const std::vector<PrintedPage>& pages, PaperSize paper, double advance) {
  double right = PrintMarginLeft;
  double growth = 1e9;
  for (const auto& page : pages) {
    for (const auto& run : page.texts) {
      const size_t end = run.text.find_last_not_of(' ');
      if (end == std::string::npos) continue;
      right = std::max(right, run.x + (end + 1) * run.cellWidth);
      growth = std::min(growth, std::min(run.cellHeight, 12.0) * advance / run.cellWidth);
    }
    for (const auto& image : page.images) right = std::max(right, image.x + image.Width());
  }
  if (right - PrintMarginLeft < 1) return 1;
  const double fill = (paper.width - 2 * PrintMarginLeft) / (right - PrintMarginLeft);
  return fill < 1 ? fill : std::max(1.0, std::min(fill, growth));
}

// How much ink a colour of the picture takes, 0 (the background, white) to 1: as dense as the
// colour is bright on the screen, and never so faint that what was drawn disappears.
double InkOf(const PrintedDrawing& d, int colour) {
  if (colour <= 0 || colour > 255) return 0;
  const Rgb c = d.palette[static_cast<size_t>(colour)];
  return std::max(64, (c.r * 30 + c.g * 59 + c.b * 11) / 100) / 255.0;
}

// The letters' height above the baseline, as a part of the font size (DejaVu and Liberation
// capitals: about 0.73).
constexpr double CapHeight = 0.73;

// A chart handed over as shapes: fills in grey as dark as their colour and pattern, lines and
// texts in black, the texts in the document's font stretched to the boxes the chart gave them.
void DrawDrawing(HPDF_Page page, HPDF_Font font, double pageHeight, const PrintedDrawing& d) {
  if (d.pixelsWide <= 0 || d.pixelsHigh <= 0) return;
  const double sx = d.width / d.pixelsWide, sy = d.height / d.pixelsHigh;
  auto px = [&](double x) { return static_cast<HPDF_REAL>(d.x + (x + 0.5) * sx); };
  auto py = [&](double y) { return static_cast<HPDF_REAL>(pageHeight - (d.y + (y + 0.5) * sy)); };
  HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(std::clamp(std::min(sx, sy), 0.3, 0.8)));
  HPDF_Page_SetLineCap(page, HPDF_PROJECTING_SCUARE_END);
  for (const RecordedShape& shape : d.shapes) {
    if (shape.points.empty()) continue;
    if (shape.kind == RecordedShape::Kind::Fill) {
      const double ink = InkOf(d, shape.colour) * shape.coverage;
      if (ink <= 0) continue;
      HPDF_Page_SetGrayFill(page, static_cast<HPDF_REAL>(1 - ink));
      HPDF_Page_MoveTo(page, px(shape.points[0].x), py(shape.points[0].y));
      for (size_t i = 1; i < shape.points.size(); ++i) HPDF_Page_LineTo(page, px(shape.points[i].x), py(shape.points[i].y));
      HPDF_Page_ClosePath(page);
      HPDF_Page_Fill(page);
    } else if (InkOf(d, shape.colour) > 0 && shape.points.size() >= 2) {
      HPDF_Page_MoveTo(page, px(shape.points[0].x), py(shape.points[0].y));
      HPDF_Page_LineTo(page, px(shape.points[1].x), py(shape.points[1].y));
      HPDF_Page_Stroke(page);
    }
  }
  HPDF_Page_SetGrayFill(page, 0);
  const double advance = Advance(font);
  for (const RecordedText& t : d.texts) {
    if (t.text.find_first_not_of(' ') == std::string::npos || t.size <= 0) continue;
    std::string text;
    for (char c : t.text) text.push_back(WinAnsiByte(static_cast<unsigned char>(c)));
    // Across the text and along it, in points.
    const double across = t.size * (t.vertical ? sx : sy);
    const double along = t.width * (t.vertical ? sy : sx);
    const double size = across / CapHeight;
    const double natural = text.size() * advance * size;
    const double scaling = along > 0 ? std::clamp(along / natural * 100, 30.0, 300.0) : 100;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    HPDF_Page_SetHorizontalScalling(page, static_cast<HPDF_REAL>(scaling));
    HPDF_Page_SetCharSpace(page, 0);
    if (t.vertical) {
      // Written upwards: the baseline on the box's right, from its foot.
      HPDF_Page_SetTextMatrix(page, 0, 1, -1, 0, static_cast<HPDF_REAL>(d.x + (t.x + t.size) * sx),
                              static_cast<HPDF_REAL>(pageHeight - (d.y + (t.y + t.width) * sy)));
    } else {
      HPDF_Page_SetTextMatrix(page, 1, 0, 0, 1, static_cast<HPDF_REAL>(d.x + t.x * sx),
                              static_cast<HPDF_REAL>(pageHeight - (d.y + (t.y + t.size) * sy)));
    }
    HPDF_Page_ShowText(page, text.c_str());
    HPDF_Page_EndText(page);
  }
}

// The flag is only ever set here, so an early error still counts at the end.
void NoteError(HPDF_STATUS, HPDF_STATUS, void* failed) { *static_cast<bool*>(failed) = true; }

}  // namespace

bool WritePrintJobPdf(const std::vector<PrintedPage>& pages, PaperSize paper, std::string& pdf,
                      const std::string& title) {
  pdf.clear();
  bool failed = false;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> doc(HPDF_New(NoteError, &failed), HPDF_Free);
  if (!doc) return false;
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, "Zorvale");
  if (!title.empty()) HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, title.c_str());
  HPDF_Font font = EmbeddedFont(doc.get(), failed);

  Geometry g{paper.height, JobScale(pages, paper, Advance(font))};

  for (const auto& printed : pages) {
    HPDF_Page page = HPDF_AddPage(doc.get());
    if (!page) return false;
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(paper.width));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(paper.height));
    for (const auto& image : printed.images) DrawImage(doc.get(), page, g, image);
    for (const auto& drawing : printed.drawings) DrawDrawing(page, font, paper.height, drawing);
    for (const auto& run : printed.texts) DrawText(page, font, g, run);
  }
  if (failed || HPDF_SaveToStream(doc.get()) != HPDF_OK) return false;
  const HPDF_UINT32 size = HPDF_GetStreamSize(doc.get());
  std::string bytes(size, '\0');
  HPDF_UINT32 got = size;
  if (HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &got) != HPDF_OK &&
      got != size)
    return false;
  bytes.resize(got);
  if (failed) return false;
  pdf = std::move(bytes);
  return true;
}

}  // namespace machine
