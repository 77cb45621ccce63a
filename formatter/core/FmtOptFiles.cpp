// The option files of TLzFmtOpt: format 1 (sections "main", "highlighter", "codetemplate",
// "shortcut") and format 2 (the newer keys of "main"). Every key of "main" is one row of the key
// table below, read and written by the rules of its value form.
#include <stdexcept>
#include <vector>

#include "core/CodeTemplates.h"
#include "core/FmtOpt.h"
#include "core/HighlighterAttributes.h"
#include "core/FmtOptFiles.h"
#include "core/LzConsts.h"
#include "core/LzIniFile.h"
#include "core/LzMemIniFile.h"
#include "core/LzText.h"

namespace {

// How a value is written and read back.
enum class K : uint8_t {
    // Bool and TrueFalse both carry a boolean, the first as 1 or 0 and the second as a word. Text
    // alone goes through getText and setText; a Text row on a non-string option, or another form
    // on a string option, would call a null function pointer.
    Bool, Int, Text, Style, Comma, Case, TrueFalse, Align, Char, Compact, EmptyLines, Vendor, OutputFmt, FmtType
};

// Marks a key that format 2 writes and never reads.
const char16_t* const kWrittenOnly = u"\x01";

// Ties one key of the file to one option for both formats. Which default is present decides which
// format has the key, and the two may differ: a missing "quoted_identifiercs" reads as NoChange in
// format 1 and as lowercase in format 2.
struct KeyRow {
    // The spelling in the file, which need not be the option's: "keywordcs" stores case_keywords.
    const char16_t* key;
    // Must equal an option name in FmtOptions.def letter for letter, since FindDescriptor compares
    // exactly; a wrong one makes Descriptor throw.
    const char* property;
    // Has to suit the option's type. An enumeration may also use Int, as LinefeedsAndOr_option
    // does, and then its bare ordinal stands in the file.
    K form;
    // Written in the file's own notation, because it takes the place of a missing value and passes
    // through the same ReadOrdinal. It is separate from the default that InitDefaultConfig stores,
    // so changing one does not change the other.
    const char16_t* default1;  // nullptr: not in format 1
    // kWrittenOnly is recognised by its address, so a row must use that constant itself and not a
    // copy of its text.
    const char16_t* default2;  // nullptr: not in format 2
};

// The order of rows is the order in which the setters run on reading, and it matters where one
// setter drives other options. LinebreakBeforeParamInExec also sets
// exec_first_paramater_in_newline and exec_parameters_style, so its row stands before theirs;
// moved behind them, it would overwrite what their keys had just stored.
const KeyRow kKeys[] = {
    {u"database", "DbVendor", K::Vendor, u"mssql", u"mssql"},
    {u"outputfmt", "OutputFmt", K::OutputFmt, u"sql", u"sql"},
    {u"outputvarname", "OutputVarname", K::Text, u"varname1", u"varname1"},
    {u"keywordcs", "case_keywords", K::Case, u"uppercase", u"uppercase"},
    {u"identifiercs", "case_identifier", K::Case, u"lowercase", u"lowercase"},
    {u"quoted_identifiercs", "case_quoted_identifier", K::Case, u"NoChange", u"lowercase"},
    {u"functionnamecs", "case_funcname", K::Case, u"InitCap", u"InitCap"},
    {u"case_builtinfunc", "case_builtinfunc", K::Case, u"InitCap", nullptr},
    {u"datatypecs", "case_datatype", K::Case, u"uppercase", u"uppercase"},
    {u"case_table_name", "case_table_name", K::Case, u"lowercase", nullptr},
    {u"case_column_name", "case_column_name", K::Case, u"lowercase", nullptr},
    {u"case_alias_name", "case_alias_name", K::Case, u"lowercase", nullptr},
    {u"case_variable_name", "case_variable_name", K::Case, u"lowercase", nullptr},
    {u"case_prefix_identitfer", "case_prefix_identitfer", K::Case, u"lowercase", nullptr},
    {u"DictionaryFile", "DictionaryFile", K::Text, u"english.dic", u""},
    {u"Select_Columnlist_Style", "Select_Columnlist_Style", K::Style, u"stacked", nullptr},
    {u"Select_Columnlist_Comma", "Select_Columnlist_Comma", K::Comma, u"aftercomma", nullptr},
    {u"selectiteminnewline", "SelectItemInNewLine", K::Bool, u"0", nullptr},
    {u"alignaliasinselectlist", "AlignAliasInSelectList", K::Bool, u"0", u"1"},
    {u"AlignAliasInFromClause", "AlignAliasInFromClause", K::Bool, u"0", nullptr},
    {u"Select_fromclause_Style", "Select_fromclause_Style", K::Style, u"stacked", nullptr},
    {u"Select_fromclause_Comma", "Select_fromclause_Comma", K::Comma, u"aftercomma", nullptr},
    {u"fromclauseinnewline", "FromClauseInNewLine", K::Bool, u"0", nullptr},
    {u"Select_FromclauseJoinOnInNewline", "Select_FromclauseJoinOnInNewline", K::Bool, u"1", u"1"},
    {u"AlignJoinWithFromKeyword", "AlignJoinWithFromKeyword", K::Bool, u"0", u"0"},
    {u"AlignAndOrWithOnInJoinClause", "AlignAndOrWithOnInJoinClause", K::Bool, u"0", u"0"},
    {u"Select_FromclauseJoinConditionInNewline", "Select_FromclauseJoinConditionInNewline", K::Bool, u"0", nullptr},
    {u"update_set_clause_inNewLine", "update_set_clause_inNewLine", K::Bool, u"0", nullptr},
    {u"update_from_clause_inNewLine", "update_from_clause_inNewLine", K::Bool, u"0", nullptr},
    {u"Createtable_Fieldlist_Comma_option", "Createtable_Fieldlist_Comma_option", K::Comma, u"aftercomma", nullptr},
    {u"andorunderwhere", "AndOrUnderWhere", K::TrueFalse, u"false", nullptr},
    {u"DefaultAlignType", "DefaultAlignType", K::Style, u"stacked", nullptr},
    {u"DefaultCommaOption", "DefaultCommaOption", K::Comma, u"aftercomma", nullptr},
    {u"Insert_Columnlist_Style", "Insert_Columnlist_Style", K::Style, u"stacked", nullptr},
    {u"Insert_Valuelist_Style", "Insert_Valuelist_Style", K::Style, u"stacked", nullptr},
    {u"Insert_Columns_Per_line", "Insert_Columns_Per_line", K::Int, u"0", nullptr},
    {u"Createtable_Fieldlist_Style", "Createtable_Fieldlist_Style", K::Style, u"stacked", nullptr},
    {u"BEStyle_createtable_leftBEOnNewline", "BEStyle_createtable_leftBEOnNewline", K::Bool, u"1", u"1"},
    {u"BEStyle_createtable_rightBEOnNewline", "BEStyle_createtable_rightBEOnNewline", K::Bool, u"1", u"1"},
    {u"BEStyle_createtable_leftBEIndentSize", "BEStyle_createtable_leftBEIndentSize", K::Int, u"0", nullptr},
    {u"BEStyle_createtable_rightBEIndentSize", "BEStyle_createtable_rightBEIndentSize", K::Int, u"0", nullptr},
    {u"createtable_ListitemInNewLine", "Createtable_ListitemInNewLine", K::Bool, u"1", u"1"},
    {u"Createtable_Fieldlist_Align_option", "Createtable_Fieldlist_Align_option", K::Align, u"left", nullptr},
    {u"CTE_NewlineBeforeAs", "CTE_NewlineBeforeAs", K::Bool, u"1", u"1"},
    {u"linebreakafterdeclare", "LinebreakAfterDeclare", K::Bool, u"0", nullptr},
    {u"declare_list_style", "declare_list_style", K::Style, u"stacked", nullptr},
    {u"declare_comma_option", "declare_comma_option", K::Comma, u"aftercomma", nullptr},
    {u"LinebreakBeforeParamInExec", "LinebreakBeforeParamInExec", K::Bool, u"1", nullptr},
    {u"exec_first_paramater_in_newline", "exec_first_paramater_in_newline", K::Bool, u"1", nullptr},
    {u"exec_parameters_style", "exec_parameters_style", K::Style, u"stacked", nullptr},
    {u"exec_parameters_comma_option", "exec_parameters_comma_option", K::Comma, u"aftercomma", nullptr},
    {u"exec_parameters_align_value", "exec_parameters_align_value", K::Bool, u"1", nullptr},
    {u"casewhentheninsameline", "CaseWhenThenInSameLine", K::Bool, u"1", nullptr},
    {u"Indent_CaseFromSwitch", "Indent_CaseFromSwitch", K::Int, u"2", u"2"},
    {u"Indent_Case_Then", "Indent_Case_Then", K::Int, u"0", nullptr},
    {u"CaseWhenInSamelineAsCase", "CaseWhenInSamelineAsCase", K::Bool, u"0", nullptr},
    {u"CaseThenExprInNewline", "CaseThenExprInNewline", K::Bool, u"0", nullptr},
    {u"CaseElseExprInNewline", "CaseElseExprInNewline", K::Bool, u"0", nullptr},
    {u"BEStyle_Function_leftBEOnNewline", "BEStyle_Function_leftBEOnNewline", K::Bool, u"0", u"0"},
    {u"BEStyle_Function_leftBEIndentSize", "BEStyle_Function_leftBEIndentSize", K::Int, u"0", u"0"},
    {u"BEStyle_Function_rightBEOnNewline", "BEStyle_Function_rightBEOnNewline", K::Bool, u"0", u"0"},
    {u"BEStyle_Function_rightBEIndentSize", "BEStyle_Function_rightBEIndentSize", K::Int, u"0", u"0"},
    {u"BEStyle_Function_FirstParamInNewline", "BEStyle_Function_FirstParamInNewline", K::Bool, u"0", u"0"},
    {u"Parameters_align_datatype", "Parameters_align_datatype", K::Bool, u"1", nullptr},
    {u"Parameters_Style", "Parameters_Style", K::Style, u"stacked", nullptr},
    {u"Parameters_Comma", "Parameters_Comma", K::Comma, u"aftercomma", nullptr},
    {u"FunctionCall_Parameters_Style", "FunctionCall_Parameters_Style", K::Style, u"stacked", nullptr},
    {u"FunctionCall_Parameters_Comma", "FunctionCall_Parameters_Comma", K::Comma, u"aftercomma", nullptr},
    {u"Select_keywords_alignOption", "Select_keywords_alignOption", K::Align, u"left", u"left"},
    {u"emptylines", "EmptyLines", K::EmptyLines, u"eloremove", u"eloremove"},
    {u"insertblanklineinbatchsqls", "InsertBlankLineInBatchSqls", K::Bool, u"1", nullptr},
    {u"WSPadding_ParenthesesInFunction", "WSPadding_ParenthesesInFunction", K::Bool, u"1", u"1"},
    {u"WSPadding_ParenthesesInFunctionCall", "WSPadding_ParenthesesInFunctionCall", K::Bool, u"1", u"1"},
    {u"WSPadding_ParenthesesInExpression", "WSPadding_ParenthesesInExpression", K::Bool, u"1", u"1"},
    {u"WSPadding_ParenthesesOfSubQuery", "WSPadding_ParenthesesOfSubQuery", K::Bool, u"1", nullptr},
    {u"WSPadding_OperatorArithmetic", "WSPadding_OperatorArithmetic", K::Bool, u"1", u"1"},
    {u"WSPadding_ParenthesesOfTypename", "WSPadding_ParenthesesOfTypename", K::Bool, u"1", u"1"},
    {u"usetab", "UseTab", K::Bool, u"0", u"0"},
    {u"tabsize", "TabSize", K::Int, u"2", u"2"},
    {u"inputtabsize", "InputTabSize", K::Int, u"2", u"2"},
    {u"indentlen", "IndentLen", K::Int, u"2", u"2"},
    {u"BEStyle_Block_leftBEOnNewline", "BEStyle_Block_leftBEOnNewline", K::Bool, u"1", u"1"},
    {u"BEStyle_Block_leftBEIndentSize", "BEStyle_Block_leftBEIndentSize", K::Int, u"2", u"2"},
    {u"BEStyle_Block_rightBEIndentSize", "BEStyle_Block_rightBEIndentSize", K::Int, u"2", u"2"},
    {u"BEStyle_BlockIndentSize", "BEStyle_BlockIndentSize", K::Int, u"4", u"4"},
    {u"BEStyle_Function_BodyIndent", "BEStyle_Function_BodyIndent", K::Int, u"2", u"2"},
    {u"BEStyle_IfElseSingleStmtIndentSize", "BEStyle_IfElseSingleStmtIndentSize", K::Int, u"2", u"2"},
    {u"removeLinebreakbeforeparse", "RemoveLinebreakBeforeParse", K::TrueFalse, u"false", u"false"},
    {u"trimquotedcharofeachLine", "TrimQuotedCharOfEachLine", K::TrueFalse, u"false", u"false"},
    {u"quotedcharofeachLine", "QuotedCharOfEachLine", K::Char, u"\"", u"\""},
    {u"LineWidth", "LineWidth", K::Int, u"999", u"999"},
    {u"compactmode", "CompactMode", K::Compact, u"cpmnone", nullptr},
    {u"TreatDistinctAsVirtualColumn", "TreatDistinctAsVirtualColumn", K::Bool, u"0", nullptr},
    {u"linenumber_enabled", "linenumber_enabled", K::Bool, u"0", nullptr},
    {u"linenumber_0_based", "linenumber_0_based", K::Bool, u"0", nullptr},
    {u"linenumber_leftmargin", "linenumber_leftmargin", K::Int, u"0", nullptr},
    {u"linenumber_rightmargin", "linenumber_rightmargin", K::Int, u"2", nullptr},
    {u"remove_comment", "remove_comment", K::Bool, u"0", nullptr},
    {u"NoEmptyLinesBetweenMultiSetStmts", "NoEmptyLinesBetweenMultiSetStmts", K::Bool, u"1", nullptr},
    {u"db2_customized_nonkeywords", "db2_customized_nonkeywords", K::Text, u"", nullptr},
    {u"oracle_customized_nonkeywords", "oracle_customized_nonkeywords", K::Text, u"", nullptr},
    {u"mssql_customized_nonkeywords", "mssql_customized_nonkeywords", K::Text, u"", nullptr},
    {u"mysql_customized_nonkeywords", "mysql_customized_nonkeywords", K::Text, u"", nullptr},
    {u"access_customized_nonkeywords", "access_customized_nonkeywords", K::Text, u"", nullptr},
    {u"access_customized_keywords", "access_customized_keywords", K::Text, u"", nullptr},
    {u"mssql_customized_keywords", "mssql_customized_keywords", K::Text, u"", nullptr},
    {u"mysql_customized_keywords", "mysql_customized_keywords", K::Text, u"", nullptr},
    {u"oracle_customized_keywords", "oracle_customized_keywords", K::Text, u"", nullptr},
    {u"db2_customized_keywords", "db2_customized_keywords", K::Text, u"", nullptr},
    {u"identifier_prefix_list", "identifier_prefix_list", K::Text, u"", nullptr},
    {u"Update_Columnlist_Style", "Update_Columnlist_Style", K::Style, u"stacked", nullptr},
    {u"IntoClauseInNewline", "IntoClauseInNewline", K::Bool, u"0", nullptr},
    {u"WhereClauseInNewline", "WhereClauseInNewline", K::Bool, u"0", nullptr},
    {u"WhereClauseAlignExpr", "WhereClauseAlignExpr", K::Bool, u"0", nullptr},
    {u"GroupByClauseInNewline", "GroupByClauseInNewline", K::Bool, u"0", nullptr},
    {u"OrderByClauseInNewline", "OrderByClauseInNewline", K::Bool, u"0", nullptr},
    {u"HavingClauseInNewline", "HavingClauseInNewline", K::Bool, u"0", nullptr},
    {u"LinefeedsAndOr_option", "LinefeedsAndOr_option", K::Int, u"0", nullptr},
    {u"Select_Groupby_Style", "Select_Groupby_Style", K::Style, u"stacked", nullptr},
    {u"Select_Orderby_Style", "Select_Orderby_Style", K::Style, u"stacked", nullptr},
    {u"expr_remove_redundant_brackets", "expr_remove_redundant_brackets", K::Bool, u"0", nullptr},
    {u"expr_parenthesis_innewline", "expr_parenthesis_innewline", K::Bool, u"0", nullptr},
    {u"expr_concat_string_max_length", "expr_concat_string_max_length", K::Int, u"40", nullptr},
    {u"Insert_Parenthesis_in_separate_line", "Insert_Parenthesis_in_separate_line", K::Bool, u"0", nullptr},
    {u"Insert_Indent_Select", "Insert_Indent_Select", K::Bool, u"0", nullptr},
    {u"Subquery_NewlineBeforeLeftParentheses", "Subquery_NewlineBeforeLeftParentheses", K::Bool, u"1", u"1"},
    {u"Subquery_NewlineBeforeRightParentheses", "Subquery_NewlineBeforeRightParentheses", K::Bool, u"1", u"1"},
    {u"Subquery_IndentRightParentheses", "Subquery_IndentRightParentheses", K::Int, u"0", u"0"},
    {u"Subquery_NewlineBeforeSelect", "Subquery_NewlineBeforeSelect", K::Bool, u"1", u"1"},
    {u"Subquery_IndentSelect", "Subquery_IndentSelect", K::Int, u"2", u"2"},
    {u"Subquery_AlignWithExpr", "Subquery_AlignWithExpr", K::Bool, u"0", u"0"},
    {u"Subquery_Newline_After_IN", "Subquery_Newline_After_IN", K::Bool, u"0", nullptr},
    {u"Subquery_Newline_After_EXISTS", "Subquery_Newline_After_EXISTS", K::Bool, u"0", nullptr},
    {u"Subquery_Newline_After_ComparisonOperator", "Subquery_Newline_After_ComparisonOperator", K::Bool, u"0", nullptr},
    {u"Subquery_Newline_Before_ComparisonOperator", "Subquery_Newline_Before_ComparisonOperator", K::Bool, u"0", nullptr},
    {u"TrueLeft", "TrueLeft", K::Bool, u"0", nullptr},
    {u"fmttype", "FmtType", K::FmtType, nullptr, u"tftGeneral"},
    {u"Case_Variable_KeepSameAsDeclare", "Case_Variable_KeepSameAsDeclare", K::Bool, nullptr, u"0"},
    {u"BL_NoBlanklinesBeforeFirstSqlInBlock", "BL_NoBlanklinesBeforeFirstSqlInBlock", K::Bool, nullptr, u"1"},
    {u"AL_EqualInSetStmt", "AL_EqualInSetStmt", K::Bool, nullptr, u"1"},
    {u"AlignSetVariableInSelectList", "AlignSetVariableInSelectList", K::Bool, nullptr, u"1"},
    {u"LW_WrapTokenIndentSize", "LW_WrapTokenIndentSize", K::Int, nullptr, u"2"},
    {u"DefaultListFitIntoOne", "DefaultListFitIntoOne", K::Int, nullptr, u"0"},
    {u"Select_ListitemFitInOneLine", "Select_ListitemFitInOneLine", K::Int, nullptr, u"1"},
    {u"Select_ListitemInNewLine", "Select_ListitemInNewLine", K::Bool, nullptr, u"0"},
    {u"Select_ListitemCommaInNewLine", "Select_ListitemCommaInNewLine", K::Bool, nullptr, u"0"},
    {u"Select_ListitemAlignByName", "Select_ListitemAlignByName", K::Bool, nullptr, u"1"},
    {u"Select_ListitemSpaceBeforeComma", "Select_ListitemSpaceBeforeComma", K::Int, nullptr, u"0"},
    {u"Select_ListitemSpaceAfterComma", "Select_ListitemSpaceAfterComma", K::Int, nullptr, u"0"},
    {u"Select_FromclauseInNewLine", "Select_FromclauseInNewLine", K::Bool, nullptr, u"0"},
    {u"Select_FromclauseCommaInNewline", "Select_FromclauseCommaInNewline", K::Bool, nullptr, u"0"},
    {u"Select_FromclauseSpaceAfterComma", "Select_FromclauseSpaceAfterComma", K::Int, nullptr, u"0"},
    {u"Select_FromclauseSpaceBeforeComma", "Select_FromclauseSpaceBeforeComma", K::Int, nullptr, u"0"},
    {u"Select_FromclauseAlignByTablename", "Select_FromclauseAlignByTablename", K::Bool, nullptr, u"1"},
    {u"Select_FromclauseJoinOnIndentSize", "Select_FromclauseJoinOnIndentSize", K::Int, nullptr, u"2"},
    {u"Insert_FieldInOneLine", "Insert_FieldInOneLine", K::Int, nullptr, u"1"},
    {u"Insert_FieldLeftparenInNewline", "Insert_FieldLeftparenInNewline", K::Bool, nullptr, u"0"},
    {u"Insert_FieldSpaceBeforeLeftParen", "Insert_FieldSpaceBeforeLeftParen", K::Int, nullptr, u"0"},
    {u"Insert_FieldParenthesisPadding", "Insert_FieldParenthesisPadding", K::Bool, nullptr, u"0"},
    {u"Insert_FieldRightParenInNewline", "Insert_FieldRightParenInNewline", K::Bool, nullptr, u"0"},
    {u"Insert_FieldSpaceBeforeRightparen", "Insert_FieldSpaceBeforeRightparen", K::Int, nullptr, u"0"},
    {u"Insert_FieldFirstItemInNewline", "Insert_FieldFirstItemInNewline", K::Bool, nullptr, u"0"},
    {u"Insert_ValueInOneLine", "Insert_ValueInOneLine", K::Int, nullptr, u"0"},
    {u"Insert_ValueLeftparenInNewline", "Insert_ValueLeftparenInNewline", K::Bool, nullptr, u"0"},
    {u"Insert_ValueSpaceBeforeLeftParen", "Insert_ValueSpaceBeforeLeftParen", K::Int, nullptr, u"0"},
    {u"Insert_ValueParenthesisPadding", "Insert_ValueParenthesisPadding", K::Bool, nullptr, u"0"},
    {u"Insert_ValueRightParenInNewline", "Insert_ValueRightParenInNewline", K::Bool, nullptr, u"0"},
    {u"Insert_ValueSpaceBeforeRightparen", "Insert_ValueSpaceBeforeRightparen", K::Int, nullptr, u"0"},
    {u"Insert_ValueFirstItemInNewline", "Insert_ValueFirstItemInNewline", K::Bool, nullptr, u"0"},
    {u"Update_ValueInOneLine", "Update_ValueInOneLine", K::Int, nullptr, u"1"},
    {u"Update_ValueFirstItemInNewline", "Update_ValueFirstItemInNewline", K::Bool, nullptr, u"0"},
    {u"createtable_ListitemCommaInNewLine", "Createtable_ListitemCommaInNewLine", K::Bool, nullptr, u"0"},
    {u"createtable_ListitemSpaceAfterComma", "Createtable_ListitemSpaceAfterComma", K::Int, nullptr, u"0"},
    {u"createtable_ListitemAlignByName", "Createtable_ListitemAlignByName", K::Bool, nullptr, u"1"},
    {u"DeclareVar_FirstVarInNewline", "DeclareVar_FirstVarInNewline", K::Bool, nullptr, u"0"},
    {u"BEStyle_Function_ParamFitInOneLine", "BEStyle_Function_ParamFitInOneLine", K::Bool, nullptr, u"0"},
    {u"Expr_AndOrWithNewline", "Expr_AndOrWithNewline", K::Int, nullptr, u"0"},
    {u"AndOrAlignWhereClause", "AndOrAlignWhereClause", K::Bool, nullptr, u"0"},
    {u"Expr_AndOrAlignWithTopLevelExpr", "Expr_AndOrAlignWithTopLevelExpr", K::Bool, nullptr, u"1"},
    {u"LW_WrapBeforeLeftParenthesesOfFuncCall", "LW_WrapBeforeLeftParenthesesOfFuncCall", K::Bool, nullptr, u"0"},
    {u"LW_WrapBeforeLeftParenthesesOfFuncCallIndentSize", "LW_WrapBeforeLeftParenthesesOfFuncCallIndentSize", K::Int, nullptr, u"4"},
    {u"CTE_QueryIndentSize", "CTE_QueryIndentSize", K::Int, nullptr, u"0"},
    {u"FetchCursor_FirstVariableInNewline", "FetchCursor_FirstVariableInNewline", K::Bool, nullptr, u"0"},
    {u"FetchCursor_VariablesFitIntoOneline", "FetchCursor_VariablesFitIntoOneline", K::Int, nullptr, u"0"},
    {u"WSPadding_CombineParenthesesToPreventWS", "WSPadding_CombineParenthesesToPreventWS", K::Bool, nullptr, u"1"},
    {u"WSPadding_OperatorAssignment", "WSPadding_OperatorAssignment", K::Bool, nullptr, u"1"},
    {u"WSPadding_OperatorComparison", "WSPadding_OperatorComparison", K::Bool, nullptr, u"1"},
    {u"WSPadding_OperatorConcatenationOP", "WSPadding_OperatorConcatenationOP", K::Bool, nullptr, u"1"},
    {u"WSPadding_OperatorBitWise", "WSPadding_OperatorBitWise", K::Bool, nullptr, u"1"},
    {u"WSAB_BeforeLeftParenthesesOfFucntionCall", "WSAB_BeforeLeftParenthesesOfFucntionCall", K::Bool, nullptr, u"1"},
    {u"WSAB_BeforeCommaInExpr", "WSAB_BeforeCommaInExpr", K::Bool, nullptr, u"0"},
    {u"WSAB_AfterCommaInExpr", "WSAB_AfterCommaInExpr", K::Bool, nullptr, u"1"},
    {u"WSAS_BeforeCommaGeneral", "WSAS_BeforeCommaGeneral", K::Bool, nullptr, u"0"},
    {u"WSAS_AfterCommaGeneral", "WSAS_AfterCommaGeneral", K::Bool, nullptr, u"1"},
    {u"WS_SpaceBeofeStmtTerminator", "WS_SpaceBeofeStmtTerminator", K::Int, nullptr, u"0"},
    {u"typename_spaceafter", "typename_spaceafter", K::Bool, nullptr, u"1"},
    {u"MDF_KeepStmtTerminator", "MDF_KeepStmtTerminator", K::Int, nullptr, u"0"},
    {u"MDF_WrapParenthesisIfCondition", "MDF_WrapParenthesisIfCondition", K::Bool, nullptr, u"0"},
    {u"MDF_WrapBeginEndIf", "MDF_WrapBeginEndIf", K::Bool, nullptr, u"0"},
    {u"WSGap_EndLineComment", "WSGap_EndLineComment", K::Int, nullptr, u"2"},
    {u"CMT_AlignContinuouslyEndOfLineComment", "CMT_AlignContinuouslyEndOfLineComment", K::Bool, nullptr, u"1"},
    {u"BL_BlanklinesBetweenSeparateSql", "BL_BlanklinesBetweenSeparateSql", K::Int, nullptr, kWrittenOnly},
    {u"BL_BlanklinesBetweenSqlInBlock", "BL_BlanklinesBetweenSqlInBlock", K::Int, nullptr, kWrittenOnly},
};

const std::u16string kMain = u"main";
const std::u16string kHighlighter = u"highlighter";
// BracketedOption entries point at this string and the next one, so both must stay objects with
// static lifetime.
const std::u16string kCodeTemplate = u"codetemplate";
const std::u16string kShortcut = u"shortcut";

// The position of a name is its TLinefeedsCommaOption ordinal, so a new value has to be added at
// the same place in both. Writing uses all four names; reading searches the first three and takes
// everything else as the fourth.
const char16_t* const kCommaNames[] = {u"aftercomma", u"beforecomma", u"beforeCommaWithSpace", u"NolinebreakComma"};
// Written names in TCaseOption order; read, "InitCap" matches any case as well.
const char16_t* const kCaseNames[] = {u"uppercase", u"lowercase", u"initcap", u"NoChange", u"initcapeachword"};
// In TCompactMode order, as WriteForm indexes it with the ordinal and ReadOrdinal returns the
// index found.
const char16_t* const kCompactNames[] = {u"cpmnone", u"cpmugly", u"cpmpp"};
// In TEmptyLinesOption order, for the same use in both directions: "elopreserve" stands at 2, the
// ordinal of eloPreserve.
const char16_t* const kEmptyLineNames[] = {u"eloremove", u"elomergeintoone", u"elopreserve"};
// In TAlignOption order. WriteForm uses it for format 2 alone, as format 1 has no word for
// aloNone.
const char16_t* const kAlignNames[] = {u"left", u"right", u"none"};
// The output formats with a name, ofSql .. ofrtfkeeplayoutmodifycase.
const char16_t* const kOutputNames[] = {u"sql", u"csharp", u"csharpsbd", u"vb", u"vbsbd", u"java", u"javasbf",
                                        u"vc", u"pascal", u"php", u"proc", u"procobol", u"html", u"html2",
                                        u"htmlkeeplayout", u"htmlkeeplayout2", u"htmlkeeplayoutmodifycase",
                                        u"htmlkeeplayout2modifycase", u"txtmodifycase", u"xml", u"dbobject", u"rtf",
                                        u"rtfkeeplayout", u"rtfkeeplayoutmodifycase"};
// Also the upper bound for writing in format 1: an ordinal at or above it has no name and is
// written as "sql".
constexpr int kOutputNameCount = sizeof kOutputNames / sizeof kOutputNames[0];
// Format 2 knows the dialects that have a grammar; the rest are "generic".
constexpr TDbVendor kFormat2Vendors[] = {DbVMssql, DbVOracle, DbVMysql, DbVAccess, DbVDB2};

// The index found is an ordinal only because the name tables keep the order of their enumerations.
// A smaller count hides the names at the end: Comma passes 3 to leave out the last one, and format
// 2 passes ofrtf to stop before "rtf".
template <std::size_t N>
int IndexOfName(const char16_t* const (&names)[N], const std::u16string& text, int count = static_cast<int>(N))
{
    for (int i = 0; i < count; ++i)
        if (LzSameText(names[i], text))
            return i;
    // Callers give this different meanings: some turn it into a fallback value, others pass it on
    // so that the option keeps its value.
    return -1;
}

bool IsFormat2Vendor(int v)
{
    for (TDbVendor f : kFormat2Vendors)
        if (f == v)
            return true;
    return false;
}

// Turns an unknown name into an exception instead of a null pointer. The read and save methods
// catch it and answer -1, so a misspelt property in kKeys shows up as a failing option file.
const TLzOptionDescriptor& Descriptor(const char* property)
{
    const TLzOptionDescriptor* d = TLzFmtOpt::FindDescriptor(property);
    if (!d)
        throw std::logic_error(std::string("no option ") + property);
    return *d;
}

// Widens character by character, which is right for 7-bit text only. Option names and the digits
// of std::to_string are such text; anything else needs a real conversion.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The text a key's value is written as.
std::u16string WriteForm(const TLzFmtOpt& opt, const KeyRow& row, bool format2)
{
    const TLzOptionDescriptor& d = Descriptor(row.property);
    // Strings leave before the getInt call, because their descriptor has no getInt.
    if (row.form == K::Text)
        return d.getText(opt);
    const int64_t v = d.getInt(opt);
    // Indexes the name table without a range check, so the option must hold a valid ordinal and
    // the table needs a name for each value. OutputFmt has fewer names than values and is
    // therefore compared with a limit before the call.
    const auto at = [v](const auto& names) { return std::u16string(names[static_cast<std::size_t>(v)]); };
    switch (row.form) {
    case K::Bool: return v ? u"1" : u"0";
    // An enumeration stored under this form appears as its number: lfAfterAndOr is written as 1.
    case K::Int: return Ascii(std::to_string(v));
    case K::Style: return v == asStacked ? u"stacked" : u"wrapped";
    case K::Comma: return at(kCommaNames);
    case K::Case: return at(kCaseNames);
    case K::TrueFalse: return v ? u"true" : u"false";
    // Format 1 knows two words, so aloNone is written there as "right"; format 2 writes it as
    // "none".
    case K::Align: return format2 ? at(kAlignNames) : (v == aloLeft ? u"left" : u"right");
    case K::Char: return std::u16string(1, static_cast<char16_t>(v));
    case K::Compact: return at(kCompactNames);
    case K::EmptyLines: return at(kEmptyLineNames);
    case K::Vendor:
        // In format 2 a dialect outside kFormat2Vendors is written as "generic", which ReadOrdinal
        // turns into DbVGeneric. Format 1 writes the vendor's own name.
        return format2 && !IsFormat2Vendor(static_cast<int>(v)) ? u"generic" : VendorNames(static_cast<int>(v));
    // Format 2 has names for the formats before ofrtf, so "dbobject" is the last of them and ofrtf
    // itself is written as "sql". Format 1 covers the whole name table.
    case K::OutputFmt: return v < (format2 ? ofrtf : kOutputNameCount) ? at(kOutputNames) : u"sql";
    case K::FmtType: return v == tftCaseOnly ? u"tftCaseOnly" : u"tftGeneral";
    case K::Text: break;
    }
    return {};
}

// The ordinal a read text gives, or -1 when the form leaves the option as it is.
int64_t ReadOrdinal(const KeyRow& row, const std::u16string& text, const std::u16string& def, bool format2)
{
    int n = 0;
    switch (row.form) {
    // Both forms store an integer and share the parsing; they part at the return. The second
    // attempt uses the row's default, so "abc" under "tabsize" gives 2, and -1 is returned only if
    // the default is no integer either.
    case K::Bool:
    case K::Int:
        // Text that is no integer gives the default.
        if (!TLzIniFile::ParseInteger(text, n) && !TLzIniFile::ParseInteger(def, n))
            return -1;
        // Bool folds any non-zero number to 1, so "5" and "-1" both mean true. Int returns the
        // number unchanged; a negative one then fails the test in ReadForm and the option keeps
        // its value.
        return row.form == K::Bool ? (n != 0) : n;
    // Everything but "stacked" counts as wrapped, a misspelt or empty text included.
    case K::Style: return LzSameText(text, u"stacked") ? asStacked : asWrapped;
    case K::Comma: {
        // "NolinebreakComma" is left out of the search on purpose of the count 3: it gives -1 like
        // an unknown text, and both end as lfNolinebreakComma.
        const int i = IndexOfName(kCommaNames, text, 3);
        return i < 0 ? lfNolinebreakComma : i;
    }
    case K::Case: {
        const int i = IndexOfName(kCaseNames, text);
        // The formats differ on an unknown text: format 1 answers coNoChange, whereas format 2
        // returns -1 and the option keeps the value it had.
        return i < 0 && !format2 ? coNoChange : i;
    }
    // A word other than true or false gives -1 and keeps the option. The digits 1 and 0 are such
    // words here, as they belong to the Bool form.
    case K::TrueFalse: return LzSameText(text, u"true") ? 1 : (LzSameText(text, u"false") ? 0 : -1);
    case K::Align:
        if (LzSameText(text, u"left"))
            return aloLeft;
        // "left" is settled above. For a text such as "middle" format 1 answers aloRight and
        // format 2 aloNone, so "none" needs no test of its own.
        return format2 && !LzSameText(text, u"right") ? aloNone : aloRight;
    // An empty value means the double quote, and of a longer text only the first character counts.
    // The test also keeps text[0] from yielding a null character.
    case K::Char: return text.empty() ? u'"' : text[0];
    // An unknown name gives -1, so the option keeps its value; the same holds for EmptyLines
    // below.
    case K::Compact: return IndexOfName(kCompactNames, text);
    case K::EmptyLines: return IndexOfName(kEmptyLineNames, text);
    case K::Vendor:
        // Tries the vendors in ordinal order and takes the first whose name matches. The generic
        // one is skipped, as it is the answer for everything unmatched; in format 2 a dialect
        // without a grammar is skipped too, so its name reads as DbVGeneric.
        for (int i = 0; i < kDbVendorCount; ++i)
            if (i != DbVGeneric && (!format2 || IsFormat2Vendor(i)) && LzSameText(VendorNames(i), text))
                return i;
        return DbVGeneric;
    case K::OutputFmt: {
        // Uses the same limits as WriteForm: "rtf" is found in format 1, while in format 2 it lies
        // beyond the searched names and becomes ofSql.
        const int i = IndexOfName(kOutputNames, text, format2 ? static_cast<int>(ofrtf) : kOutputNameCount);
        return i < 0 ? ofSql : i;
    }
    case K::FmtType: return LzSameText(text, u"tftCaseOnly") ? tftCaseOnly : tftGeneral;
    case K::Text: break;
    }
    return -1;
}

// Applies a read text through the option's setter.
void ReadForm(TLzFmtOpt& opt, const KeyRow& row, const TLzMemIniFile& ini, const char16_t* def, bool format2)
{
    // Throws for an unknown property, which ends the whole read and not just this key.
    const TLzOptionDescriptor& d = Descriptor(row.property);
    // A missing key yields def, so the steps below treat it like a stored text, and reading a file
    // without the key sets the option to the format's default.
    const std::u16string text = ini.ReadString(u"main", row.key, def);
    if (row.form == K::Text) {
        // A text is taken as it stands, the empty one included, and has no value that would leave
        // the option alone.
        d.setText(opt, text);
        return;
    }
    // def goes along a second time because Bool and Int fall back to it when the key exists but
    // holds no integer.
    const int64_t v = ReadOrdinal(row, text, def, format2);
    // An ordinal outside an enumeration's range (LinefeedsAndOr_option) leaves the option alone.
    if (v < 0 || (d.kind == TLzOptionKind::Enum && v >= d.enumCount))
        return;
    // Runs the option's own setter, so its clamping, marking and effects on other options apply to
    // values from a file as well.
    d.setInt(opt, v);
}

// An ini line holds one value: a text with a line break cannot be stored and is refused.
void WriteChecked(TLzMemIniFile& ini, const std::u16string& section, const std::u16string& key,
                  const std::u16string& value)
{
    // Throws before the value reaches ini; the save method catches it, answers -1 and never gets
    // to UpdateFile. The built-in templates pass, because they spell a line break as %linebreak%.
    if (value.find_first_of(u"\r\n") != std::u16string::npos)
        throw std::invalid_argument("a value holds a line break");
    ini.WriteString(section, key, value);
}

// Template and shortcut values travel in brackets, which keep their outer blanks.
std::u16string UnwrapValue(const std::u16string& stored)
{
    // Drops the first and last character without looking at them, so "[ x ]" gives x with a blank
    // on either side. "[]" gives an empty text, and so does a value shorter than two characters,
    // which cannot hold both brackets.
    return stored.size() < 2 ? std::u16string() : stored.substr(1, stored.size() - 2);
}

// The counterpart of UnwrapValue, applied to stored values on saving and to defaults on reading,
// so that both kinds can be unwrapped alike.
std::u16string Wrapped(const std::u16string& value) { return u"[" + value + u"]"; }

// Every bracketed option: the templates with their defaults, then the shortcuts (default empty).
struct BracketedOption {
    // Points at one of the section constants above and owns nothing.
    const std::u16string* section;
    // Serves both as the key in the file and as the option name for Descriptor. It is a string of
    // its own because template names are put together at run time.
    std::string name;
    // The bare text without brackets; ReadConfig adds them before using it as the default.
    const char16_t* def;
};

// Reading and saving both walk this list, so the two cannot disagree about the keys. It has 59
// entries: nine families with four texts each, such as "vbLastCharOfLastLine", and 23 shortcuts.
std::vector<BracketedOption> BracketedOptions()
{
    std::vector<BracketedOption> all;
    for (const TLzCodeTemplateFamily& f : CodeTemplateFamilies())
        for (std::size_t i = 0; i < kCodeTemplateParts.size(); ++i)
            all.push_back({&kCodeTemplate, std::string(f.prefix) + kCodeTemplateParts[i], f.defaults[i]});
    for (const char* name : ShortcutOptionNames())
        all.push_back({&kShortcut, name, u""});
    return all;
}

// The ini classes take the path as UTF-8 bytes, so file names have to pass through here.
std::string PathOf(const std::u16string& file) { return U16ToUtf8(file); }

// An empty name counts as no file and is settled before an ini object is made for it.
bool FileExists(const std::u16string& file) { return !file.empty() && TLzIniFile(PathOf(file)).Exists(); }

}  // namespace

