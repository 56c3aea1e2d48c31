// The printer port.
#pragma once
#include <memory>
#include <string_view>

// Sends the characters one by one to LPT port (1 = LPT1). Each is tried at most twice; sent = -1
// when all were accepted, else the number accepted before the first refusal.
void PrinterWrite(int port, std::string_view text, int& sent);
// Ends the current print job (the sink of a piped command gets its end of file).
void PrinterEndJob();

namespace machine {
class PrinterSink;
// The sink named by ZORVALE_PRINTER: a file or device to append to, "|command" to pipe each job
// to, or LPT1.PRN in the league directory when unset.
std::unique_ptr<PrinterSink> MakeSettingsPrinter();
}  // namespace machine
