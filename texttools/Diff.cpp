/*
 * Compares two sequences and lists the result as rows of matches, additions, deletions and
 * modifications. An Execute call stores the input pointers and hands over to Run, which keeps a
 * stack of boxes, each a stretch of both sequences. Solve trims a box's equal ends, then either
 * writes its changes or splits it where a forward and a backward search meet. Boxes must be solved
 * from left to right, because rows are only appended and fLastCompareRec is the cursor into both
 * sequences. Equal elements met on the way are not recorded; AddChangeRec fills them in before the
 * next change.
 */
#include "texttools/Diff.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace {

// Marks for diagonals not reached yet: the test DiagF >= DiagB fails on them, so two unreached
// halves do not count as met.
constexpr int KMinusInfinity = -2147483647;
constexpr int KPlusInfinity = 2147483647;

// Clears the executing flag and the diagonal buffers however a run ends.
class TRunGuard {
 public:
  TRunGuard(bool& Executing, std::vector<int>& F, std::vector<int>& B) : FExecuting(Executing), FF(F), FB(B) {}
  ~TRunGuard() {
    FF = {};
    FB = {};
    FExecuting = false;
  }
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;

 private:
  bool& FExecuting;
  std::vector<int>& FF;
  std::vector<int>& FB;
};

}  // namespace

TDiff::TDiff(QObject* aOwner) : QObject(aOwner) {}

TDiff::~TDiff() { Clear(); }

void TDiff::Clear() {
  fCompareList.clear();
  fLastCompareRec = TCompareRec{};
  fDiffStats = TDiffStats{};
  // A run in progress keeps its inputs until it ends.
  if (fExecuting) return;
  Ints1 = Ints2 = nullptr;
  Chrs1 = Chrs2 = nullptr;
}

// The arrays are not copied, so the caller must keep them alive and unchanged until the call
// returns. A negative length counts as 0.
bool TDiff::Execute(const std::int32_t* pints1, const std::int32_t* pints2, int len1, int len2) {
  if (fExecuting) return false;
  fCancelled = false;
  fExecuting = true;
  Clear();
  fCompareInts = true;
  Ints1 = pints1;
  Ints2 = pints2;
  return Run(len1, len2);
}

bool TDiff::Execute(const char16_t* pchrs1, const char16_t* pchrs2, int len1, int len2) {
  if (fExecuting) return false;
  fCancelled = false;
  fExecuting = true;
  Clear();
  fCompareInts = false;
  fDiffList.reserve(1024);
  Chrs1 = pchrs1;
  Chrs2 = pchrs2;
  return Run(len1, len2);
}

bool TDiff::Run(int len1, int len2) {
  {
    TRunGuard Guard(fExecuting, DiagBufferF, DiagBufferB);
    len1 = std::max(len1, 0);
    len2 = std::max(len2, 0);
    fCompareList.reserve(static_cast<size_t>(len1) + static_cast<size_t>(len2));
    // The search may look at diagonals beyond a sub-problem's box before the
    // halves meet; the buffers cover every diagonal it can reach.
    const long long L = static_cast<long long>(len1) + len2;
    // For lengths 3 and 2 the offset is 13, so 27 entries hold the diagonals -13 to 13.
    fDiagOffset = 2 * L + 3;
    DiagBufferF.assign(static_cast<size_t>(2 * fDiagOffset + 1), KMinusInfinity);
    DiagBufferB.assign(static_cast<size_t>(2 * fDiagOffset + 1), KPlusInfinity);

    // A run that ended in an exception can leave boxes here, since the guard does not empty this
    // list.
    fDiffList.clear();
    fDiffList.push_back({0, 0, len1, len2});
    while (!fDiffList.empty()) {
      // Copied before the pop, because Solve pushes new boxes onto the same vector.
      const TDiffVars V = fDiffList.back();
      fDiffList.pop_back();
      Solve(V);
    }
    if (fCancelled) {
      // Clear keeps the input pointers while this flag is set, so it has to drop first.
      fExecuting = false;
      Clear();
      return false;
    }
    // Rows where a deletion and an addition of equal values were paired are
    // matches; the first row is checked like every other.
    for (TCompareRec& R : fCompareList) {
      if (R.Kind == ckModify && (fCompareInts ? R.int1 == R.int2 : R.chr1 == R.chr2)) {
        R.Kind = ckNone;
        --fDiffStats.modifies;
        ++fDiffStats.matches;
      }
    }
    // Equal elements behind the last change have no later change to bring in their rows. The count
    // is 0 when sequence 1 is used up.
    AddChangeRec(fLastCompareRec.oldIndex1 + 1, len1 - 1 - fLastCompareRec.oldIndex1, ckNone);
    // The rows carry their values; the inputs belong to the caller.
    Ints1 = Ints2 = nullptr;
    Chrs1 = Chrs2 = nullptr;
  }
  return true;
}