std::vector<TLzOptionFileKey> OptionFileKeys()
{
    std::vector<TLzOptionFileKey> keys;
    // The three flags tell whether format 1 has the key, whether format 2 reads it and whether
    // format 2 writes it. "database" gives true three times; "BL_BlanklinesBetweenSqlInBlock"
    // gives false, false, true.
    for (const KeyRow& row : kKeys)
        keys.push_back({row.key, row.property, row.default1 != nullptr,
                        row.default2 != nullptr && row.default2 != kWrittenOnly, row.default2 != nullptr});
    return keys;
}

int TLzFmtOpt::ReadConfig()
{
    if (!FileExists(FConfigFile)) {
        // A missing file still changes the object: it goes back to the built-in defaults although
        // the answer is -1. A caller must not take -1 to mean that the options are as before.
        InitDefaultConfig();
        return -1;
    }
    // A failure halfway is reported as -1 without undoing anything, so options read up to that
    // point keep their new values.
    try {
        const TLzMemIniFile ini(PathOf(FConfigFile));
        // Rows without a format 1 default belong to format 2 alone and are passed over.
        for (const KeyRow& row : kKeys)
            if (row.default1)
                ReadForm(*this, row, ini, row.default1, false);
        // Font name and size come before the elements load, since these setters write to each
        // element and would otherwise replace a font or size loaded there.
        SetHighlightingFontname(ini.ReadString(kHighlighter, u"fontname", u"Courier New"));
        SetHighlightingFontsize(ini.ReadInteger(kHighlighter, u"fontsize", 10));
        for (auto& e : FHighlightingElements)
            e->LoadFromFile(ini);
        // The default is wrapped before the lookup, so UnwrapValue can strip two characters
        // whether the value came from the file or not. Without that, a default such as + " would
        // lose characters of its own.
        for (const BracketedOption& o : BracketedOptions())
            Descriptor(o.name.c_str())
                .setText(*this, UnwrapValue(ini.ReadString(*o.section, Ascii(o.name), Wrapped(o.def))));
        // The setters have marked the object during the read, but its values now match the file,
        // so the mark is taken back.
        Dirty = false;
        return 0;
    } catch (...) {
        return -1;
    }
}

