// The point assignments applied to one play: the points POINTS gives a play of a position, play
// type and yardage.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "data/table_in_use.h"

// The pointValue of the first POINTS rule of the position and play type (numbers as text, made two
// digits) whose range holds the yards, both bounds included, compared with signs; the rules are
// tried in ascending order of their low bound, so of two overlapping ranges the lower one wins.
// 0 when no rule matches or POINTS cannot be read. POINTS and its index are opened for the call
// unless the caller holds them open (PointRules).
int LookUpPoints(std::string_view position, std::string_view playType, int yards);

// The rules of POINTS read once for a pass over many plays, the table and its index held for the
// pass (closed again at its end when this opened them).
struct RuleRange;
class PointRules {
 public:
  PointRules();
  ~PointRules();
  PointRules(const PointRules&) = delete;
  PointRules& operator=(const PointRules&) = delete;

 private:
  // Apart: the index is opened (and a missing empty POINTS made with it) even when the data file
  // will not open.
  TableInUse table_;
  TableInUse index_;
  std::unique_ptr<std::vector<RuleRange>> rules_;
};