int& TDiff::DiagF(long long k) {
  const long long I = k + fDiagOffset;
  if (I < 0 || I >= static_cast<long long>(DiagBufferF.size())) throw std::logic_error("diagonal out of range");
  return DiagBufferF[static_cast<size_t>(I)];
}

int& TDiff::DiagB(long long k) {
  const long long I = k + fDiagOffset;
  if (I < 0 || I >= static_cast<long long>(DiagBufferB.size())) throw std::logic_error("diagonal out of range");
  return DiagBufferB[static_cast<size_t>(I)];
}

void TDiff::Solve(TDiffVars V) {
  while (V.len1 > 0 && V.len2 > 0 && Equal(V.offset1, V.offset2)) {
    ++V.offset1;
    ++V.offset2;
    --V.len1;
    --V.len2;
  }
  while (V.len1 > 0 && V.len2 > 0 && Equal(V.offset1 + V.len1 - 1, V.offset2 + V.len2 - 1)) {
    --V.len1;
    --V.len2;
  }
  // With both lengths 0 the count is 0, but the call still writes the matches that lie before
  // offset1.
  if (V.len1 == 0) {
    AddChangeRec(V.offset1, V.len2, ckAdd);
    return;
  }
  if (V.len2 == 0) {
    AddChangeRec(V.offset1, V.len1, ckDelete);
    return;
  }
  if (V.len1 == 1 && V.len2 == 1) {
    AddChangeRec(V.offset1, 1, ckDelete);
    AddChangeRec(V.offset1, 1, ckAdd);
    return;
  }

  const long long Reach = 2 * (static_cast<long long>(V.len1) + V.len2) + 3;
  // Values left by the previous box would look like a meeting of the halves, so every diagonal
  // this box can reach is reset.
  for (long long k = -Reach; k <= Reach; ++k) {
    DiagF(k) = KMinusInfinity;
    DiagB(k) = KPlusInfinity;
  }
  const long long delta = static_cast<long long>(V.len2) - V.len1;
  // The seeds start the forward search at x = y = -1, just before the box, and the backward search
  // at its last elements, len1 - 1 and len2 - 1.
  DiagF(1) = -1;
  DiagB(delta + 1) = V.len2;

  for (long long p = 0;; ++p) {
    // The first check comes in round 1023 of a box, so short searches do not pay for pumping
    // events. A handler run here may call Cancel.
    if (p % 1024 == 1023) {
      if (QCoreApplication::instance()) QCoreApplication::processEvents();
      if (fCancelled) return;
    }
    if (p > Reach) throw std::logic_error("difference search did not converge");
    // Forward steps close in on diagonal delta from both sides and take it last, so they can build
    // on neighbours updated in the same round; backward steps do the same towards 0. With lengths
    // 1 and 3, delta is 2, and round 0 goes forward on 0 and 1, backward on 2 and 1, then forward
    // on 2 and backward on 0, unless the halves meet earlier.
    if (delta < 0) {
      for (long long k = p; k >= delta + 1; --k)
        if (ForwardStep(V, static_cast<int>(k))) return;
      for (long long k = delta - p; k <= delta - 1; ++k)
        if (ForwardStep(V, static_cast<int>(k))) return;
      for (long long k = delta - p; k <= -1; ++k)
        if (BackwardStep(V, static_cast<int>(k))) return;
      for (long long k = p; k >= 1; --k)
        if (BackwardStep(V, static_cast<int>(k))) return;
    } else {
      for (long long k = -p; k <= delta - 1; ++k)
        if (ForwardStep(V, static_cast<int>(k))) return;
      for (long long k = delta + p; k >= delta + 1; --k)
        if (ForwardStep(V, static_cast<int>(k))) return;
      for (long long k = delta + p; k >= 1; --k)
        if (BackwardStep(V, static_cast<int>(k))) return;
      for (long long k = -p; k <= -1; ++k)
        if (BackwardStep(V, static_cast<int>(k))) return;
    }
    if (ForwardStep(V, static_cast<int>(delta))) return;
    if (BackwardStep(V, 0)) return;
  }
}

// x and y are the last elements of the left half, and -1 leaves that side empty. For "b" against
// "abc" the halves meet at x = -1, y = 0: lengths 0 and 1 go left, 1 and 2 go right. The left half
// is pushed last so that it is popped first.
void TDiff::PushSplit(const TDiffVars& V, long long x, long long y) {
  fDiffList.push_back({static_cast<int>(V.offset1 + x + 1), static_cast<int>(V.offset2 + y + 1),
                       static_cast<int>(V.len1 - x - 1), static_cast<int>(V.len2 - y - 1)});
  fDiffList.push_back({V.offset1, V.offset2, static_cast<int>(x + 1), static_cast<int>(y + 1)});
}

