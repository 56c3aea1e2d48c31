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
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "machine/dos.h"
#include "machine/platform.h"
#include "machine/print_pdf.h"

extern char** environ;

namespace {

constexpr int Accepted = 0x90;   // not busy, selected, no error bits
constexpr int NotReady = 0x08;   // I/O error
constexpr const char* DefaultJobTitle = "Zorvale";

// A program fed on its standard input, its output and errors kept off the program's screen.
class Child {
 public:
  ~Child() { Finish(); }
  // errors: a file descriptor for the program's error output (-1: nowhere).
  bool Start(std::vector<std::string> args, int errors = -1) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errors >= 0) {
      posix_spawn_file_actions_adddup2(&actions, errors, 2);
    } else {
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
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
    status_ = status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // How it ended, in words ("ended with status 1", "killed by signal 9").
  std::string Ending() const {
    if (WIFSIGNALED(status_)) return "killed by signal " + std::to_string(WTERMSIG(status_));
    return "ended with status " + std::to_string(WEXITSTATUS(status_));
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = 0;
};

// The system's reason for the last failure, with what failed.
std::string SystemReason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The first line a program wrote to an error file, without its end.
std::string FirstLine(int fd) {
  std::string text(512, '\0');
  const ssize_t n = pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// Appends to a file or device.
class FileSink : public machine::PrinterSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  ~FileSink() override { Close(); }
  int Offer(unsigned char c) override {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      problem_ = SystemReason(path_, errno);
      return NotReady;
    }
    if (write(fd_, &c, 1) == 1) return Accepted;
    problem_ = SystemReason(path_, errno);
    return NotReady;
  }
  bool EndJob() override {
    Close();
    return true;
  }
  std::string Problem() const override { return problem_; }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
  std::string problem_;
};

// Pipes each print job to a command (for example "lp -o raw"). The command is the user's own
// setting, run by the shell as such a setting is meant to be; what it says (lp's "request id")
// would land on the program's screen, so it goes nowhere.
class PipeSink : public machine::PrinterSink {
 public:
  explicit PipeSink(std::string command) : command_(std::move(command)) {}
  ~PipeSink() override { EndJob(); }
  int Offer(unsigned char c) override {
    if (!child_.Running() && !child_.Start({"/bin/sh", "-c", command_})) {
      problem_ = SystemReason("/bin/sh", errno);
      return NotReady;
    }
    if (child_.Write(std::string_view(reinterpret_cast<const char*>(&c), 1))) return Accepted;
    problem_ = "the command " + command_ + " stopped taking the job";
    return NotReady;
  }
  std::string Problem() const override { return problem_; }
  bool EndJob() override {
    child_.Finish();
    return true;
  }

 private:
  std::string command_;
  Child child_;
  std::string problem_;
};

// Holds a whole job, then lays it out as PDF and delivers it. A job that could not be delivered
// stays for the next try; the first character of a job is refused when the sink cannot deliver
// at all (no such directory, no print command), so the program's dialog comes at once.
class PdfJobSink : public machine::PrinterSink {
 public:
  int Offer(unsigned char c) override {
    if (Empty() && !Ready()) return NotReady;
    job_.push_back(static_cast<char>(c));
    return Accepted;
  }
  machine::DrawingOffer OfferDrawing(const machine::PrintedDrawing& drawing) override {
    if (Empty() && !Ready()) return machine::DrawingOffer::Refused;
    drawings_.push_back(machine::PlacedDrawing{job_.size(), drawing});
    return machine::DrawingOffer::Taken;
  }
  bool EndJob() override {
    delivery_.clear();
    if (Empty()) return true;
    const auto paper = machine::SettingsPaper();
    const auto pages = machine::LayOutPrintJob(job_, paper, nullptr, drawings_);
    if (pages.empty()) {
      Clear();
      return true;
    }
    std::string pdf;
    if (!machine::WritePrintJobPdf(pages, paper, pdf, title_)) {
      problem_ = "the PDF of the job could not be made";
      return false;
    }
    if (!Deliver(pdf)) return false;
    Clear();
    return true;
  }
  void CancelJob() override { Clear(); }
  void SetJobTitle(std::string title) override { title_ = std::move(title); }
  std::string Problem() const override { return problem_; }
  std::string Delivery() const override { return delivery_; }

 protected:
  virtual bool Ready() = 0;
  virtual bool Deliver(const std::string& pdf) = 0;
  const std::string& Title() const { return title_; }
  std::string problem_;
  std::string delivery_;

