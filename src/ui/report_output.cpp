/*
 * Assembles report lines by column and sends them to the printer or to a report file.
 * StartReportOutput selects the channel and clears the line, ReportWrite places text in
 * TheReport.LineBuffer, and SendLine passes a finished line on. When the printer refuses, a dialog
 * lets the user retry or give up; giving up sets ReportAborted, which stops further report output
 * until StartReportOutput clears it. EndPrintJob then delivers the job as a whole. Report files
 * live in ReportFiles, keyed by channel number.
 */
#include "ui/report_output.h"

#include <cstdio>
#include <string>
#include <map>

#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "machine/clock.h"
#include "machine/dos.h"
#include "machine/keyboard.h"
#include "machine/printer.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"

ReportWriter TheReport;

namespace {

// ok turns false on the first short write and stays so until the file is closed, so one check at
// the end covers every write.
struct ReportFile {
  FILE* file = nullptr;
  bool ok = true;
};
std::map<int, ReportFile> ReportFiles;

void WriteToFile(int channel, const std::string& bytes) {
  auto it = ReportFiles.find(channel);
  // Output for a channel without an open file is dropped without a sign.
  if (it == ReportFiles.end() || !it->second.file) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), it->second.file) != bytes.size()) it->second.ok = false;
}

// The longest reason or note a box shows. A longer one keeps its start and its end (a file's
// name, the system's reason) and loses its middle.
constexpr size_t NoticeWidth = 70;
constexpr size_t NoticeStart = 12;

std::string NoticeLine(std::string text) {
  // "!" would split the notice into extra lines in ShowPopup, so it becomes a blank, as do control
  // characters.
  for (auto& c : text)
    if (c == '!' || static_cast<unsigned char>(c) < 32) c = ' ';
  // A text of 100 characters keeps its first 12 and last 55, which with the dots makes exactly 70.
  if (text.size() > NoticeWidth)
    text = text.substr(0, NoticeStart) + "..." + text.substr(text.size() - (NoticeWidth - NoticeStart - 3));
  return text;
}

// The printer-not-ready dialog, with the reason the printer gave as its second line: true when
// the user readied the printer (F10), false when he gave up (Escape).
bool PrinterReadied() {
  Beep();
  int win = 0;
  const std::string reason = PrinterProblem();
  ShowPopup("PRINTER IS NOT READY!" + (reason.empty() ? std::string() : NoticeLine(reason) + "!") +
                "READY PRINTER AND PRESS F10 TO CONTINUE!OR PRESS ESCAPE TO ABORT PRINTING",
            AlertScheme, false, win);
  int key = 0;
  do {
    key = WaitKey();
  } while (key != KeyEscape && key != KeyF10);
  CloseWindow(win);
  return key == KeyF10;
}

// Sends text to the printer; on a refusal asks the user to ready the printer and resumes with the
// first character not yet accepted, or gives up on Escape.
void SendToPrinter(std::string text) {
  while (!text.empty()) {
    int sent = 0;
    PrinterWrite(1, text, sent);
    // A negative count means the printer took everything. Otherwise it is the number of characters
    // accepted: with 30 of 80 taken, those 30 are erased below and the other 50 are sent after
    // F10.
    if (sent < 0) return;
    if (!PrinterReadied()) {
      TheReport.ReportAborted = true;
      return;
    }
    text.erase(0, static_cast<size_t>(sent));
  }
}

// Sends LineBuffer and leaves a blank line behind, even when an aborted report drops the text. A
// line holding a form feed is special: a file gets five blank lines before it, while the printer
// gets the form feed alone, without the rest of the line.
void SendLine() {
  const bool hasFormFeed = TheReport.LineBuffer.find(FormFeed) != std::string::npos;
  if (TheReport.OutputChannel > 0) {
    if (hasFormFeed) {
      for (int i = 0; i < 5; ++i) WriteToFile(TheReport.OutputChannel, std::string(static_cast<size_t>(TheReport.LineWidth), ' ') + "\r\n");
    }
    WriteToFile(TheReport.OutputChannel, TheReport.LineBuffer + "\r\n");
  } else if (!TheReport.ReportAborted) {
    ++TheReport.PrintedLines;
    SendToPrinter(hasFormFeed ? std::string(1, FormFeed) : TheReport.LineBuffer + "\r\n");
  }
  TheReport.LineBuffer.assign(static_cast<size_t>(TheReport.LineWidth), ' ');
  TheReport.LineEnd = 0;
}

}  // namespace

// Call before the first ReportWrite of a report. Text still waiting in LineBuffer is discarded, so
// the previous report's last line must have been sent with endLine set. PrintedLines is left as it
// was.
void StartReportOutput(int channel, int width) {
  TheReport.OutputChannel = channel;
  TheReport.LineWidth = width > 0 ? width : 1;
  TheReport.LineBuffer.assign(static_cast<size_t>(TheReport.LineWidth), ' ');
  TheReport.LineEnd = 0;
  TheReport.ReportAborted = false;
  if (channel == 0) TheReport.PrinterWidth = width + 5;
}

