// The byte layout of a dBASE III data file: a 32-byte file header, one 32-byte descriptor per
// field, the header terminator, the records (a status byte, then the fields), and the end marker.
#pragma once

namespace dbase::dbf {

// The file header.
constexpr int FileHeaderSize = 32;
constexpr int VersionAt = 0;        // 0x03 in the low three bits: dBASE III without memo
constexpr unsigned char Version = 0x03;
constexpr unsigned char VersionBits = 0x07;
constexpr int DateAt = 1;           // three bytes: years since 1900, month, day
constexpr int DateSize = 3;
constexpr int RecordCountAt = 4;    // 32 bits, little-endian
constexpr int HeaderLengthAt = 8;   // 16 bits: header, descriptors and terminator
constexpr int RecordLengthAt = 10;  // 16 bits: status byte and fields

// A field descriptor.
constexpr int DescriptorSize = 32;
constexpr int FieldNameSize = 11;   // up to 10 characters and a NUL
constexpr int FieldTypeAt = 11;
constexpr int FieldWidthAt = 16;
constexpr int FieldDecimalsAt = 17;
constexpr int MaxFieldNameLength = 10;
constexpr int MaxFieldWidth = 254;

constexpr unsigned char HeaderTerminator = 0x0D;
constexpr unsigned char EndMarker = 0x1A;

// The status byte of a record.
constexpr char LiveRecord = ' ';
constexpr char DeletedRecord = '*';

}  // namespace dbase::dbf
