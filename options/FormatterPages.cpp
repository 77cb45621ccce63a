// The formatter pages of the options dialog: the 56 "Tidewell" settings.
#include "options/OptionsPages.h"

#include "common/TidewellOptions.h"
#include "common/LanguageDataModule.h"
#include "controls/VXControls.h"

#include <QBoxLayout>
#include <QTabWidget>

namespace {

// List texts by item name from the formatter catalogue; positions never change with a translation.
QStringList Texts(std::initializer_list<const char*> Names) {
  // The result has one text for each name, in the order given. Callers depend on that, because a
  // choice is known by its position and not by its text.
  QStringList R;
  for (const char* N : Names) {
    QString T;
    // The try is inside the loop, so one failed lookup costs only its own translation and the
    // remaining names are still looked up.
    try {
      T = LanguageDataModule()->GetTidewell(QString::fromLatin1(N));
    } catch (...) {
    }
    // A failed or empty lookup shows the item name itself, so no position is dropped. If only
    // "Right" has no text, the align list becomes the translated Left, then "Right", then the
    // translated None, and None keeps position 2.
    R << (T.isEmpty() ? QString::fromLatin1(N) : T);
  }
  return R;
}

// These helpers fix the item order shared by several pages. Add a new item at the end: one put in
// the middle would shift the positions after it and change what existing choices mean.
QStringList StyleItems() { return Texts({"Stacked", "Wrapped"}); }
QStringList CommaItems() { return Texts({"AfterComma", "BeforeComma", "BeforeCommaWithSpace", "NoLineBreak"}); }
// The names are lookup keys as well as fallback texts, so their spelling has to match the
// catalogue exactly, uneven capitals included.
QStringList AndOrItems() { return Texts({"BeforeAndor", "AfterAndOr", "NoLineBreak"}); }
QStringList AlignItems() { return Texts({"Left", "Right", "None"}); }
QStringList CaseItems() { return Texts({"Uppercase", "Lowercase", "SentenceCase", "NoChange"}); }

// The pages take addresses of fields in this one shared object. TOptionsForm::Finish first lets
// the pages put their data and then writes the same object to the ini file, so the object must not
// be replaced while a page is alive.
TTidewellOptions& T() { return *TidewellOptions(); }

}  // namespace

// This and the following pages only tie controls to fields. Reading and storing run through the
// GetData and PutData calls made by TOptionsForm.
TOptionsSQLAlignmentsFrame::TOptionsSQLAlignmentsFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddList(QStringLiteral("Keyword Align"), AlignItems(), &T().KeywordAlign);
  AddCheckBox(QStringLiteral("Keyword Alignment Strict Left"), &T().KeywordAlignmentLeftJustify);
}

TOptionsSQLCapitalizationFrame::TOptionsSQLCapitalizationFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  // Looked up once and shared by the nine lists, which takes four catalogue lookups instead of 36.
  // All nine therefore offer the same items in the same order.
  const QStringList Items = CaseItems();
  AddList(QStringLiteral("Keywords"), Items, &T().CapitalizationKeywords);
  AddList(QStringLiteral("Identifier"), Items, &T().CapitalizationIdentifier);
  AddList(QStringLiteral("Quoted Identifier"), Items, &T().CapitalizationQuotedIdentifier);
  AddList(QStringLiteral("Table Name"), Items, &T().CapitalizationTableName);
  AddList(QStringLiteral("Column Name"), Items, &T().CapitalizationColumnName);
  AddList(QStringLiteral("Alias Name"), Items, &T().CapitalizationAliasName);
  AddList(QStringLiteral("Variable Name"), Items, &T().CapitalizationVariableName);
  AddList(QStringLiteral("Function Name"), Items, &T().CapitalizationFuncname);
  AddList(QStringLiteral("Data Type"), Items, &T().CapitalizationDatatype);
}