void ReportWrite(int column, std::string_view text, int endLine) {
  // Escape waiting in the keyboard asks whether to stop; other keys typed meanwhile are dropped.
  Keystroke key;
  if (!TheReport.ReportAborted && TakeKeystroke(key) && key.ascii == KeyEscape) {
    Beep();
    const Choice answer = PickMenu("ABORT REPORT", "YES!NO", MenuScheme, 1);
    // Only an explicit YES stops the report; NO, Escape or a menu that could not open lets it go
    // on.
    if (answer.outcome == Outcome::Chosen && answer.item == 1) TheReport.ReportAborted = true;
  }
  if (TheReport.ReportAborted) {
    // An aborted report still passes form feeds on, so the page is ejected. PrinterWrite is called
    // directly to keep the printer dialog from coming up again.
    if (TheReport.OutputChannel == 0 && text.find(FormFeed) != std::string_view::npos) {
      int sent = 0;
      PrinterWrite(1, std::string(1, FormFeed), sent);
    }
    return;
  }
  // A fresh ReportWriter has an empty buffer but a width of 80; without this the loop below would
  // place nothing.
  if (TheReport.LineBuffer.size() != static_cast<size_t>(TheReport.LineWidth)) TheReport.LineBuffer.assign(static_cast<size_t>(TheReport.LineWidth), ' ');
  if (column < 1) column = 1;
  // Text that would start before the end of what is already placed begins a new line. After five
  // characters at column 10 LineEnd is 15: column 15 continues the line, column 12 sends it first.
  if (column < TheReport.LineEnd) SendLine();
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t at = static_cast<size_t>(column - 1) + i;
    if (at >= TheReport.LineBuffer.size()) break;
    TheReport.LineBuffer[at] = text[i];
  }
  // Counts the whole text even when its end was cut off: ten characters at column 75 of 80 give
  // 85.
  TheReport.LineEnd = column + static_cast<int>(text.size());
  // ReportAborted is tested again because the SendLine above may have set it.
  if (endLine != 0 && !TheReport.ReportAborted) SendLine();
}

int OpenReportFile(std::string_view dosName) {
  const std::string path = HostPath(dosName);
  if (path.empty()) return 0;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  // Takes the lowest free number from 1 up, as 0 stands for the printer.
  int channel = 1;
  while (ReportFiles.count(channel)) ++channel;
  ReportFiles[channel] = ReportFile{f, true};
  return channel;
}

bool OpenReportFile(std::string_view prefix, std::string_view name, int channel) {
  if (channel <= 0) return false;
  // The old file is closed before the new one is tried, so after a failure the channel has no file
  // at all.
  CloseReportFile(channel);
  const std::string path = HostPath(std::string(prefix) + std::string(name));
  if (path.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  ReportFiles[channel] = ReportFile{f, true};
  return true;
}

bool ReportFileOk(int channel) {
  auto it = ReportFiles.find(channel);
  return it != ReportFiles.end() && it->second.ok;
}

bool CloseReportFile(int channel) {
  auto it = ReportFiles.find(channel);
  if (it == ReportFiles.end()) return false;
  bool ok = it->second.ok;
  // fclose writes out buffered data, so a full disk may show up only here. The entry is erased
  // either way and the number becomes free again.
  if (it->second.file && std::fclose(it->second.file) != 0) ok = false;
  ReportFiles.erase(it);
  return ok;
}

bool EndPrintJob() {
  while (!PrinterEndJob()) {
    if (!PrinterReadied()) {
      // Escape drops the undelivered job and marks the report aborted, so later output to the
      // printer stops as well.
      PrinterCancelJob();
      TheReport.ReportAborted = true;
      return false;
    }
  }
  // Where the job went (the PDF file written, the queue): shown for two seconds or until a key.
  const std::string delivery = PrinterDelivery();
  if (!delivery.empty()) {
    int win = 0;
    ShowPopup(NoticeLine(delivery), PromptScheme, false, win);
    Pause(2);
    if (win != 0) CloseWindow(win);
  }
  return true;
}

bool PrintDrawing(const machine::PrintedDrawing& drawing) {
  while (TheReport.OutputChannel == 0 && !TheReport.ReportAborted) {
    switch (machine::PrinterDrawing(drawing)) {
      case machine::DrawingOffer::Taken: return true;
      case machine::DrawingOffer::BytesOnly: return false;
      case machine::DrawingOffer::Refused:
        if (!PrinterReadied()) TheReport.ReportAborted = true;
        // Leaves the switch, not the loop: after F10 the drawing is offered again, after Escape
        // the loop condition fails. The result is then true, so the caller does not send the
        // raster either.
        break;
    }
  }
  return true;
}

void PrintRaw(std::string_view bytes) {
  if (TheReport.OutputChannel == 0 && !TheReport.ReportAborted) SendToPrinter(std::string(bytes));
}
