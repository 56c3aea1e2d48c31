// A PDF file as a reader sees it, through poppler's tools: its pages, the words on each page
// with their positions, its images.
#pragma once
#include <string>
#include <vector>

namespace testkit {

struct PdfWord {
  int page = 0;  // 1-based
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top left
  std::string text;
};

int PdfPageCount(const std::string& path);
std::vector<PdfWord> PdfWords(const std::string& path);
// The first word with that text (page 0 when there is none).
PdfWord FindPdfWord(const std::vector<PdfWord>& words, const std::string& text);
// The text of the document laid out as on the pages (pdftotext -layout), pages split by form feed.
std::string PdfLayoutText(const std::string& path);
// Images per page (index 0 is page 1) and their sizes in pixels.
struct PdfImage {
  int page = 0;
  int width = 0;
  int height = 0;
};
std::vector<PdfImage> PdfImages(const std::string& path);

}  // namespace testkit