// Sizes are number fields and the rest are switches. Each control writes its own field, and
// nothing on this page links one to another, so any combination can be entered.
TOptionsSQLIndentationFrame::TOptionsSQLIndentationFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddNumberEdit(QStringLiteral("Indent Length"), &T().IndentationIndentLength, 2);
  AddCheckBox(QStringLiteral("Use Tab"), &T().IndentationUseTab);
  AddNumberEdit(QStringLiteral("Tab Size"), &T().IndentationTabSize, 2);
  AddNumberEdit(QStringLiteral("Function Body Indent"), &T().IndentationFunctionBodyIndent, 2);
  AddCheckBox(QStringLiteral("Block On New Line"), &T().IndentationBlockLeftOnNewline);
  AddNumberEdit(QStringLiteral("Block Left Indent Size"), &T().IndentationBlockLeftIndentSize, 2);
  AddNumberEdit(QStringLiteral("Block Right Indent Size"), &T().IndentationBlockRightIndentSize, 2);
  AddNumberEdit(QStringLiteral("Block Indent Size"), &T().IndentationBlockIndentSize, 2);
  AddNumberEdit(QStringLiteral("If/Else Single Statement Indent Size"), &T().IndentationIfElseSingleStmtIndentSize, 2);
}

TOptionsSQLInsertFrame::TOptionsSQLInsertFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  // Both lists use StyleItems, so Stacked is position 0 and Wrapped position 1 for columns and
  // values alike.
  AddList(QStringLiteral("Column List Style"), StyleItems(), &T().InsertColumnListStyle);
  AddList(QStringLiteral("Value List Style"), StyleItems(), &T().InsertValueListStyle);
  AddNumberEdit(QStringLiteral("Insert Columns Per Line"), &T().InsertColumnsPerLine, 0);
  AddCheckBox(QStringLiteral("Parenthesis In Separate Lines"), &T().InsertParenthesisInSeparateLine);
}

