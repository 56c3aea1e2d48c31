// The league the weekly update targets (import, score, post) work in: point assignments for a few
// plays and an empty roster, made once per process. The play tables a run works on are written
// whole at its start from that run's plays alone, so each run starts from the same league but for
// its own input, and none costs more than the one before it (a season table that kept every run's
// plays would).
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "data/table_in_use.h"
#include "data/update_file.h"
#include "dbase/dbf_layout.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "fuzz_league.h"
#include "machine/dos.h"
#include "scoring/play_import.h"
#include "scoring/play_records.h"
#include "scoring/point_lookup.h"

namespace fuzzleague {

inline bool MakeTable(int fileNo) {
  if (!CreateTable(fileNo, true)) return false;
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (!CreateIndex(fileNo, i, true)) return false;
  return true;
}

inline void AddRule(int position, int playType, const char* lower, const char* upper, const char* value) {
  std::string r = BlankRecord(PointsFile);
  PutField(r, PointsFile, PointsLowerField, lower);
  PutField(r, PointsFile, PointsUpperField, upper);
  PutField(r, PointsFile, PointsValueField, value);
  PutField(r, PointsFile, PointsPositionField, ZeroPadded(position, 2));
  PutField(r, PointsFile, PointsPlayTypeField, ZeroPadded(playType, 2));
  PutField(r, PointsFile, PointsSuffixField, NewRandomSuffix());
  int32_t n = 0;
  if (!AppendIndexedRecord(PointsFile, r, n)) __builtin_trap();
}

inline std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A table's files written whole from a run's records: the data file as made with the records and
// their count, each index built from the records' keys by the engine's whole-index writer, as
// File Indexing builds it. One write and a cut a file, where adding the records one by one
// costs a write each and a descent of every index. Each file is held open for the process and
// written over: no look-up of its name, and on a memory file system its pages are kept. The
// names are the ones the table was made with, in this directory.
class TableFiles {
 public:
  void Take(int fileNo) {
    fileNo_ = fileNo;
    const std::string made = ReadWhole(DataFileName(fileNo));
    const auto* bytes = reinterpret_cast<const unsigned char*>(made.data());
    if (made.size() < size_t(dbase::dbf::FileHeaderSize)) __builtin_trap();
    const size_t headerLength = dbase::Get16(bytes + dbase::dbf::HeaderLengthAt);
    if (headerLength > made.size()) __builtin_trap();
    header_ = made.substr(0, headerLength);
    files_.push_back(HeldFile{HostPath(DataFileName(fileNo)), -1});
    for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
      files_.push_back(HeldFile{HostPath(IndexFileName(fileNo, i)), -1});
    for (HeldFile& f : files_) Open(f);
    entries_.resize(files_.size());
  }

  // Records numbered from 1 in their order, each with an entry in every index; equal keys stand
  // in record order, as appending them one by one leaves them.
  void Write(const std::vector<std::string>& records) const {
    for (size_t i = 1; i < files_.size(); ++i) {
      entries_[i] = std::make_unique<dbase::IndexEntries>(FileDefinitions[size_t(fileNo_)].keyLengths[i]);
      entries_[i]->Reserve(records.size());
    }
    std::string data = header_;
    data.reserve(header_.size() + records.size() * size_t(FileDefinitions[size_t(fileNo_)].recordLength) + 1);
    for (size_t n = 0; n < records.size(); ++n) {
      data += records[n];
      for (size_t i = 1; i < files_.size(); ++i) {
        BuildKeyInto(fileNo_, int(i), records[n], key_);
        if (entries_[i]->Add(key_, uint32_t(n + 1)) != 0) __builtin_trap();
      }
    }
    data += char(dbase::dbf::EndMarker);
    dbase::Put32(reinterpret_cast<unsigned char*>(data.data()) + dbase::dbf::RecordCountAt, uint32_t(records.size()));
    for (size_t i = 0; i < files_.size(); ++i) {
      // The engine's memory of unforced writes is of the file as the run left it.
      const off_t length = Forget(files_[i]);
      if (i == 0)
        WriteFile(files_[i].fd, data, length);
      else if (dbase::WriteIndexOver(files_[i].fd, *entries_[i], length) != 0)
        __builtin_trap();
    }
  }