// Extends the furthest path on diagonal k = y - x, where x and y are the last elements consumed.
// Coming from k - 1 consumes an element of sequence 2, from k + 1 one of sequence 1. True means
// the split is already pushed, so Solve must leave the box at once.
bool TDiff::ForwardStep(const TDiffVars& V, int k) {
  long long y = DiagF(k - 1) >= DiagF(k + 1) ? static_cast<long long>(DiagF(k - 1)) + 1 : DiagF(k + 1);
  long long x = y - k;
  // A diagonal the search has not reached yet has no snake to follow.
  if (x >= -1 && y >= -1)
    while (x < V.len1 - 1 && y < V.len2 - 1 && Equal(V.offset1 + x + 1, V.offset2 + y + 1)) {
      ++x;
      ++y;
    }
  DiagF(k) = static_cast<int>(y);
  if (DiagF(k) >= DiagB(k)) {
    PushSplit(V, x, y);
    return true;
  }
  return false;
}

// Mirrors ForwardStep: x and y are the last elements still left over, so the smaller y is the
// further one.
bool TDiff::BackwardStep(const TDiffVars& V, int k) {
  long long y = DiagB(k - 1) < DiagB(k + 1) ? DiagB(k - 1) : static_cast<long long>(DiagB(k + 1)) - 1;
  long long x = y - k;
  if (x < V.len1 && y < V.len2)
    while (x >= 0 && y >= 0 && Equal(V.offset1 + x, V.offset2 + y)) {
      --x;
      --y;
    }
  DiagB(k) = static_cast<int>(y);
  if (DiagF(k) >= DiagB(k)) {
    PushSplit(V, x, y);
    return true;
  }
  return false;
}

void TDiff::SetValue1(TCompareRec& R, int Index) const {
  if (fCompareInts) R.int1 = Ints1[Index];
  else R.chr1 = Chrs1[Index];
}

void TDiff::SetValue2(TCompareRec& R, int Index) const {
  if (fCompareInts) R.int2 = Ints2[Index];
  else R.chr2 = Chrs2[Index];
}

void TDiff::AppendMatch() {
  TCompareRec R;
  R.Kind = ckNone;
  R.oldIndex1 = fLastCompareRec.oldIndex1 + 1;
  R.oldIndex2 = fLastCompareRec.oldIndex2 + 1;
  SetValue1(R, R.oldIndex1);
  SetValue2(R, R.oldIndex2);
  fCompareList.push_back(R);
  fLastCompareRec = R;
  ++fDiffStats.matches;
}

// One addition (Add) or deletion. Right after a run of the opposite kind it
// pairs with the first row of that run still unpaired, which becomes a
// modification; otherwise it is a row of its own.
void TDiff::AddOneChange(bool Add) {
  const TChangeKind Opposite = Add ? ckDelete : ckAdd;
  if (fLastCompareRec.Kind == Opposite) {
    // Three deletions followed by two additions go from D D D to M D D and then M M D. The
    // cursor's kind stays ckDelete meanwhile, so a third addition would pair with the last row.
    size_t Row = fCompareList.size() - 1;
    while (Row > 0 && fCompareList[Row - 1].Kind == Opposite) --Row;
    TCompareRec& R = fCompareList[Row];
    R.Kind = ckModify;
    if (Add) {
      // The cursor advances although no row is appended.
      R.oldIndex2 = ++fLastCompareRec.oldIndex2;
      SetValue2(R, R.oldIndex2);
      --fDiffStats.deletes;
    } else {
      R.oldIndex1 = ++fLastCompareRec.oldIndex1;
      SetValue1(R, R.oldIndex1);
      --fDiffStats.adds;
    }
    ++fDiffStats.modifies;
    // The run is used up, so the next change must start a row of its own.
    if (Row == fCompareList.size() - 1) fLastCompareRec.Kind = ckModify;
    return;
  }
  TCompareRec R;
  R.Kind = Add ? ckAdd : ckDelete;
  R.oldIndex1 = fLastCompareRec.oldIndex1 + (Add ? 0 : 1);
  R.oldIndex2 = fLastCompareRec.oldIndex2 + (Add ? 1 : 0);
  if (Add) SetValue2(R, R.oldIndex2);
  else SetValue1(R, R.oldIndex1);
  fCompareList.push_back(R);
  fLastCompareRec = R;
  ++(Add ? fDiffStats.adds : fDiffStats.deletes);
}

// offset counts in sequence 1 even for additions; their place in sequence 2 follows from the
// cursor.
void TDiff::AddChangeRec(int offset, int count, TChangeKind Kind) {
  while (fLastCompareRec.oldIndex1 < offset - 1) AppendMatch();
  for (int I = 0; I < count; ++I) {
    if (Kind == ckNone) AppendMatch();
    else if (Kind == ckAdd || Kind == ckDelete) AddOneChange(Kind == ckAdd);
  }
}