// Spreads its 25 settings over eight tabs. The Add calls take no tab argument: they follow the
// target last set by SetTarget, so the order of the Tab and Add calls decides where a control
// appears.
TOptionsSQLSelectFrame::TOptionsSQLSelectFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  FTabs = new QTabWidget(this);
  FTabs->setObjectName(QStringLiteral("PageControl"));
  // Goes in at position 0 with a stretch of 1, so the tabs come first and take the spare height of
  // the page.
  Layout()->insertWidget(0, FTabs, 1);
  // Opens a new tab and makes its layout the target, so the Add calls that follow fill this tab
  // until the next Tab call.
  auto Tab = [this](const QString& Caption) {
    auto* Page = new QWidget(FTabs);
    auto* L = new QVBoxLayout(Page);
    // The stretch is added while the layout is still empty, so a control placed ahead of it stays
    // at the top of the tab.
    L->addStretch(1);
    FTabs->addTab(Page, Caption);
    SetTarget(L);
  };
  Tab(QStringLiteral("Column List"));
  // The caption "Style" returns on the From/Join, Group By and Order By tabs, so a caption alone
  // does not identify a setting on this page; the field address does.
  AddList(QStringLiteral("Style"), StyleItems(), &T().SelectColumnListStyle);
  AddList(QStringLiteral("Line Break"), CommaItems(), &T().SelectColumnListLineBreak);
  AddCheckBox(QStringLiteral("Align Alias"), &T().SelectColumnListAlignAlias);
  AddCheckBox(QStringLiteral("Columns In New Line"), &T().SelectColumnListColumnInNewLine);
  AddCheckBox(QStringLiteral("Treat Distinct As Virtual Column"), &T().SelectColumnListTreatDistinctAsVirtualColumn);
  Tab(QStringLiteral("Subquery"));
  AddCheckBox(QStringLiteral("New Line After IN"), &T().SelectSubqueryNewLineAfterIn);
  AddCheckBox(QStringLiteral("New Line After EXISTS"), &T().SelectSubqueryNewLineAfterExists);
  AddCheckBox(QStringLiteral("New Line After Comparison Operator"), &T().SelectSubqueryNewLineAfterComparisonOperator);
  AddCheckBox(QStringLiteral("New Line Before Comparison Operator"),
              &T().SelectSubqueryNewLineBeforeComparisonOperator);
  Tab(QStringLiteral("Into Clause"));
  AddCheckBox(QStringLiteral("Into Clause In New Line"), &T().SelectIntoClauseInNewLine);
  Tab(QStringLiteral("From/Join Clause"));
  AddList(QStringLiteral("Style"), StyleItems(), &T().SelectFromClauseStyle);
  AddCheckBox(QStringLiteral("From Clause In New Line"), &T().SelectFromClauseInNewLine);
  AddCheckBox(QStringLiteral("Join Clause In New Line"), &T().SelectJoinClauseInNewLine);
  AddCheckBox(QStringLiteral("Align Join With FROM Keyword"), &T().SelectAlignJoinWithFromKeyword);
  AddCheckBox(QStringLiteral("Align AND/OR With ON In Join Clause "), &T().SelectAlignAndOrWithOnInJoinClause);
  AddCheckBox(QStringLiteral("Align Alias In From Clause"), &T().SelectAlignAliasInFromClause);
  Tab(QStringLiteral("And/Or Keyword"));
  // This list has its own three items. The comma list used for the column list has four, so the
  // same position means different things in the two.
  AddList(QStringLiteral("Line Break"), AndOrItems(), &T().SelectAndOrLineBreak);
  AddCheckBox(QStringLiteral("AND/OR Under Where"), &T().SelectAndOrUnderWhere);
  AddCheckBox(QStringLiteral("Where Clause In New Line"), &T().SelectWhereClauseInNewline);
  AddCheckBox(QStringLiteral("Where Clause Align Expr"), &T().SelectWhereClauseAlignExpr);
  Tab(QStringLiteral("Group By Clause"));
  AddList(QStringLiteral("Style"), StyleItems(), &T().SelectGroupByClauseStyle);
  AddCheckBox(QStringLiteral("Group By Clause In New Line"), &T().SelectGroupByClauseInNewLine);
  Tab(QStringLiteral("Having Clause"));
  AddCheckBox(QStringLiteral("Having Clause In New Line"), &T().SelectHavingClauseInNewLine);
  Tab(QStringLiteral("Order By Clause"));
  AddList(QStringLiteral("Style"), StyleItems(), &T().SelectOrderByClauseStyle);
  AddCheckBox(QStringLiteral("Order By Clause In New Line"), &T().SelectOrderByClauseInNewLine);
  // Points the target back at the page's own layout. Without this, a control added later would
  // land in the "Order By Clause" tab.
  SetTarget(Layout());
}

// Called once, when the page is first shown. Later visits reuse the page and keep the tab the user
// left open.
void TOptionsSQLSelectFrame::Init() { FTabs->setCurrentIndex(0); }

// Shares its two items with the insert and select pages, so a change to StyleItems reaches this
// page too.
TOptionsSQLUpdateFrame::TOptionsSQLUpdateFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddList(QStringLiteral("Column List Style"), StyleItems(), &T().UpdateColumnListStyle);
}

// Six independent switches, one for each place where the formatter may put spaces.
TOptionsSQLWhitespaceFrame::TOptionsSQLWhitespaceFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Space Around Operator of Arithmetric Expression"), &T().WhitespaceSpaceAroundOperator);
  AddCheckBox(QStringLiteral("Space Inside Parenthesis in Create Function/Procedure"),
              &T().WhitespaceSpaceInsideCreate);
  AddCheckBox(QStringLiteral("Space Inside Parenthesis in Expression"), &T().WhitespaceSpaceInsideExpression);
  AddCheckBox(QStringLiteral("Space Inside Parenthesis in Subquery"), &T().WhitespaceSpaceInsideSubquery);
  AddCheckBox(QStringLiteral("Space Inside Parenthesis in Function Call"), &T().WhitespaceSpaceInsideFunction);
  AddCheckBox(QStringLiteral("Space Inside Parenthesis of Typename in Create Table"),
              &T().WhitespaceSpaceInsideTypename);
}
