/*
 * Keeps one host descriptor in SystemFile for reads and writes by byte position. Opening or
 * creating closes the earlier file first and sets the descriptor only on success, so a failed step
 * leaves none open, and reads, writes and flushes then report SystemFileNotOpen. SystemStep pairs
 * the error of a step with the action that was tried.
 */
#include "data/system_file.h"

#include <unistd.h>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "machine/dos.h"

int SystemFile = -1;

namespace {

FileResult SystemStep(int error, FileAction action) { return {error, 0, 0, action}; }

}  // namespace

FileResult OpenSystemFile(std::string_view dosName) {
  CloseSystemFile();
  const std::string path = HostPath(dosName);
  if (path.empty()) return SystemStep(dbase::FileNotFound, FileAction::Opening);
  int fd = -1;
  bool readOnly = false;
  const int error = dbase::OpenHostFile(path, fd, readOnly);
  if (error == dbase::Ok) SystemFile = fd;
  return SystemStep(error, FileAction::Opening);
}

FileResult CreateSystemFile(std::string_view dosName, std::string_view contents) {
  CloseSystemFile();
  const std::string path = HostPath(dosName);
  if (path.empty()) return SystemStep(dbase::CreateFailed, FileAction::Creating);
  int fd = -1;
  int error = dbase::CreateHostFile(path, fd);
  if (error != dbase::Ok) return SystemStep(error, FileAction::Creating);
  error = dbase::WriteAt(fd, contents.data(), contents.size(), 0);
  // The new descriptor is still local here, so a failed write has to close it or it would leak.
  if (error != dbase::Ok) {
    ::close(fd);
    return SystemStep(error, FileAction::Creating);
  }
  SystemFile = fd;
  return SystemStep(dbase::Ok, FileAction::Creating);
}

void CloseSystemFile() {
  if (SystemFile >= 0) (void)dbase::CloseHostFile(SystemFile);
  SystemFile = -1;
}

bool SystemFileOpen() { return SystemFile >= 0; }

FileResult FlushSystemFile() {
  return SystemStep(SystemFile < 0 ? dbase::SystemFileNotOpen : dbase::SyncHostFileIfWritten(SystemFile), FileAction::Flushing);
}

FileResult ReadSystemText(int position, int width, std::string& text) {
  // Blanks go in first, so whatever the loop does not fill reads as blanks; a negative width gives
  // an empty text.
  text.assign(size_t(width > 0 ? width : 0), ' ');
  if (SystemFile < 0) return SystemStep(dbase::SystemFileNotOpen, FileAction::Reading);
  if (position < 1 || width < 0) return SystemStep(dbase::SystemFileShort, FileAction::Reading);
  size_t got = 0;
  // pread may return fewer bytes than asked, so the loop goes on from got until the text is full
  // or a return of 0 marks the end of the file.
  while (got < text.size()) {
    const ssize_t n = ::pread(SystemFile, text.data() + got, text.size() - got, off_t(position - 1) + off_t(got));
    if (n < 0) return SystemStep(dbase::ReadFailed, FileAction::Reading);
    if (n == 0) break;
    got += size_t(n);
  }
  return SystemStep(got == text.size() ? dbase::Ok : dbase::SystemFileShort, FileAction::Reading);
}

FileResult WriteSystemText(int position, std::string_view text) {
  if (SystemFile < 0) return SystemStep(dbase::SystemFileNotOpen, FileAction::Writing);
  if (position < 1) return SystemStep(dbase::WriteFailed, FileAction::Writing);
  return SystemStep(dbase::WriteAt(SystemFile, text.data(), text.size(), off_t(position - 1)), FileAction::Writing);
}