int TLzFmtOpt::SaveConfig()
{
    try {
        // Values are collected here and written by UpdateFile at the end, so an exception on the
        // way leaves before the file is replaced.
        TLzMemIniFile ini(PathOf(FConfigFile));
        for (const KeyRow& row : kKeys)
            if (row.default1)
                WriteChecked(ini, kMain, row.key, WriteForm(*this, row, false));
        // The font name is free text and could hold a line break, hence the check; the size is a
        // number and is written directly.
        WriteChecked(ini, kHighlighter, u"fontname", FHighlightingFontname);
        ini.WriteInteger(kHighlighter, u"fontsize", FHighlightingFontsize);
        for (const auto& e : FHighlightingElements)
            e->SaveToFile(ini);
        // Wraps the current text, not the default, and checks the wrapped value. A template or
        // shortcut with a real line break therefore makes the whole save fail.
        for (const BracketedOption& o : BracketedOptions())
            WriteChecked(ini, *o.section, Ascii(o.name), Wrapped(Descriptor(o.name.c_str()).getText(*this)));
        // A failed write leaves Dirty as it was, so the object still counts as unsaved.
        if (!ini.UpdateFile())
            return -1;
        Dirty = false;
        return 0;
    } catch (...) {
        return -1;
    }
}

int TLzFmtOpt::ReadConfig2()
{
    try {
        // A missing file reads every key as missing: the format's defaults apply.
        const TLzMemIniFile ini(PathOf(FConfigFile));
        // Two tests are needed: a null default2 means that format 2 lacks the key, and
        // kWrittenOnly means that it is only written. Without the second test the marker would be
        // passed on as a default text.
        for (const KeyRow& row : kKeys)
            if (row.default2 && row.default2 != kWrittenOnly)
                ReadForm(*this, row, ini, row.default2, true);
        // Read a second time after the blank options of function calls, with a default of its own.
        const KeyRow again{u"BEStyle_Function_leftBEIndentSize", "BEStyle_Function_leftBEIndentSize", K::Int,
                           nullptr, u"1"};
        // Matters when the key is missing: the loop has stored 0 from the table, and this call
        // replaces it with 1. When the key holds a number both passes store that number. It has to
        // stay behind the loop, or the table's 0 would win.
        ReadForm(*this, again, ini, again.default2, true);
        return 0;
    } catch (...) {
        return -1;
    }
}

