#include "machine/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/dos.h"
#include "machine/platform.h"

namespace {

constexpr int Accepted = 0x90;   // not busy, selected, no error bits
constexpr int NotReady = 0x08;   // I/O error

// Appends to a file or device.
class FileSink : public machine::PrinterSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  ~FileSink() override { Close(); }
  int Offer(unsigned char c) override {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return NotReady;
    return write(fd_, &c, 1) == 1 ? Accepted : NotReady;
  }
  void EndJob() override { Close(); }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
};

// Pipes each print job to a command (for example "lp -o raw"). The command is the user's own
// setting, run by the shell as such a setting is meant to be.
class PipeSink : public machine::PrinterSink {
 public:
  explicit PipeSink(std::string command) : command_(std::move(command)) {}
  ~PipeSink() override { EndJob(); }
  int Offer(unsigned char c) override {
    if (!pipe_) {
      std::signal(SIGPIPE, SIG_IGN);
      pipe_ = popen(command_.c_str(), "w");
    }
    if (!pipe_) return NotReady;
    if (std::fputc(c, pipe_) == EOF) return NotReady;
    return Accepted;
  }
  void EndJob() override {
    if (pipe_) pclose(pipe_);
    pipe_ = nullptr;
  }

 private:
  std::string command_;
  FILE* pipe_ = nullptr;
};

}  // namespace

namespace machine {
std::unique_ptr<PrinterSink> MakeSettingsPrinter() {
  const char* setting = std::getenv("ZORVALE_PRINTER");
  if (setting && setting[0] == '|') return std::make_unique<PipeSink>(setting + 1);
  if (setting && *setting) return std::make_unique<FileSink>(setting);
  return std::make_unique<FileSink>(HostPath("LPT1.PRN"));
}
}  // namespace machine

void PrinterWrite(int port, std::string_view text, int& sent) {
  sent = -1;
  machine::PrinterSink* sink =
      machine::PlatformInstalled() ? machine::CurrentPlatform().printer.get() : nullptr;
  int accepted = 0;
  for (unsigned char c : text) {
    bool ok = false;
    for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
      const int status = (sink && port == 1) ? sink->Offer(c) : NotReady;
      ok = ((status | 0x80) & ~0x40 & 0xFF) == 0x90;
    }
    if (!ok) {
      sent = accepted;
      return;
    }
    ++accepted;
  }
}

void PrinterEndJob() {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().printer)
    machine::CurrentPlatform().printer->EndJob();
}
