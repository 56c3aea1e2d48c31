#include "machine/printer.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "machine/dos.h"
#include "machine/platform.h"
#include "machine/print_pdf.h"

extern char** environ;

namespace {

constexpr int Accepted = 0x90;   // not busy, selected, no error bits
constexpr int NotReady = 0x08;   // I/O error

// A program fed on its standard input, its output and errors kept off the program's screen.
class Child {
 public:
  ~Child() { Finish(); }
  bool Start(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (spawned != 0) {
      close(input[1]);
      pid_ = -1;
      return false;
    }
    std::signal(SIGPIPE, SIG_IGN);
    fd_ = input[1];
    return true;
  }
  bool Running() const { return pid_ > 0; }
  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = fd_ >= 0 ? write(fd_, bytes.data(), bytes.size()) : -1;
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  // Ends its input and waits for it; true when it ended with status 0.
  bool Finish() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (pid_ <= 0) return false;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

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
  bool EndJob() override {
    Close();
    return true;
  }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
};

// Pipes each print job to a command (for example "lp -o raw"). The command is the user's own
// setting, run by the shell as such a setting is meant to be; what it says (lp's "request id")
// would land on the program's screen, so it goes nowhere.
class PipeSink : public machine::PrinterSink {
 public:
  explicit PipeSink(std::string command) : command_(std::move(command)) {}
  ~PipeSink() override { EndJob(); }
  int Offer(unsigned char c) override {
    if (!child_.Running() && !child_.Start({"/bin/sh", "-c", command_})) return NotReady;
    return child_.Write(std::string_view(reinterpret_cast<const char*>(&c), 1)) ? Accepted : NotReady;
  }
  bool EndJob() override {
    child_.Finish();
    return true;
  }

 private:
  std::string command_;
  Child child_;
};

// Holds a whole job, then lays it out as PDF and delivers it. A job that could not be delivered
// stays for the next try; the first character of a job is refused when the sink cannot deliver
// at all (no such directory, no print command), so the program's dialog comes at once.
class PdfJobSink : public machine::PrinterSink {
 public:
  int Offer(unsigned char c) override {
    if (job_.empty() && !Ready()) return NotReady;
    job_.push_back(static_cast<char>(c));
    return Accepted;
  }
  bool EndJob() override {
    if (job_.empty()) return true;
    const auto paper = machine::SettingsPaper();
    const auto pages = machine::LayOutPrintJob(job_, paper);
    if (pages.empty()) {
      job_.clear();
      return true;
    }
    std::string pdf;
    if (!machine::WritePrintJobPdf(pages, paper, pdf) || !Deliver(pdf)) return false;
    job_.clear();
    return true;
  }
  void CancelJob() override { job_.clear(); }

 protected:
  virtual bool Ready() = 0;
  virtual bool Deliver(const std::string& pdf) = 0;

 private:
  std::string job_;
};

// One PDF file per job in a directory, named by the date and time of printing.
class PdfFileSink : public PdfJobSink {
 public:
  explicit PdfFileSink(std::string dir) : dir_(dir.empty() ? "." : std::move(dir)) {}
  // A job the program left open when it ended: one last try.
  ~PdfFileSink() override { EndJob(); }

 protected:
  bool Ready() override {
    struct stat st {};
    return stat(dir_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir_.c_str(), W_OK) == 0;
  }
  // Written under a temporary name and renamed when complete, so a full disk leaves no half file.
  bool Deliver(const std::string& pdf) override {
    int errorNumber = 0;
    return WriteHostFileWhole(FreeName(), pdf, errorNumber);
  }

 private:
  std::string FreeName() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string name = dir_ + "/zorvale-" + stamp + ".pdf";
    for (int n = 2; access(name.c_str(), F_OK) == 0; ++n)
      name = dir_ + "/zorvale-" + stamp + "_" + std::to_string(n) + ".pdf";
    return name;
  }
  std::string dir_;
};