int TLzFmtOpt::SaveConfig2()
{
    try {
        TLzMemIniFile ini(PathOf(FConfigFile));
        // Unlike the read, this includes the kWrittenOnly rows. The marker itself does not reach
        // the file, because WriteForm takes the value from the option and not from the row's
        // default.
        for (const KeyRow& row : kKeys)
            if (row.default2)
                WriteChecked(ini, kMain, row.key, WriteForm(*this, row, true));
        if (!ini.UpdateFile())
            return -1;
        // Cleared once the file is written, although format 2 holds only part of the options: the
        // highlighter, template and shortcut sections are not saved here.
        Dirty = false;
        return 0;
    } catch (...) {
        return -1;
    }
}

namespace {

// Runs an operation of the options object on another file, ConfigFile restored afterwards.
int OnFile(TLzFmtOpt& opt, const std::u16string& file, int (TLzFmtOpt::*op)())
{
    // Keeps a copy of the name, as the next line overwrites the option it came from.
    const std::u16string saved = opt.ConfigFile();
    // The four operations take no file argument and work on FConfigFile, so the name is swapped
    // for the length of the call. Other users of the same object would see the temporary name
    // meanwhile.
    opt.SetConfigFile(file);
    const int r = (opt.*op)();
    // Also reached when the operation answers -1, so a failed read or save does not leave the
    // object pointing at the other file.
    opt.SetConfigFile(saved);
    return r;
}

}  // namespace

