/*
 * Declares the formatter options as one macro list from which both the members and the ini table
 * are made, so an option added to the list appears in both. TidewellOptions() creates a blank
 * object; ReadIniFile fills it, the option pages change its members, and WriteIniFile stores them.
 * Writing before reading would store zeros and False in place of the user's settings, because the
 * defaults in the list belong to the ini table and not to the members.
 */
#pragma once
// The formatter's settings: the 56 keys of section "Tidewell" of the ini file.
// The formatting library reads the same section itself on every call, so the
// program only keeps the object for the option pages and writes it back after
// they changed it. Booleans are written "True"/"False", integers in decimal.

#include "common/IniPersist.h"

// X(type, key/member, default text)
#define TIDEWELL_OPTIONS(X)                                        \
  X(int, SelectColumnListStyle, "0")                               \
  X(int, SelectColumnListLineBreak, "0")                           \
  X(bool, SelectColumnListColumnInNewLine, "False")                \
  X(bool, SelectColumnListAlignAlias, "True")                      \
  X(bool, SelectColumnListTreatDistinctAsVirtualColumn, "False")   \
  X(bool, SelectSubqueryNewLineAfterIn, "False")                   \
  X(bool, SelectSubqueryNewLineAfterExists, "False")               \
  X(bool, SelectSubqueryNewLineAfterComparisonOperator, "False")   \
  X(bool, SelectSubqueryNewLineBeforeComparisonOperator, "False")  \
  X(bool, SelectIntoClauseInNewLine, "False")                      \
  X(int, SelectFromClauseStyle, "0")                               \
  X(bool, SelectFromClauseInNewLine, "False")                      \
  X(bool, SelectJoinClauseInNewLine, "True")                       \
  X(bool, SelectAlignJoinWithFromKeyword, "False")                 \
  X(bool, SelectAlignAndOrWithOnInJoinClause, "False")             \
  X(bool, SelectAlignAliasInFromClause, "False")                   \
  X(int, SelectAndOrLineBreak, "0")                                \
  X(bool, SelectAndOrUnderWhere, "False")                          \
  X(bool, SelectWhereClauseInNewline, "False")                     \
  X(bool, SelectWhereClauseAlignExpr, "False")                     \
  X(int, SelectGroupByClauseStyle, "0")                            \
  X(bool, SelectGroupByClauseInNewLine, "False")                   \
  X(bool, SelectHavingClauseInNewLine, "False")                    \
  X(int, SelectOrderByClauseStyle, "0")                            \
  X(bool, SelectOrderByClauseInNewLine, "False")                   \
  X(int, InsertColumnListStyle, "0")                               \
  X(int, InsertValueListStyle, "0")                                \
  X(bool, InsertParenthesisInSeparateLine, "False")                \
  X(int, InsertColumnsPerLine, "0")                                \
  X(int, UpdateColumnListStyle, "0")                               \
  X(int, KeywordAlign, "0")                                        \
  X(bool, KeywordAlignmentLeftJustify, "False")                    \
  X(bool, WhitespaceSpaceAroundOperator, "True")                   \
  X(bool, WhitespaceSpaceInsideCreate, "False")                    \
  X(bool, WhitespaceSpaceInsideExpression, "False")                \
  X(bool, WhitespaceSpaceInsideSubquery, "False")                  \
  X(bool, WhitespaceSpaceInsideFunction, "False")                  \
  X(bool, WhitespaceSpaceInsideTypename, "False")                  \
  X(int, IndentationIndentLength, "2")                             \
  X(bool, IndentationUseTab, "False")                              \
  X(int, IndentationTabSize, "2")                                  \
  X(int, IndentationFunctionBodyIndent, "2")                       \
  X(bool, IndentationBlockLeftOnNewline, "True")                   \
  X(int, IndentationBlockLeftIndentSize, "2")                      \
  X(int, IndentationBlockRightIndentSize, "2")                     \
  X(int, IndentationBlockIndentSize, "2")                          \
  X(int, IndentationIfElseSingleStmtIndentSize, "2")               \
  X(int, CapitalizationKeywords, "0")                              \
  X(int, CapitalizationIdentifier, "1")                            \
  X(int, CapitalizationQuotedIdentifier, "3")                      \
  X(int, CapitalizationTableName, "1")                             \
  X(int, CapitalizationColumnName, "1")                            \
  X(int, CapitalizationAliasName, "1")                             \
  X(int, CapitalizationVariableName, "1")                          \
  X(int, CapitalizationFuncname, "1")                              \
  X(int, CapitalizationDatatype, "0")

// Drops the default text: X(int, IndentationTabSize, "2") becomes "int IndentationTabSize{};",
// which is 0 until ReadIniFile. The list carries defaults as text because they stand in for ini
// values, so an int entry needs a decimal number and a bool entry "True" or "False".
#define TIDEWELL_DECLARE_OPTION(Type, Member, Default) Type Member{};

// Each member's name is also its ini key, so the names are part of the file format shared with the
// formatting library and must not be changed on one side only.
class TTidewellOptions : public TIniPersistent {
 public:
  // The members are public and take any value: whatever an option page assigns is what
  // WriteIniFile stores.
  TIDEWELL_OPTIONS(TIDEWELL_DECLARE_OPTION)

  void ReadIniFile();
  // Writes all 56 keys, whatever changed; raises EIniFileError when it cannot.
  void WriteIniFile() const;

  // Answers pointers into the table of ClassIniProperties, so callers must not delete them; a
  // fresh vector is made on each call.
  std::vector<const TIniProperty*> IniProperties() const override;
  // Built once, on the first call, and shared by all objects: its entries refer to members of the
  // class and not to one object.
  static const std::vector<TIniProperty>& ClassIniProperties();
};

// The one formatter options object, created (all zero/False) on first call.
TTidewellOptions* TidewellOptions();
// Ends the life of the object, so pointers from earlier TidewellOptions() calls must be dropped.
// The next call makes a blank one that needs ReadIniFile again.
void FreeTidewellOptions();
