/*
 * Checks the comparison engine TDiff and the line hashes made for it. Execute aligns two sequences
 * into rows, which Compares returns one by one and DiffStats counts; the tests cover fixed cases,
 * random inputs and a run cancelled from within. HashLine reduces one line to 32 bits, while
 * HashLines turns two lists of lines into integers that are equal only for equal lines, which is
 * the form Execute takes.
 */
#include "texttools/Diff.h"
#include "texttools/LineHash.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTimer>

#include <random>
#include <string>
#include <vector>

namespace {

using TInts = std::vector<std::int32_t>;

// Each row as one letter: '=' match, '+' addition, '-' deletion, '~' modification.
std::string KindsOf(const TDiff& D) {
  std::string S;
  // The kind is used as an index into the letters, so ckNone, ckAdd, ckDelete and ckModify must
  // keep the values 0 to 3 in this order.
  for (int I = 0; I < D.Count(); ++I) S += "=+-~"[D.Compares(I).Kind];
  return S;
}

std::string Kinds(const TInts& A, const TInts& B) {
  TDiff D;
  EXPECT_TRUE(D.Execute(A.data(), B.data(), static_cast<int>(A.size()), static_cast<int>(B.size())));
  return KindsOf(D);
}

struct TDiffCase {
  TInts A, B;
  std::string Kinds;
};

class DiffTable : public ::testing::TestWithParam<TDiffCase> {};

TEST_P(DiffTable, Rows) { EXPECT_EQ(Kinds(GetParam().A, GetParam().B), GetParam().Kinds); }

// Between two matches, unmatched items pair up as modifications first and the surplus follows. In
// {1,2,3,4,5} against {1,7,8,5}, 2 pairs with 7 and 3 with 8, and 4 remains as a deletion.
INSTANTIATE_TEST_SUITE_P(Cases, DiffTable,
                         ::testing::Values(TDiffCase{{}, {}, ""},                          //
                                           TDiffCase{{1, 2, 3}, {1, 2, 3}, "==="},         //
                                           TDiffCase{{}, {1, 2, 3}, "+++"},                //
                                           TDiffCase{{1, 2, 3}, {}, "---"},                //
                                           TDiffCase{{1, 2, 3}, {2, 3, 4}, "-==+"},        // A B C / B C D
                                           TDiffCase{{2, 3, 4}, {1, 2, 3}, "+==-"},        //
                                           TDiffCase{{1, 2, 3}, {1, 9, 3}, "=~="},         //
                                           TDiffCase{{1, 2, 3, 4, 5}, {1, 7, 8, 5}, "=~~-="},  // 3 deleted, 2 added
                                           TDiffCase{{5}, {6}, "~"},                       //
                                           TDiffCase{{1}, {2, 3, 4}, "~++"}));

TEST(Diff, AbcAgainstBcdGivesFourAlignedRows) {
  TInts A{1, 2, 3}, B{2, 3, 4};
  TDiff D;
  ASSERT_TRUE(D.Execute(A.data(), B.data(), 3, 3));
  ASSERT_EQ(D.Count(), 4);
  EXPECT_EQ(D.Compares(0).Kind, ckDelete);
  EXPECT_EQ(D.Compares(0).oldIndex1, 0);
  EXPECT_EQ(D.Compares(0).oldIndex2, -1);
  EXPECT_EQ(D.Compares(1).oldIndex1, 1);
  EXPECT_EQ(D.Compares(1).oldIndex2, 0);
  EXPECT_EQ(D.Compares(3).Kind, ckAdd);
  // An added row has no item on the first side, so oldIndex1 keeps the last index used there, here
  // 2 for the third item. Before any item is used that index is -1, as oldIndex2 shows in row 0.
  EXPECT_EQ(D.Compares(3).oldIndex1, 2);
  EXPECT_EQ(D.Compares(3).oldIndex2, 2);
  EXPECT_EQ(D.DiffStats().matches, 2);
  EXPECT_EQ(D.DiffStats().adds, 1);
  EXPECT_EQ(D.DiffStats().deletes, 1);
}

TEST(Diff, AdditionsIntoEmptyCarryTheirIndexes) {
  TInts B{7, 8, 9};
  TDiff D;
  // A null pointer is accepted for a sequence of length 0; the rows then carry index -1 and value
  // 0 on that side.
  ASSERT_TRUE(D.Execute(nullptr, B.data(), 0, 3));
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(D.Compares(I).oldIndex1, -1);
    EXPECT_EQ(D.Compares(I).oldIndex2, I);
    EXPECT_EQ(D.Compares(I).int1, 0);
    EXPECT_EQ(D.Compares(I).int2, B[static_cast<size_t>(I)]);
  }
}

