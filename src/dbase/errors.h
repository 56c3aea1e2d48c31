// Error numbers of the dBASE engine and the file access layer over it: every failure has a number
// of its own and a text. 0 is success; 122 and 123 are the two the programs test for.
#pragma once

namespace dbase {

enum Error : int {
  Ok = 0,

  // Files on the host.
  FileNotFound = 101,
  AccessDenied = 102,
  OpenFailed = 103,
  CreateFailed = 104,
  ReadFailed = 105,
  ShortRead = 106,
  WriteFailed = 107,
  DiskFull = 108,
  ReadOnlyFile = 109,
  CloseFailed = 110,
  BadHandle = 111,
  TooManyOpenFiles = 112,

  // Data files.
  NotDataFile = 130,
  BadHeaderLength = 131,
  BadFieldDescriptor = 132,
  RecordLengthDisagrees = 133,
  RecordCountPastEnd = 134,
  BadField = 135,
  DefinitionUnfinished = 136,
  DefinitionFinished = 137,
  RecordOutOfRange = 138,
  WrongRecordSize = 139,
  TooManyRecords = 140,
  UncountedRecords = 141,

  // Index files.
  NoKey = 122,
  EndOfIndex = 123,
  DamagedIndexHeader = 150,
  BadKeyLength = 151,
  UnsupportedKeyType = 152,
  IndexPointerOutOfRange = 153,
  IndexLoop = 154,
  DamagedIndexNode = 155,
  WrongKeySize = 156,
  BadRecordNumber = 157,
  EntryNotFound = 158,
  IndexFull = 159,

  // The file access layer.
  BadFileNumber = 170,
  BadIndexNumber = 171,
  TableNotOpen = 172,
  IndexNotOpen = 173,
  LayoutDisagrees = 174,
  KeyLengthDisagrees = 175,
  SystemFileNotOpen = 176,
  SystemFileShort = 177,
};

// A short upper-case text for the number ("UNKNOWN ERROR" for a number not listed).
const char* ErrorText(int error);

}  // namespace dbase