 private:
  bool Empty() const { return job_.empty() && drawings_.empty(); }
  void Clear() {
    job_.clear();
    drawings_.clear();
    title_ = DefaultJobTitle;
  }
  std::string job_;
  std::vector<machine::PlacedDrawing> drawings_;
  std::string title_ = DefaultJobTitle;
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
    if (stat(dir_.c_str(), &st) != 0) {
      problem_ = SystemReason(dir_, errno);
      return false;
    }
    if (!S_ISDIR(st.st_mode)) {
      problem_ = SystemReason(dir_, ENOTDIR);
      return false;
    }
    if (access(dir_.c_str(), W_OK) != 0) {
      problem_ = SystemReason(dir_, errno);
      return false;
    }
    return true;
  }
  // Written under a temporary name and renamed when complete, so a full disk leaves no half file.
  bool Deliver(const std::string& pdf) override {
    const std::string name = FreeName();
    if (const HostResult written = WriteHostFileWhole(name, pdf); !written) {
      problem_ = SystemReason(name, written.errorNumber);
      return false;
    }
    // A file in the league directory is named as the commissioner sees it there.
    delivery_ = "WRITTEN TO " + (dir_ == "." ? name.substr(2) : name);
    return true;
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

// The CUPS library, loaded at the first job that needs it rather than at start-up: it brings TLS,
// Kerberos and more with it, resident in every run otherwise. Null when it cannot be loaded.
struct CupsLibrary {
  decltype(&cupsGetNamedDest) getNamedDest;
  decltype(&cupsFreeDests) freeDests;
  decltype(&cupsLastError) lastError;
  decltype(&cupsLastErrorString) lastErrorString;
  decltype(&cupsCopyDestInfo) copyDestInfo;
  decltype(&cupsFreeDestInfo) freeDestInfo;
  decltype(&cupsCreateDestJob) createDestJob;
  decltype(&cupsStartDestDocument) startDestDocument;
  decltype(&cupsWriteRequestData) writeRequestData;
  decltype(&cupsFinishDestDocument) finishDestDocument;
  decltype(&cupsCancelDestJob) cancelDestJob;
};

const CupsLibrary* Cups() {
  static const std::optional<CupsLibrary> library = []() -> std::optional<CupsLibrary> {
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    bool complete = true;
    const auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      complete = complete && function != nullptr;
    };
    CupsLibrary l{};
    find(l.getNamedDest, "cupsGetNamedDest");
    find(l.freeDests, "cupsFreeDests");
    find(l.lastError, "cupsLastError");
    find(l.lastErrorString, "cupsLastErrorString");
    find(l.copyDestInfo, "cupsCopyDestInfo");
    find(l.freeDestInfo, "cupsFreeDestInfo");
    find(l.createDestJob, "cupsCreateDestJob");
    find(l.startDestDocument, "cupsStartDestDocument");
    find(l.writeRequestData, "cupsWriteRequestData");
    find(l.finishDestDocument, "cupsFinishDestDocument");
    find(l.cancelDestJob, "cupsCancelDestJob");
    if (!complete) return std::nullopt;
    return l;
  }();
  return library ? &*library : nullptr;
}

// Each job as PDF to a CUPS queue (the default destination when none is named), titled with the
// report's name. libcups hands the job over; with ZORVALE_LP set, that program does instead,
// taking lp's arguments (the queue name goes to it as one argument, never through a shell).
class CupsSink : public PdfJobSink {
 public:
  explicit CupsSink(std::string queue) : queue_(std::move(queue)) {}
  ~CupsSink() override { EndJob(); }

 protected:
  bool Ready() override {
    if (const char* lp = StandInLp()) {
      if (CommandFound(lp)) return true;
      problem_ = std::string(lp) + ": no such program";
      return false;
    }
    cups_dest_t* dest = FindDest();
    if (!dest) return false;
    Cups()->freeDests(1, dest);
    return true;
  }
  bool Deliver(const std::string& pdf) override {
    return StandInLp() ? DeliverThroughLp(StandInLp(), pdf) : DeliverThroughCups(pdf);
  }

