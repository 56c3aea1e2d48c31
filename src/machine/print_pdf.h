// The pages of a print job as a PDF document (libharu: its built-in Courier needs no font files).
#pragma once
#include <string>
#include <vector>

#include "machine/print_layout.h"

namespace machine {

// Text in Courier at each run's pitch, the line and box characters and shades of CP437 drawn
// as lines and fills, raster graphics as images. A job wider than the paper is narrowed to fit.
// False when the document could not be made (pdf is then empty).
bool WritePrintJobPdf(const std::vector<PrintedPage>& pages, PaperSize paper, std::string& pdf);

}  // namespace machine
