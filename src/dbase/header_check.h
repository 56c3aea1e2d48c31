// The layout a data file's header claims, checked against its own field descriptors: the header
// length must be the descriptors' (32 x fields + 33, or + 34 where a writer pads after the
// terminator) and the record length the status byte plus the widths. A header that lies about
// either would make every record be read from the wrong place, so nothing may trust such a file,
// nor count its records, until the two are put right.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dbase {

struct HeaderLayout {
  int headerLength = 0;       // as the header says
  int recordLength = 0;       // as the header says
  std::vector<int> widths;    // of the descriptors, up to the terminator
  bool terminated = false;    // the terminator follows whole descriptors inside the file
  // The header length its descriptors make (the unpadded one), and the record length.
  int DescribedHeaderLength() const;
  int DescribedRecordLength() const;
  bool HeaderLengthAgrees() const;
  bool RecordLengthAgrees() const { return recordLength == DescribedRecordLength(); }
  bool Agrees() const { return terminated && HeaderLengthAgrees() && RecordLengthAgrees(); }
};

// True when a header length fits a file of that many fields.
bool HeaderLengthFits(int headerLength, size_t fields);

// Reads the header and the descriptors (not the header length's word for where they end); Ok with
// the layout, or NotDataFile when the file has no dBASE III header at all.
[[nodiscard]] int ReadHeaderLayout(const std::string& path, HeaderLayout& layout);
// ReadHeaderLayout, then Ok for a header that agrees with its descriptors, BadHeaderLength for a
// header length that does not (or descriptors without their terminator), RecordLengthDisagrees
// for a record length that does not.
[[nodiscard]] int CheckHeaderLayout(const std::string& path);
// Writes the two lengths into the header, nothing else. The caller keeps a copy first.
[[nodiscard]] int WriteHeaderLengths(const std::string& path, int headerLength, int recordLength);

}  // namespace dbase