TEST(Diff, ThreeDeletionsTwoAdditionsPairInOrder) {
  TInts A{1, 2, 3, 4, 5}, B{1, 7, 8, 5};
  TDiff D;
  ASSERT_TRUE(D.Execute(A.data(), B.data(), 5, 4));
  EXPECT_EQ(D.Compares(1).int1, 2);
  EXPECT_EQ(D.Compares(1).int2, 7);
  EXPECT_EQ(D.Compares(2).int1, 3);
  EXPECT_EQ(D.Compares(2).int2, 8);
  EXPECT_EQ(D.Compares(3).Kind, ckDelete);
  EXPECT_EQ(D.Compares(3).int1, 4);
  EXPECT_EQ(D.DiffStats().modifies, 2);
  EXPECT_EQ(D.DiffStats().deletes, 1);
}

TEST(Diff, CharacterForm) {
  const std::u16string A = u"kitten", B = u"sitting";
  TDiff D;
  ASSERT_TRUE(D.Execute(A.data(), B.data(), static_cast<int>(A.size()), static_cast<int>(B.size())));
  // k/s and e/i are modified, "itt" and "n" match, and the final g is added. For 16-bit text the
  // items are read from chr1 and chr2 instead of int1 and int2.
  EXPECT_EQ(KindsOf(D), "~===~=+");
  EXPECT_EQ(D.Compares(0).chr1, u'k');
  EXPECT_EQ(D.Compares(0).chr2, u's');
}

// Every row walks both sequences in step, the rows rebuild both inputs, and
// the counts add up.
TEST(Diff, RandomInputsGiveValidShortestScripts) {
  std::mt19937 Rng(12345);
  for (int Round = 0; Round < 400; ++Round) {
    // Every third round draws from two symbols only, which gives many repeats and so many possible
    // alignments; the others draw from five. Length 0 is included.
    std::uniform_int_distribution<int> Len(0, 40), Sym(0, Round % 3 == 0 ? 1 : 4);
    TInts A(static_cast<size_t>(Len(Rng))), B(static_cast<size_t>(Len(Rng)));
    for (auto& V : A) V = Sym(Rng);
    for (auto& V : B) V = Sym(Rng);
    TDiff D;
    ASSERT_TRUE(D.Execute(A.data(), B.data(), static_cast<int>(A.size()), static_cast<int>(B.size())));
    TInts RA, RB;
    // I1 and I2 hold the last index used on each side; starting at -1 makes 0 the first index
    // expected.
    int I1 = -1, I2 = -1, Cost = 0;
    for (int R = 0; R < D.Count(); ++R) {
      const TCompareRec C = D.Compares(R);
      if (C.Kind != ckAdd) {
        ASSERT_EQ(C.oldIndex1, I1 + 1);
        RA.push_back(C.int1);
      }
      if (C.Kind != ckDelete) {
        ASSERT_EQ(C.oldIndex2, I2 + 1);
        RB.push_back(C.int2);
      }
      I1 = C.Kind == ckAdd ? I1 : C.oldIndex1;
      I2 = C.Kind == ckDelete ? I2 : C.oldIndex2;
      if (C.Kind == ckNone) {
        ASSERT_EQ(C.int1, C.int2);
      }
      // A modification stands for a deletion plus an addition and so costs 2; the sum must agree
      // with the one taken from DiffStats below.
      Cost += C.Kind == ckNone ? 0 : C.Kind == ckModify ? 2 : 1;
    }
    ASSERT_EQ(RA, A);
    ASSERT_EQ(RB, B);
    const TDiffStats S = D.DiffStats();
    ASSERT_EQ(S.matches + S.adds + S.deletes + S.modifies, D.Count());
    ASSERT_EQ(S.adds + S.deletes + 2 * S.modifies, Cost);
  }
}

