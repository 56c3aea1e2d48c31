// The report line writer: lines assembled by column and sent to the printer or a report file,
// with the printer-not-ready dialog and Escape to stop a report.
#pragma once
#include <string>
#include <string_view>

#include "machine/print_layout.h"

// The writer's state, one instance (TheReport), set by StartReportOutput for each report. A test
// starts from a fresh writer with `TheReport = ReportWriter{};`. (The open report files are not
// part of it: they are closed with CloseReportFile.)
struct ReportWriter {
  int OutputChannel = 0;  // 0 = the printer LPT1; any other value = an open report file
  int LineWidth = 80;
  std::string LineBuffer{};
  int LineEnd = 0;  // the column just after the last text placed in the line (0 for a fresh line)
  bool ReportAborted = false;
  int PrintedLines = 0;
  int PrinterWidth = 85;  // the printer's line width (LineWidth + 5 while printing)
};

extern ReportWriter TheReport;

constexpr char FormFeed = '\f';

void StartReportOutput(int channel, int width);
// Ends the print job of a report (all its copies): the printer gets it as one job. When it cannot
// be delivered, the printer-not-ready dialog: F10 tries again, Escape drops the job (false).
bool EndPrintJob();
// Places text into the current line at column (1-based); sends the line when endLine is non-zero.
void ReportWrite(int column, std::string_view text, int endLine);

// Sends printer bytes as they are (the screen print of a graph), with the printer dialog on a
// refusal; nothing once the report is aborted or when the output is a file.
void PrintRaw(std::string_view bytes);
// Hands a picture to the printer as shapes (a PDF job prints them as such), with the printer
// dialog on a refusal. False when the printer takes only its own bytes: the caller sends the
// picture's raster instead. True (nothing done) once the report is aborted or to a file.
bool PrintDrawing(const machine::PrintedDrawing& drawing);

// Report files: created (replacing any old file) and given a channel number above 0; 0 when the
// file cannot be created. Closing returns false when the file could not be written completely
// (a full disk).
int OpenReportFile(std::string_view dosName);
// Opens directory prefix ("" or "B:") + name as an empty file on the given channel (above 0),
// closing whatever that channel still held first. False when the file cannot be created.
[[nodiscard]] bool OpenReportFile(std::string_view prefix, std::string_view name, int channel);
bool CloseReportFile(int channel);
// False once a write to the channel's file has failed.
bool ReportFileOk(int channel);