 private:
  struct HeldFile {
    std::string path;
    int fd = -1;
  };
  static void Open(HeldFile& f) {
    f.fd = open(f.path.c_str(), O_RDWR | O_CLOEXEC);
    if (f.fd < 0) __builtin_trap();
  }
  // A run that put another file under the name (none does now) leaves the one held without a
  // name: the file under the name is the one to write. Its length comes back.
  static off_t Forget(HeldFile& f) {
    struct stat st;
    if (fstat(f.fd, &st) != 0) __builtin_trap();
    if (st.st_nlink == 0) {
      close(f.fd);
      Open(f);
      if (fstat(f.fd, &st) != 0) __builtin_trap();
    }
    dbase::ForgetHostFile(st.st_dev, st.st_ino);
    return st.st_size;
  }
  int fileNo_ = 0;
  std::string header_;  // the data file's header as made, with its descriptors
  // Mutable: the opening again of a file a run replaced, and the key's memory kept from run to run.
  mutable std::vector<HeldFile> files_;
  mutable std::vector<std::unique_ptr<dbase::IndexEntries>> entries_;
  mutable std::string key_;
};

// Every file the set-up made forced onto the disk, and the directory: runs start as the program
// does on a league it opens, with nothing remembered unforced, and the end of a pass looks again
// only at what the run wrote.
inline void ForceLeague() {
  DIR* d = opendir(".");
  if (d == nullptr) __builtin_trap();
  while (const dirent* e = readdir(d))
    if (e->d_name[0] != '.' && dbase::SyncHostPathIfWritten(e->d_name) != 0) __builtin_trap();
  closedir(d);
  if (dbase::SyncHostDirectoryIfChanged("SYSTEMP.DAT") != 0 || dbase::UnforcedHostFiles() != 0) __builtin_trap();
}

struct UpdateLeague {
  TableFiles weekPlays;    // PLAY01
  TableFiles seasonPlays;  // PLAYS
  // Held open for the process, as no run changes them: the passes find them open and neither
  // open nor close them at every run.
  std::unique_ptr<TableInUse> points;
  std::unique_ptr<TableInUse> players;
};

// Rules for a few plays, an empty roster, and empty week and season play tables, all closed.
inline const UpdateLeague* StartUpdateLeague() {
  // Never destroyed: the engine's own tables end before it at exit.
  static UpdateLeague& league = *new UpdateLeague;
  SetUpFileDefinitions();
  SetUpReferenceTables();
  TheLeague.CurrentWeek = TheLeague.LatestWeek = Week{1};
  DefineWeekPlaysFile(Week{1});
  if (!CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '))) return nullptr;
  if (!MakeTable(PointsFile) || !MakeTable(PlayersFile) || !MakeTable(WeekPlaysFile) || !MakeTable(PlaysFile))
    return nullptr;
  AddRule(1, 2, "0", "99", "4");
  AddRule(2, 1, "-9", "50", "6");
  AddRule(5, 5, "0", "39", "3");
  CloseEveryTable();
  ForceLeague();
  league.weekPlays.Take(WeekPlaysFile);
  league.seasonPlays.Take(PlaysFile);
  league.points = std::make_unique<TableInUse>(PointsFile, WholeTable());
  league.players = std::make_unique<TableInUse>(PlayersFile, WholeTable());
  if (!*league.points || !*league.players) return nullptr;
  return &league;
}

// The league of every run, made at the first.
inline const UpdateLeague& TheUpdateLeague() {
  static const UpdateLeague* const league = StartUpdateLeague();
  if (league == nullptr) __builtin_trap();
  return *league;
}

// The week's update file (PLAY.1), held open for the process and written over at every run.
inline int UpdateFile(std::string_view bytes) {
  static const int fd = [] {
    const int f = open(UpdateFileName(Week{1}).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (f < 0) __builtin_trap();
    return f;
  }();
  WriteFile(fd, bytes);
  return fd;
}

// The plays of the update file's whole records not marked deleted, as the import makes them.
inline std::vector<UpdatePlay> UpdatePlays(std::string_view bytes) {
  std::vector<UpdatePlay> plays;
  for (int64_t n = 0; n < UpdateRecordCount(int64_t(bytes.size())); ++n) {
    UpdatePlay play;
    if (ParseUpdateRecord(bytes.substr(size_t(n) * UpdateRecordLength, UpdateRecordLength), play))
      plays.push_back(play);
  }
  return plays;
}

// Each play's record as the import makes it (points looked up, a new suffix): made once a run, as
// making one reads the point assignments.
inline std::vector<std::string> PlayRecords(const std::vector<UpdatePlay>& plays) {
  // The rules read once for all the plays, as the import reads them once for its pass.
  const PointRules rules;
  std::vector<std::string> records;
  records.reserve(plays.size());
  for (const UpdatePlay& play : plays) records.push_back(PlayFromUpdate(play));
  return records;
}

// The week play table holding the plays' records as the import adds them: scored by the point
// assignments, or not yet (points 0, flagged "N") as a week imported before they were set. The
// parts the pass that follows uses are held open, as the weekly update holds them: the pass
// neither opens nor closes them again.
inline TableInUse FillWeekPlays(const UpdateLeague& league, std::vector<std::string> records, bool scored,
                                const TableParts& used) {
  if (!scored)
    for (std::string& r : records) {
      PutField(r, WeekPlaysFile, PlayPointsField, "0");
      PutField(r, WeekPlaysFile, PlayScoredField, "N");
    }
  league.weekPlays.Write(records);
  TableInUse table(WeekPlaysFile, used);
  if (!table) __builtin_trap();
  return table;
}

// The points the import gives each play.
inline std::vector<long> ImportPoints(const std::vector<std::string>& records) {
  std::vector<long> points;
  for (const std::string& r : records) points.push_back(WholeNumber(GetField(r, WeekPlaysFile, PlayPointsField)));
  return points;
}

// The week table holds count plays, each flagged "Y" for points and "N" for none; with points
// given, the n-th play has the n-th of them.
inline void CheckWeekPlaysScored(int64_t count, const std::vector<long>* points = nullptr) {
  TableInUse table(WeekPlaysFile, DataFile());
  if (!table) __builtin_trap();
  int32_t records = 0;
  if (!RecordCount(WeekPlaysFile, records) || records != count) __builtin_trap();
  std::string record;
  for (int32_t n = 1; n <= count; ++n) {
    if (!ReadRecord(WeekPlaysFile, n, record)) __builtin_trap();
    const long got = WholeNumber(GetField(record, WeekPlaysFile, PlayPointsField));
    if (GetField(record, WeekPlaysFile, PlayScoredField) != (got != 0 ? "Y" : "N")) __builtin_trap();
    if (points != nullptr && got != (*points)[size_t(n) - 1]) __builtin_trap();
  }
}

// What a run opened of the play tables, closed whatever became of the run (POINTS and PLAYERS stay
// open).
inline void CloseRunTables() {
  for (int fileNo : {WeekPlaysFile, PlaysFile}) (void)CloseWholeTable(fileNo);
}

}  // namespace fuzzleague
