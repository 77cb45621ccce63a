#pragma once
// The difference engine: a shortest edit script between two sequences of
// integers (line hashes) or of UTF-16 characters, by Myers' O(ND) greedy
// algorithm in its linear-space middle-snake form. Sub-problems wait on an
// explicit stack instead of recursion. The result walks both sequences in
// step, one row per position: a match, an addition, a deletion or a
// modification. Long runs pump the event queue and can be cancelled.

#include <QObject>

#include <cstdint>
#include <vector>

enum TChangeKind : int { ckNone, ckAdd, ckDelete, ckModify };

struct TCompareRec {
  TChangeKind Kind = ckNone;
  // Zero-based index into sequence 1; for ckAdd the last sequence-1 element
  // before the addition (-1 at the start).
  int oldIndex1 = -1;
  // Zero-based index into sequence 2; for ckDelete the last sequence-2
  // element before the deletion (-1 at the start).
  int oldIndex2 = -1;
  // The compared values (integer or character input); 0 on the side that has
  // no element in this row.
  std::int32_t int1 = 0;
  std::int32_t int2 = 0;
  char16_t chr1 = 0;
  char16_t chr2 = 0;
};

struct TDiffStats {
  int matches = 0;
  int adds = 0;
  int deletes = 0;
  int modifies = 0;
};

class TDiff : public QObject {
 public:
  explicit TDiff(QObject* aOwner = nullptr);
  ~TDiff() override;

  // False at once while a run is under way (event pumping makes re-entry
  // possible) and after a cancelled run (its rows are cleared); True otherwise.
  bool Execute(const std::int32_t* pints1, const std::int32_t* pints2, int len1, int len2);
  bool Execute(const char16_t* pchrs1, const char16_t* pchrs2, int len1, int len2);
  // The running Execute stops at its next check.
  void Cancel() { fCancelled = true; }
  void Clear();

  int Count() const { return static_cast<int>(fCompareList.size()); }
  TCompareRec Compares(int Index) const { return fCompareList[static_cast<size_t>(Index)]; }
  TDiffStats DiffStats() const { return fDiffStats; }
  bool Cancelled() const { return fCancelled; }
  bool Executing() const { return fExecuting; }

 private:
  struct TDiffVars {
    int offset1, offset2, len1, len2;
  };

  bool Run(int len1, int len2);
  void Solve(TDiffVars V);
  bool ForwardStep(const TDiffVars& V, int k);
  bool BackwardStep(const TDiffVars& V, int k);
  void PushSplit(const TDiffVars& V, long long x, long long y);
  void AddChangeRec(int offset, int count, TChangeKind Kind);
  void AddOneChange(bool Add);
  void AppendMatch();
  bool Equal(long long i1, long long i2) const {
    return fCompareInts ? Ints1[i1] == Ints2[i2] : Chrs1[i1] == Chrs2[i2];
  }
  void SetValue1(TCompareRec& R, int Index) const;
  void SetValue2(TCompareRec& R, int Index) const;
  int& DiagF(long long k);
  int& DiagB(long long k);

  std::vector<TCompareRec> fCompareList;
  std::vector<TDiffVars> fDiffList;
  bool fCancelled = false;
  bool fExecuting = false;
  bool fCompareInts = true;
  // Both diagonal buffers of a run; diagonal k lives at k + fDiagOffset.
  std::vector<int> DiagBufferF, DiagBufferB;
  long long fDiagOffset = 0;
  const std::int32_t* Ints1 = nullptr;
  const std::int32_t* Ints2 = nullptr;
  const char16_t* Chrs1 = nullptr;
  const char16_t* Chrs2 = nullptr;
  TDiffStats fDiffStats;
  TCompareRec fLastCompareRec;
};
