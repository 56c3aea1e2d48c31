#include "data/system_file.h"

#include <unistd.h>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "machine/dos.h"

int SystemFile = -1;

bool OpenSystemFile(std::string_view dosName, int& error) {
  CloseSystemFile();
  const std::string path = HostPath(dosName);
  if (path.empty()) {
    error = dbase::FileNotFound;
    return false;
  }
  int fd = -1;
  bool readOnly = false;
  error = dbase::OpenHostFile(path, fd, readOnly);
  if (error != dbase::Ok) return false;
  SystemFile = fd;
  return true;
}

bool CreateSystemFile(std::string_view dosName, std::string_view contents, int& error) {
  CloseSystemFile();
  const std::string path = HostPath(dosName);
  if (path.empty()) {
    error = dbase::CreateFailed;
    return false;
  }
  int fd = -1;
  error = dbase::CreateHostFile(path, fd);
  if (error != dbase::Ok) return false;
  error = dbase::WriteAt(fd, contents.data(), contents.size(), 0);
  if (error != dbase::Ok) {
    ::close(fd);
    return false;
  }
  SystemFile = fd;
  return true;
}

void CloseSystemFile() {
  if (SystemFile >= 0) (void)dbase::CloseHostFile(SystemFile);
  SystemFile = -1;
}

bool SystemFileOpen() { return SystemFile >= 0; }

bool FlushSystemFile(int& error) {
  error = SystemFile < 0 ? dbase::SystemFileNotOpen : dbase::SyncHostFileIfWritten(SystemFile);
  return error == dbase::Ok;
}

bool ReadSystemText(int position, int width, std::string& text, int& error) {
  text.assign(size_t(width > 0 ? width : 0), ' ');
  if (SystemFile < 0) {
    error = dbase::SystemFileNotOpen;
    return false;
  }
  if (position < 1 || width < 0) {
    error = dbase::SystemFileShort;
    return false;
  }
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(SystemFile, text.data() + got, text.size() - got, off_t(position - 1) + off_t(got));
    if (n < 0) {
      error = dbase::ReadFailed;
      return false;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  error = got == text.size() ? dbase::Ok : dbase::SystemFileShort;
  return error == dbase::Ok;
}

bool WriteSystemText(int position, std::string_view text, int& error) {
  if (SystemFile < 0) {
    error = dbase::SystemFileNotOpen;
    return false;
  }
  if (position < 1) {
    error = dbase::WriteFailed;
    return false;
  }
  error = dbase::WriteAt(SystemFile, text.data(), text.size(), off_t(position - 1));
  return error == dbase::Ok;
}