 private:
  static const char* StandInLp() {
    const char* lp = std::getenv("ZORVALE_LP");
    return lp && *lp ? lp : nullptr;
  }
  cups_dest_t* FindDest() {
    if (Cups() == nullptr) {
      problem_ = "the CUPS library (libcups.so.2) cannot be loaded";
      return nullptr;
    }
    cups_dest_t* dest = Cups()->getNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
    if (!dest) problem_ = CupsReason(queue_.empty() ? "no default printer" : "cannot find " + queue_);
    return dest;
  }
  static std::string CupsReason(const std::string& fallback) {
    const char* reason = Cups()->lastErrorString();
    if (Cups()->lastError() <= IPP_STATUS_OK_CONFLICTING || !reason || !*reason) return fallback;
    return fallback + ": " + reason;
  }
  bool DeliverThroughCups(const std::string& pdf) {
    cups_dest_t* dest = FindDest();
    if (!dest) return false;
    const CupsLibrary* cups = Cups();
    cups_dinfo_t* info = cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest);
    const std::string name = dest->name;
    int job = 0;
    bool sent = false;
    if (!info) {
      problem_ = CupsReason(name + " cannot be asked");
    } else if (cups->createDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, Title().c_str(), 0, nullptr) >
               IPP_STATUS_OK_CONFLICTING) {
      problem_ = CupsReason(name + " refused the job");
    } else {
      bool written = cups->startDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, Title().c_str(), CUPS_FORMAT_PDF, 0,
                                           nullptr, 1) == HTTP_STATUS_CONTINUE;
      written = written && cups->writeRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
      // The document is finished even after a failed write, so the request ends cleanly.
      const bool finished = cups->finishDestDocument(CUPS_HTTP_DEFAULT, dest, info) <= IPP_STATUS_OK_CONFLICTING;
      sent = written && finished;
      if (!sent) {
        problem_ = CupsReason(name + " refused the job");
        cups->cancelDestJob(CUPS_HTTP_DEFAULT, dest, job);
      }
    }
    if (info) cups->freeDestInfo(info);
    cups->freeDests(1, dest);
    if (sent) delivery_ = "SENT TO " + name + " (JOB " + std::to_string(job) + ")";
    return sent;
  }
  bool DeliverThroughLp(const std::string& lp, const std::string& pdf) {
    std::vector<std::string> args{lp, "-s", "-t", Title()};
    if (!queue_.empty()) {
      args.push_back("-d");
      args.push_back(queue_);
    }
    // What lp says on failure is the reason shown; it goes to a file, so that it cannot fill a
    // pipe while lp waits for the job.
    char errors[] = "/tmp/zorvale-lp-XXXXXX";
    const int errorFd = mkstemp(errors);
    if (errorFd >= 0) unlink(errors);
    Child child;
    if (!child.Start(args, errorFd)) {
      problem_ = SystemReason(lp, errno);
      if (errorFd >= 0) close(errorFd);
      return false;
    }
    const bool written = child.Write(pdf);
    const bool ended = child.Finish();
    const std::string said = errorFd >= 0 ? FirstLine(errorFd) : "";
    if (errorFd >= 0) close(errorFd);
    if (written && ended) {
      delivery_ = "SENT TO " + (queue_.empty() ? std::string("THE DEFAULT PRINTER") : queue_);
      return true;
    }
    problem_ = !said.empty() ? said : lp + " " + child.Ending();
    return false;
  }
  std::string queue_;
};

// Whether CUPS has a default destination.
bool CupsHasDefault() {
  const CupsLibrary* cups = Cups();
  if (cups == nullptr) return false;
  cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return false;
  cups->freeDests(1, dest);
  return true;
}

// No setting: the CUPS default destination when one is configured, else PDF files in the league
// directory; looked at again for every job, so a printer set up meanwhile is used.
class DefaultSink : public machine::PrinterSink {
 public:
  int Offer(unsigned char c) override { return Chosen().Offer(c); }
  machine::DrawingOffer OfferDrawing(const machine::PrintedDrawing& drawing) override {
    return Chosen().OfferDrawing(drawing);
  }
  bool EndJob() override {
    delivery_.clear();
    if (!chosen_) return true;
    if (!chosen_->EndJob()) {
      problem_ = chosen_->Problem();
      return false;
    }
    delivery_ = chosen_->Delivery();
    chosen_.reset();
    title_ = DefaultJobTitle;
    return true;
  }
  void CancelJob() override {
    if (chosen_) chosen_->CancelJob();
    chosen_.reset();
    title_ = DefaultJobTitle;
  }
  void SetJobTitle(std::string title) override {
    title_ = title;
    if (chosen_) chosen_->SetJobTitle(std::move(title));
  }
  std::string Problem() const override { return chosen_ ? chosen_->Problem() : problem_; }
  std::string Delivery() const override { return delivery_; }

 private:
  machine::PrinterSink& Chosen() {
    if (!chosen_) {
      if (CupsHasDefault()) {
        chosen_ = std::make_unique<CupsSink>("");
      } else {
        chosen_ = std::make_unique<PdfFileSink>(".");
      }
      chosen_->SetJobTitle(title_);
    }
    return *chosen_;
  }
  std::unique_ptr<machine::PrinterSink> chosen_;
  std::string title_ = DefaultJobTitle;
  std::string problem_;
  std::string delivery_;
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
DrawingOffer PrinterDrawing(const PrintedDrawing& drawing) {
  if (!PlatformInstalled() || !CurrentPlatform().printer) return DrawingOffer::Refused;
  return CurrentPlatform().printer->OfferDrawing(drawing);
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

void PrinterJobTitle(std::string_view title) {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().printer)
    machine::CurrentPlatform().printer->SetJobTitle(std::string(title));
}

std::string PrinterProblem() {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().printer)
    return machine::CurrentPlatform().printer->Problem();
  return "";
}

std::string PrinterDelivery() {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().printer)
    return machine::CurrentPlatform().printer->Delivery();
  return "";
}
