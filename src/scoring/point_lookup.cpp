#include "scoring/point_lookup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "scoring/play_records.h"

// One rule as a pass over plays uses it.
struct RuleRange {
  std::string key;  // the first four characters of the index key: position, play type
  int lower = 0, upper = 0, value = 0;
};

namespace {

constexpr size_t RuleKeyLength = 4;

// The rules in index order while a pass holds POINTS open: a pass over many plays reads each
// rule once instead of once per play.
std::vector<RuleRange>* HeldRules = nullptr;

bool ReadRule(int32_t recordNo, const std::string& key, RuleRange& rule) {
  std::string record;
  if (!ReadRecord(PointsFile, recordNo, record) || RecordDeleted(record)) return false;
  rule.key = key.substr(0, RuleKeyLength);
  rule.lower = WholeNumber(GetField(record, PointsFile, PointsLowerField));
  rule.upper = WholeNumber(GetField(record, PointsFile, PointsUpperField));
  rule.value = WholeNumber(GetField(record, PointsFile, PointsValueField));
  return true;
}

}  // namespace

PointRules::PointRules() : table_(PointsFile, DataFile()), index_(PointsFile, JustIndexes({PointsByRule})) {
  const FileDefinition& d = FileDefinitions[size_t(PointsFile)];
  if (HeldRules != nullptr || !d.indexOpen[PointsByRule]) return;
  rules_ = std::make_unique<std::vector<RuleRange>>();
  std::string key;
  int32_t recordNo = 0;
  RuleRange rule;
  for (FileResult found = FirstKey(PointsFile, PointsByRule, key, recordNo); found;
       found = NextKey(PointsFile, PointsByRule, key, recordNo))
    if (ReadRule(recordNo, key, rule)) rules_->push_back(rule);
  HeldRules = rules_.get();
}

PointRules::~PointRules() {
  if (rules_ != nullptr) HeldRules = nullptr;
}

int LookUpPoints(std::string_view position, std::string_view playType, int yards) {
  const std::string prefix = TwoDigitCode(position) + TwoDigitCode(playType);
  if (prefix.size() != RuleKeyLength) return 0;
  if (HeldRules != nullptr) {
    // The rules are in index order, so those of one position and play type stand together.
    const auto first = std::lower_bound(HeldRules->begin(), HeldRules->end(), prefix,
                                        [](const RuleRange& r, const std::string& k) { return r.key < k; });
    for (auto r = first; r != HeldRules->end() && r->key == prefix; ++r)
      if (r->lower <= yards && yards <= r->upper) return r->value;
    return 0;
  }
  const PointRules points;
  if (HeldRules == nullptr) return 0;
  return LookUpPoints(position, playType, yards);
}
