// The pages of a print job as a PDF document (libharu), its text in an embedded free monospace
// font.
#pragma once
#include <string>
#include <vector>

#include "machine/print_layout.h"

namespace machine {

// Text at each run's pitch, the line and box characters and shades of CP437 drawn as lines and
// fills, raster graphics as images. The job is scaled across so that its widest line fills the
// paper's width between the margins. The title goes into the document's information. False
// when the document could not be made (pdf is then empty).
bool WritePrintJobPdf(const std::vector<PrintedPage>& pages, PaperSize paper, std::string& pdf,
                      const std::string& title = "");

}  // namespace machine
