// The outline of a package part from its source lines.
#include <gtest/gtest.h>

#include "schema/PackageOutline.h"

namespace {
// Each member becomes one string, so a single list comparison checks kind, caption, parameters and
// order. A function's caption carries its own colon: FUNCTION:f: NUMBER() is kind FUNCTION,
// caption f: NUMBER and no parameters.
QStringList Texts(const TPackageOutline& O) {
  QStringList T;
  for (const auto& M : O.Members) T << M.SourceType + ":" + M.NodeText + "(" + M.Parameters.join("|") + ")";
  return T;
}
}  // namespace

TEST(PackageOutline, SpecificationMembersAndParameters) {
  const QString Spec =
      "PACKAGE pkg AS\n"
      "  g_count NUMBER;\n"
      "  c_max CONSTANT NUMBER := 10;\n"
      "  e_bad EXCEPTION;\n"
      "  TYPE t_tab IS TABLE OF NUMBER;\n"
      "  CURSOR cur IS SELECT 1 FROM dual;\n"
      "  PROCEDURE p (a IN NUMBER, b VARCHAR2);\n"
      "  FUNCTION f RETURN NUMBER;\n"
      "  /* PROCEDURE hidden;\n"
      "     still comment */ PROCEDURE after_comment;\n"
      "  -- PROCEDURE gone;\n"
      "  PROCEDURE multi (x IN NUMBER,\n"
      "                   y OUT DATE);\n"
      "  PROCEDURE PROC(z NUMBER);\n"
      "  PRAGMA restrict_references(f, WNDS);\n"
      "END pkg;";
  const TPackageOutline O = ScanPackageSource(Spec, false);
  EXPECT_FALSE(O.Wrapped);
  EXPECT_EQ(Texts(O), QStringList({"G_COUNT:G_COUNT()", "CONSTANT:C_MAX()", "EXCEPTION:E_BAD()", "TYPE:t_tab()",
                                   "CURSOR:cur()", "PROCEDURE:p(a IN NUMBER|b VARCHAR2)", "FUNCTION:f: NUMBER()",
                                   "PROCEDURE:after_comment()", "PROCEDURE:multi(x IN NUMBER|y OUT DATE)",
                                   "PROCEDURE:PROC(z NUMBER)"}))
      << Texts(O).join("\n").toStdString();
  const auto& P = O.Members[5];
  // Positions count from one: p stands on the seventh line after two blanks, nine letters and a
  // blank, so its column is 13.
  EXPECT_EQ(P.CaretY, 7);
  EXPECT_EQ(P.CaretX, 13);
  EXPECT_EQ(P.ImageIndex, 240);
  // A plain search for PROC would already match at column 3, inside PROCEDURE.
  EXPECT_EQ(O.Members.back().CaretX, 13);  // PROC, not the kind word
}

TEST(PackageOutline, BodyListsOnlyProgramsAndWrappedSourceStops) {
  const QString Body =
      "PACKAGE BODY pkg AS\n"
      "  g_x NUMBER;\n"
      "  PROCEDURE p (a IN NUMBER, b VARCHAR2)\n"
      "IS\n"
      "  BEGIN NULL; END;\n"
      "  FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;\n"
      "END pkg;";
  // The parameters of p are complete although its IS stands on the next line, and g_x is left out.
  EXPECT_EQ(Texts(ScanPackageSource(Body, true)),
            QStringList({"PROCEDURE:p(a IN NUMBER|b VARCHAR2)", "FUNCTION:f: NUMBER()"}));
  const TPackageOutline W = ScanPackageSource("PACKAGE BODY pkg wrapped\na000000\n", true);
  EXPECT_TRUE(W.Wrapped);
  EXPECT_TRUE(W.Members.empty());
}