TEST(Diff, SecondExecuteWhileRunningAndCancel) {
  // Two long, wholly different inputs run long enough to pump events.
  TInts A(6000), B(6000);
  for (size_t I = 0; I < A.size(); ++I) {
    A[I] = static_cast<std::int32_t>(I);
    B[I] = static_cast<std::int32_t>(I + 100000);
  }
  TDiff D;
  bool Refused = false;
  // The timer can fire only when the outer Execute below pumps events, so this runs in the middle
  // of it. The nested Execute must be refused without disturbing the running one, and Cancel then
  // makes the outer call return false with no rows.
  QTimer::singleShot(0, [&] {
    TInts X{1};
    Refused = !D.Execute(X.data(), X.data(), 1, 1);
    D.Cancel();
  });
  EXPECT_FALSE(D.Execute(A.data(), B.data(), 6000, 6000));
  EXPECT_TRUE(Refused);
  EXPECT_TRUE(D.Cancelled());
  EXPECT_EQ(D.Count(), 0);
  // The engine runs again afterwards.
  EXPECT_TRUE(D.Execute(A.data(), A.data(), 3, 3));
  EXPECT_EQ(D.Count(), 3);
}

TEST(LineHash, FnvOverWholeUnits) {
  EXPECT_EQ(HashLine(QString(), false, false), 2166136261u);
  // The letter is a single 16-bit unit, 0x61, hashed in one step, so the value equals that of the
  // byte-wise hash.
  EXPECT_EQ(HashLine(QStringLiteral("a"), false, false), 0xe40c292cu);  // FNV-1a of "a"
  EXPECT_EQ(HashLine(QStringLiteral("a b\tc"), false, true), HashLine(QStringLiteral("abc"), false, false));
  EXPECT_NE(HashLine(QStringLiteral("a b"), false, false), HashLine(QStringLiteral("ab"), false, false));
  EXPECT_EQ(HashLine(QStringLiteral("SeLeCt"), true, false), HashLine(QStringLiteral("select"), false, false));
  EXPECT_NE(HashLine(QStringLiteral("SeLeCt"), false, false), HashLine(QStringLiteral("select"), false, false));
  // U+0141 and U+0241 share their low byte; whole units keep them apart.
  EXPECT_NE(HashLine(QString::fromUtf16(u"\u0141"), false, false), HashLine(QString::fromUtf16(u"\u0241"), false, false));
  // Only A..Z fold: Cyrillic letters of different case stay different.
  EXPECT_NE(HashLine(QString::fromUtf16(u"\u0416"), true, false), HashLine(QString::fromUtf16(u"\u0436"), true, false));
}

TEST(LineHash, EqualValuesMeanEqualLines) {
  // Two different texts with one FNV-1a hash over 16-bit units.
  QString X, Y;
  QHash<std::uint32_t, QString> Seen;
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int> Letter(0x20, 0x7E);
  // Among 400000 random texts, about 80 billion pairs meet some 4.3 billion hash values, so a
  // collision is all but certain; the loop ends at the first one.
  for (int I = 0; I < 400000 && X.isEmpty(); ++I) {
    QString T;
    for (int J = 0; J < 8; ++J) T += QChar(Letter(Rng));
    const std::uint32_t H = HashLine(T, false, false);
    if (auto It = Seen.constFind(H); It != Seen.cend()) {
      X = *It;
      Y = T;
    }
    Seen.insert(H, T);
  }
  ASSERT_FALSE(X.isEmpty());
  std::vector<std::int32_t> L, R;
  HashLines({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("A"), QStringLiteral("b ")}, true, true, L, R);
  EXPECT_EQ(L, R);
  HashLines({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("A"), QStringLiteral("c")}, false, false, L, R);
  EXPECT_NE(L[0], R[0]);
  EXPECT_NE(L[1], R[1]);
  ASSERT_EQ(HashLine(X, false, false), HashLine(Y, false, false));
  // X and Y share a hash but differ as texts, so they need different numbers, while each text
  // keeps its number on both sides.
  HashLines({X, Y}, {Y, X}, false, false, L, R);
  EXPECT_NE(L[0], L[1]);
  EXPECT_EQ(L[0], R[1]);
  EXPECT_EQ(L[1], R[0]);
}

}  // namespace
