/*
 * Compares the two lengths a data file's header claims with those its field descriptors add up to,
 * and can overwrite both. ReadHeaderLayout gathers claims and widths, HeaderLayout does the sums,
 * and CheckHeaderLayout turns a disagreement into an error number. WriteHeaderLengths takes the
 * caller's numbers without checking them against the descriptors.
 */
#include "dbase/header_check.h"

#include <unistd.h>

#include <algorithm>

#include "dbase/dbf_layout.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"

namespace dbase {

namespace {

using namespace dbf;

static_assert(RecordLengthAt == HeaderLengthAt + 2, "the two lengths are written in one go");

// More descriptors than this is no header of ours or of anyone's (a record holds at most 65535).
constexpr size_t MaxDescriptors = 2048;
// Writers that pad put one byte after the terminator.
constexpr int TerminatorPadding = 1;

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool HeaderLengthFits(int headerLength, size_t fields) {
  // Three fields give 32 + 96 + 1 = 129, so 129 and 130 both fit.
  const int described = FileHeaderSize + DescriptorSize * int(fields) + 1;
  return headerLength == described || headerLength == described + TerminatorPadding;
}

int HeaderLayout::DescribedHeaderLength() const { return FileHeaderSize + DescriptorSize * int(widths.size()) + 1; }

int HeaderLayout::DescribedRecordLength() const {
  // Starts at 1 for the status byte: widths 10 and 5 make 16.
  int length = 1;
  for (int w : widths) length += w;
  return length;
}

bool HeaderLayout::HeaderLengthAgrees() const { return HeaderLengthFits(headerLength, widths.size()); }

int ReadHeaderLayout(const std::string& path, HeaderLayout& layout) {
  layout = HeaderLayout{};
  Fd f;
  bool readOnly = false;
  if (int e = OpenHostFile(path, f.fd, readOnly)) return e;
  off_t size = 0;
  if (int e = HostFileLength(f.fd, size)) return e;
  if (size < FileHeaderSize + DescriptorSize + 1) return NotDataFile;
  // Reads at most 32 + 32 x 2048 + 1 = 65569 bytes, however large the file is.
  const size_t span = size_t(std::min<off_t>(size, FileHeaderSize + off_t(DescriptorSize * MaxDescriptors) + 1));
  std::string bytes(span, '\0');
  if (int e = ReadAt(f.fd, bytes.data(), bytes.size(), 0)) return e;
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  if ((h[VersionAt] & VersionBits) != Version) return NotDataFile;
  layout.headerLength = Get16(h + HeaderLengthAt);
  layout.recordLength = Get16(h + RecordLengthAt);
  for (size_t at = FileHeaderSize; at < span; at += DescriptorSize) {
    // Tested before the check for a whole descriptor, because the terminator may be the last byte
    // read.
    if (h[at] == HeaderTerminator) {
      layout.terminated = true;
      break;
    }
    if (at + DescriptorSize > span) break;
    layout.widths.push_back(h[at + FieldWidthAt]);
  }
  return Ok;
}

int CheckHeaderLayout(const std::string& path) {
  HeaderLayout layout;
  if (int e = ReadHeaderLayout(path, layout)) return e;
  // Comes first: without a terminator in the right place the widths may be incomplete, and their
  // sum would prove nothing.
  if (!layout.terminated || !layout.HeaderLengthAgrees()) return BadHeaderLength;
  return layout.RecordLengthAgrees() ? Ok : RecordLengthDisagrees;
}

int WriteHeaderLengths(const std::string& path, int headerLength, int recordLength) {
  Fd f;
  bool readOnly = false;
  if (int e = OpenHostFile(path, f.fd, readOnly)) return e;
  if (readOnly) return ReadOnlyFile;
  // The two lengths stand side by side: one write.
  unsigned char b[RecordLengthAt - HeaderLengthAt + 2];
  // The casts keep the low 16 bits, so both lengths must lie within 0 to 65535.
  Put16(b, uint16_t(headerLength));
  Put16(b + (RecordLengthAt - HeaderLengthAt), uint16_t(recordLength));
  if (int e = WriteAt(f.fd, b, sizeof b, HeaderLengthAt)) return e;
  return SyncHostFile(f.fd);
}

}  // namespace dbase
