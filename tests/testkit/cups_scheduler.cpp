/*
 * Runs a private cupsd for a test, with its configuration, spool and logs under one temporary
 * directory. The constructor lays out that directory, writes the backend script and both
 * configuration files, forks the scheduler, polls until it answers and then adds the queue; only
 * after that is running_ true. A printed job passes through the scheduler to the script, which
 * leaves the document in jobs, where WaitForJobs finds it. The destructor ends the process and
 * removes the directory.
 */
#include "testkit/cups_scheduler.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "testkit/command.h"
#include "testkit/scripted.h"

namespace testkit {

namespace {

// Binding with port 0 lets the kernel pick an unused port, which getsockname then reads back. The
// socket is closed again so that cupsd can listen there. The result is 0 when either call fails.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(s);
  return port;
}

void WriteText(const std::string& path, const std::string& text, mode_t mode = 0644) {
  // The unnamed stream is destroyed at the end of this statement, so the text is written out and
  // the file closed before its mode changes.
  std::ofstream(path) << text;
  chmod(path.c_str(), mode);
}

}  // namespace

// Failures are reported by returning early with error_ set and running_ still false. As the
// constructor does not throw for them, the destructor still runs and clears up whatever had been
// made by then.
CupsScheduler::CupsScheduler(const std::string& queue) : queue_(queue) {
  namespace fs = std::filesystem;
  char dirTemplate[] = "/tmp/zorvale-cups-XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    error_ = "no temporary directory";
    return;
  }
  root_ = dirTemplate;
  for (const char* sub : {"spool", "cache", "state", "log", "jobs", "bin", "bin/backend", "bin/filter"})
    fs::create_directories(root_ + "/" + sub);
  chmod((root_ + "/jobs").c_str(), 0777);
  std::error_code ec;
  // ServerBin points at the private bin directory, so cupsd looks there for its helper programs as
  // well as for the backend; the installed ones have to be copied in.
  fs::copy("/usr/lib/cups/daemon", root_ + "/bin/daemon", fs::copy_options::recursive, ec);
  if (ec) {
    error_ = "the CUPS scheduler is not installed (cups-daemon)";
    return;
  }
  // The queue's printer: keeps each job's document as it came.
  WriteText(root_ + "/bin/backend/keep",
            "#!/bin/sh\n"
            "[ $# -eq 0 ] && { echo 'direct keep \"Unknown\" \"Job keeper\"'; exit 0; }\n"
            "dir=${DEVICE_URI#keep:}\n"
            "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/.job-$1\" && mv \"$dir/.job-$1\" \"$dir/job-$1\"\n",
            0700);
  const int port = FreePort();
  server_ = "127.0.0.1:" + std::to_string(port);
  WriteText(root_ + "/cupsd.conf",
            "Listen " + server_ + "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
  WriteText(root_ + "/cups-files.conf",
            "ServerRoot " + root_ + "\nServerBin " + root_ + "/bin\nRequestRoot " + root_ + "/spool\nCacheDir " +
                root_ + "/cache\nStateDir " + root_ + "/state\nTempDir " + root_ + "/spool\nErrorLog " + root_ +
                "/log/error_log\nAccessLog " + root_ + "/log/access_log\nPageLog " + root_ +
                "/log/page_log\nUser lp\nGroup lp\n");
  const std::string conf = root_ + "/cupsd.conf", files = root_ + "/cups-files.conf";
  pid_ = fork();
  if (pid_ == 0) {
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and buffered output that the
    // child inherited from the test process.
    _exit(127);
  }
  if (pid_ < 0) {
    error_ = "cannot start cupsd";
    return;
  }
  const std::string env = "CUPS_SERVER=" + server_ + " ";
  std::string output;
  bool up = false;
  // Up to 100 tries with a pause of 100 ms after each failed one, so about 10 seconds plus the
  // time lpstat itself takes.
  for (int i = 0; i < 100 && !up; ++i) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has already reaped the child, so the destructor must not signal or wait for that
      // process number.
      pid_ = -1;
      error_ = "cupsd ended at once: " + ReadFile(root_ + "/log/error_log");
      return;
    }
    up = RunCommand(env + "lpstat -r", output) == 0 && output.find("not running") == std::string::npos;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!up) {
    error_ = "cupsd does not answer: " + output;
    return;
  }
  // The scheme of the device address selects the backend named keep, and the script strips "keep:"
  // from it to learn which directory takes the documents.
  if (RunCommand(env + "lpadmin -p " + queue + " -v keep:" + root_ + "/jobs -E -m raw", output) != 0) {
    error_ = "lpadmin: " + output;
    return;
  }
  running_ = true;
}

bool CupsScheduler::MakeDefault() {
  std::string output;
  return running_ && RunCommand("CUPS_SERVER=" + server_ + " lpadmin -d " + queue_, output) == 0;
}

CupsScheduler::~CupsScheduler() {
  // The test for a positive number matters: kill with -1 would signal every process the user may
  // signal. Waiting for the end before removing the directory keeps the scheduler from writing
  // into it meanwhile.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  if (!root_.empty()) std::filesystem::remove_all(root_, ec);
}

std::vector<std::string> CupsScheduler::WaitForJobs(size_t count, int seconds) const {
  std::vector<std::string> jobs;
  for (int i = 0; i < seconds * 10; ++i) {
    jobs.clear();
    std::error_code ec;
    // The script writes to ".job-N" and renames it once complete, so the "job-" prefix matches
    // finished documents only.
    for (const auto& entry : std::filesystem::directory_iterator(root_ + "/jobs", ec))
      if (entry.path().filename().string().rfind("job-", 0) == 0) jobs.push_back(entry.path().string());
    if (jobs.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Directory order is unspecified, so the paths are sorted, but as text: job-10 comes before
  // job-9.
  std::sort(jobs.begin(), jobs.end());
  return jobs;
}

}  // namespace testkit