int TLzFmtOpt::ReadConfigFromFile(const std::u16string& pFilename)
{
    // A missing file is refused before ReadConfig runs, so the options stay as they are.
    // ReadConfig on its own would reset them to the defaults in that case.
    return FileExists(pFilename) ? OnFile(*this, pFilename, &TLzFmtOpt::ReadConfig) : -1;
}

int TLzFmtOpt::ReadConfigFromFile2(const std::u16string& pFilename)
{
    // Stricter than ReadConfig2, which accepts a missing file and applies the defaults of format
    // 2; here the answer is -1 and nothing changes.
    return FileExists(pFilename) ? OnFile(*this, pFilename, &TLzFmtOpt::ReadConfig2) : -1;
}

int TLzFmtOpt::SaveConfigToFile(const std::u16string& pFilename)
{
    // There is no FileExists test as in the read methods, because a save may name a file that is
    // not there yet.
    return OnFile(*this, pFilename, &TLzFmtOpt::SaveConfig);
}

int TLzFmtOpt::SaveConfigToFile2(const std::u16string& pFilename)
{
    // Writes the keys of format 2 under the given name; a successful save clears Dirty even though
    // ConfigFile names another file afterwards.
    return OnFile(*this, pFilename, &TLzFmtOpt::SaveConfig2);
}
