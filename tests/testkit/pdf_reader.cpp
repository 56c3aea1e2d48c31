/*
 * Runs poppler's command-line tools on a PDF and turns their text output into counts, words and
 * image records. Each reader starts its own command, with error output discarded, so a tool that
 * prints nothing gives 0 or an empty result instead of an error. Positions come from the bbox
 * markup of pdftotext, which is matched line by line and not parsed as a document.
 */
#include "testkit/pdf_reader.h"

#include <cstdlib>
#include <regex>
#include <sstream>

#include "testkit/command.h"

namespace testkit {

namespace {
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}};
  // The search resumes one past the replacement, so an ampersand just produced is not matched
  // again: "&amp;amp;" becomes "&amp;" and stays so.
  for (const auto& [from, to] : entities)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) text.replace(at, std::string(from).size(), to);
  return text;
}
}  // namespace

int PdfPageCount(const std::string& path) {
  const std::string info = CommandOutput("pdfinfo " + Quoted(path) + " 2>/dev/null");
  std::smatch m;
  // "Pages:   12" gives 12; output without such a line gives 0.
  if (std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) return std::stoi(m[1]);
  return 0;
}

std::vector<PdfWord> PdfWords(const std::string& path) {
  const std::string html = CommandOutput("pdftotext -bbox " + Quoted(path) + " - 2>/dev/null");
  std::vector<PdfWord> words;
  int page = 0;
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">(.*)</word>");
  std::istringstream lines(html);
  std::string line;
  while (std::getline(lines, line)) {
    // Words carry no page number in the markup, so it is counted from the page tags; the first tag
    // makes it 1.
    if (line.find("<page ") != std::string::npos) ++page;
    std::smatch m;
    if (std::regex_search(line, m, word))
      words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
  }
  return words;
}

PdfWord FindPdfWord(const std::vector<PdfWord>& words, const std::string& text) {
  for (const auto& w : words)
    if (w.text == text) return w;
  return {};
}

std::string PdfLayoutText(const std::string& path) {
  return CommandOutput("pdftotext -layout " + Quoted(path) + " - 2>/dev/null");
}

std::vector<PdfImage> PdfImages(const std::string& path) {
  const std::string list = CommandOutput("pdfimages -list " + Quoted(path) + " 2>/dev/null");
  std::vector<PdfImage> images;
  std::istringstream lines(list);
  std::string line;
  int skip = 2;  // the heading and its rule
  while (std::getline(lines, line)) {
    if (skip > 0) {
      --skip;
      continue;
    }
    std::istringstream fields(line);
    PdfImage image;
    int number = 0;
    std::string type;
    // A row is kept when its first five columns parse; number and type are read just to reach the
    // width and height behind them.
    if (fields >> image.page >> number >> type >> image.width >> image.height) images.push_back(image);
  }
  return images;
}

}  // namespace testkit