// The command that hands a job to CUPS: lp, or ZORVALE_LP (another program taking the same
// arguments, for example a stand-in that keeps the job).
std::string LpCommand() {
  const char* lp = std::getenv("ZORVALE_LP");
  return lp && *lp ? lp : "lp";
}

bool CommandFound(const std::string& command) {
  if (command.find('/') != std::string::npos) return access(command.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string dir = colon > start ? dirs.substr(start, colon - start) : ".";
    if (access((dir + "/" + command).c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// Each job as PDF to a CUPS queue (the default destination when none is named). The queue name
// goes to lp as one argument, never through a shell.
class CupsSink : public PdfJobSink {
 public:
  explicit CupsSink(std::string queue) : queue_(std::move(queue)) {}
  ~CupsSink() override { EndJob(); }

 protected:
  bool Ready() override { return CommandFound(LpCommand()); }
  bool Deliver(const std::string& pdf) override {
    const std::string lp = LpCommand();
    std::vector<std::string> args{lp, "-s", "-t", "Zorvale"};
    if (!queue_.empty()) {
      args.push_back("-d");
      args.push_back(queue_);
    }
    Child child;
    if (!child.Start(args)) return false;
    const bool written = child.Write(pdf);
    return child.Finish() && written;
  }

 private:
  std::string queue_;
};

// Whether CUPS has a default destination. The CUPS library is loaded at the first job that asks,
// not at start-up: it brings TLS, Kerberos and more with it, resident in every run otherwise.
bool CupsHasDefault() {
  using GetNamedDest = cups_dest_t* (*)(http_t*, const char*, const char*);
  using FreeDests = void (*)(int, cups_dest_t*);
  static void* const library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  static const auto getNamedDest = reinterpret_cast<GetNamedDest>(dlsym(library, "cupsGetNamedDest"));
  static const auto freeDests = reinterpret_cast<FreeDests>(dlsym(library, "cupsFreeDests"));
  if (getNamedDest == nullptr || freeDests == nullptr) return false;
  cups_dest_t* dest = getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return false;
  freeDests(1, dest);
  return true;
}

// No setting: the CUPS default destination when one is configured, else PDF files in the league
// directory; looked at again for every job, so a printer set up meanwhile is used.
class DefaultSink : public machine::PrinterSink {
 public:
  int Offer(unsigned char c) override {
    if (!chosen_) {
      if (CupsHasDefault()) {
        chosen_ = std::make_unique<CupsSink>("");
      } else {
        chosen_ = std::make_unique<PdfFileSink>(".");
      }
    }
    return chosen_->Offer(c);
  }
  bool EndJob() override {
    if (!chosen_ || !chosen_->EndJob()) return !chosen_;
    chosen_.reset();
    return true;
  }
  void CancelJob() override {
    if (chosen_) chosen_->CancelJob();
    chosen_.reset();
  }

 private:
  std::unique_ptr<machine::PrinterSink> chosen_;
};

}  // namespace

namespace machine {
std::unique_ptr<PrinterSink> MakeSettingsPrinter() {
  const std::string setting = std::getenv("ZORVALE_PRINTER") ? std::getenv("ZORVALE_PRINTER") : "";
  if (setting.empty()) return std::make_unique<DefaultSink>();
  if (setting[0] == '|') return std::make_unique<PipeSink>(setting.substr(1));
  if (setting == "cups") return std::make_unique<CupsSink>("");
  if (setting.rfind("cups:", 0) == 0) return std::make_unique<CupsSink>(setting.substr(5));
  if (setting.rfind("pdf:", 0) == 0) return std::make_unique<PdfFileSink>(setting.substr(4));
  return std::make_unique<FileSink>(setting);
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

bool PrinterEndJob() {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().printer)
    return machine::CurrentPlatform().printer->EndJob();
  return true;
}

void PrinterCancelJob() {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().printer)
    machine::CurrentPlatform().printer->CancelJob();
}
