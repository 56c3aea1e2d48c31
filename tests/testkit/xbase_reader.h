// Index files read by an independent reader, Perl's XBase::Index (Debian package
// libdbd-xbase-perl): the entries in its key order, without any code of ours.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/command.h"

namespace xbase {

inline bool IndexReaderInstalled() { return std::system("perl -MXBase::Index -e 1 >/dev/null 2>&1") == 0; }

inline std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string h;
  for (unsigned char c : bytes) {
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

// One line per entry, "hex-of-key record-number", in the order the reader walks the index
// (messages of the reader end up in the text too). The reader wants a name ending in ".ndx", so
// the file is reached through a link made beside it for the call.
inline std::string ReadIndex(const std::string& path) {
  const std::string link = path + ".ndx";
  ::unlink(link.c_str());
  const std::string target = path.substr(path.rfind('/') + 1);  // beside the link
  if (::symlink(target.c_str(), link.c_str()) != 0) return "cannot link " + link;
  const std::string command =
      "perl -MXBase::Index -e 'my $ix = XBase::Index->new($ARGV[0], type => \"C\") or die XBase::Index->errstr;"
      " $ix->prepare_select; while (my ($k, $r) = $ix->fetch) { print unpack(\"H*\", $k), \" $r\\n\" }' '" +
      link + "' 2>&1";
  const std::string out = testkit::CommandOutput(command);
  ::unlink(link.c_str());
  return out;
}

// ReadIndex for many files in one run of the reader: per file, a line "== path" and its entries.
inline std::string ReadIndexes(const std::vector<std::string>& paths) {
  std::string command =
      "perl -MXBase::Index -e 'for my $f (@ARGV) { print \"== \", substr($f, 0, -4), \"\\n\";"
      " my $ix = XBase::Index->new($f, type => \"C\") or do { print XBase::Index->errstr, \"\\n\"; next };"
      " $ix->prepare_select; while (my ($k, $r) = $ix->fetch) { print unpack(\"H*\", $k), \" $r\\n\" } }'";
  for (const std::string& path : paths) {
    const std::string link = path + ".ndx";
    ::unlink(link.c_str());
    if (::symlink(path.substr(path.rfind('/') + 1).c_str(), link.c_str()) != 0) return "cannot link " + link;
    command += " '" + link + "'";
  }
  const std::string out = testkit::CommandOutput(command + " 2>&1");
  for (const std::string& path : paths) ::unlink((path + ".ndx").c_str());
  return out;
}

}  // namespace xbase
