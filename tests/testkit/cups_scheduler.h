// A CUPS scheduler of the test's own: private configuration, port, spool and a queue whose
// printer is a directory (each job's document is kept there as it arrived).
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace testkit {

class CupsScheduler {
 public:
  // Starts the scheduler and adds the queue; Running() says whether both worked (why not: Error()).
  explicit CupsScheduler(const std::string& queue);
  ~CupsScheduler();
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  bool Running() const { return running_; }
  const std::string& Error() const { return error_; }
  // For CUPS_SERVER: host and port.
  const std::string& Server() const { return server_; }
  // Makes the queue the scheduler's default destination.
  bool MakeDefault();
  // Waits (up to seconds) for count jobs to have arrived; the documents of those that have.
  std::vector<std::string> WaitForJobs(size_t count, int seconds = 20) const;

 private:
  std::string queue_;
  std::string root_;
  std::string server_;
  std::string error_;
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace testkit
