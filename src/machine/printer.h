// The printer port.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "machine/platform.h"

// Sends the characters one by one to LPT port (1 = LPT1). Each is tried at most twice; sent = -1
// when all were accepted, else the number accepted before the first refusal.
void PrinterWrite(int port, std::string_view text, int& sent);
// Ends the current print job: a piped command gets its end of file, a PDF job is made and sent.
// False when it could not be delivered (a failing queue, a full disk): the job is kept for
// another PrinterEndJob, or dropped by PrinterCancelJob.
bool PrinterEndJob();
void PrinterCancelJob();
// Names the print job being made (a report's name: the title a CUPS queue lists it by).
void PrinterJobTitle(std::string_view title);
// Why the printer refused the last character or job, as the system or CUPS said it; empty when
// nothing was said.
std::string PrinterProblem();
// Where the last job delivered went ("WRITTEN TO zorvale-....pdf", "SENT TO Office (JOB 7)");
// empty when there is nothing to tell (bytes sent as they are).
std::string PrinterDelivery();

namespace machine {
struct PrintedDrawing;
// Hands a picture to the printer as its shapes and texts, to be printed where the next character
// would be (LPT1 only).
DrawingOffer PrinterDrawing(const PrintedDrawing& drawing);
// The sink named by ZORVALE_PRINTER: "cups" or "cups:QUEUE" (each job as PDF through libcups,
// or through the program ZORVALE_LP names),
// "pdf:DIR" (one PDF file per job), "|command" (each job piped to a command), or a file or device
// to append to. Unset: the CUPS default destination when there is one, else PDF files in the
// league directory.
std::unique_ptr<PrinterSink> MakeSettingsPrinter();
}  // namespace machine
