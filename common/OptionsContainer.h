/*
 * Turns two macro lists into option classes: each list entry becomes a public member, and the
 * classes offer the matching ini tables through IniProperties, the virtual method by which ini
 * code learns what an object stores. TOptionsContainer carries the first list and
 * TQuilletOptionsContainer adds the second, so the program's object holds both. A new object is
 * only zeros and empty texts, so the order is create, ReadIniFile, use, then WriteIniFile after
 * changes. AssignTo carries the values into the widgets, partly through appliers that other
 * libraries register beforehand. OptionsContainer() hands out the one shared object.
 */
#pragma once
// The options object: every user-adjustable setting of the program except the
// formatter's, stored in section "Options" of the ini file. Each option is a
// public member; the lists below are the one description of the options (type,
// member, ini key, default) from which both the members and the ini table are
// made. Boolean options use the Boolean attribute form (read "True"/"False" or
// "1"/"0", written "True"/"False").

#include "common/IniPersist.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// X(type, member, ini key, default); Integer defaults are their texts.
#define QUILLET_BASE_OPTIONS(X)                                                 \
  X(Integer, AnimationDuration, "AnimationDuration", "150")                     \
  X(Integer, AnimationStyle, "AnimationStyle", "1")                             \
  X(Boolean, AutoIndent, "AutoIndent", true)                                    \
  X(Boolean, AutoSave, "AutoSave", false)                                       \
  X(Boolean, BeepIfSearchStringNotFound, "BeepIfSearchStringNotFound", true)    \
  X(Integer, ColorBrightness, "ActiveLineColorBrightness", "2")                 \
  X(Boolean, CompletionProposalCaseSensitive, "CompletionProposalCaseSensitive", true) \
  X(Boolean, CompletionProposalEnabled, "CompletionProposalEnabled", true)      \
  X(String, CompletionProposalShortcut, "CompletionProposalShortcut", "Ctrl+Space") \
  X(Boolean, EnableLineNumbers, "EnableLineNumbers", true)                      \
  X(Boolean, EnableSelectionMode, "EnableSelectionMode", false)                 \
  X(Boolean, EnableSpecialChars, "EnableSpecialChars", false)                   \
  X(Boolean, EnableWordWrap, "EnableWordWrap", false)                           \
  X(String, FontName, "FontName", "Courier New")                                \
  X(Integer, FontSize, "FontSize", "9")                                         \
  X(Boolean, IgnoreBlanks, "IgnoreBlanks", true)                                \
  X(Boolean, IgnoreCase, "IgnoreCase", true)                                    \
  X(Integer, InsertCaret, "InsertCaret", "0")                                   \
  X(Integer, LineSpacing, "LineSpacing", "0")                                   \
  X(String, MainMenuFontName, "MainMenuFontName", "Tahoma")                     \
  X(Integer, MainMenuFontSize, "MainMenuFontSize", "8")                         \
  X(Boolean, MainMenuUseSystemFont, "MainMenuUseSystemFont", false)             \
  X(String, MarginFontName, "MarginFontName", "Courier New")                    \
  X(Integer, MarginFontSize, "MarginFontSize", "9")                             \
  X(Boolean, MarginInTens, "MarginInTens", true)                                \
  X(Boolean, MarginLeftMarginAutoSize, "MarginLeftMarginAutoSize", true)        \
  X(Integer, MarginLeftMarginWidth, "MarginLeftMarginWidth", "57")              \
  X(Boolean, MarginLeftMarginMouseMove, "MarginLeftMarginMouseMove", true)      \
  X(Boolean, MarginLineModified, "MarginLineModified", true)                    \
  X(String, MarginModifiedColor, "MarginModifiedColor", "clYellow")             \
  X(String, MarginNormalColor, "MarginNormalColor", "clGreen")                  \
  X(Integer, MarginRightMargin, "RightMargin", "80")                            \
  X(Boolean, MarginShowBookmarks, "MarginShowBookmarks", true)                  \
  X(Boolean, MarginShowBookmarkPanel, "MarginShowBookmarkPanel", true)          \
  X(Boolean, MarginShowLineNumbersAfterLastLine, "MarginShowLineNumbersAfterLastLine", false) \
  X(Boolean, MarginVisibleLeftMargin, "MarginVisibleLeftMargin", true)          \
  X(Boolean, MarginVisibleRightMargin, "MarginVisibleRightMargin", true)        \
  X(Boolean, MarginZeroStart, "MarginZeroStart", false)                         \
  X(String, MinimapFontName, "MinimapFontName", "Courier New")                  \
  X(Integer, MinimapFontSize, "MinimapFontSize", "1")                           \
  X(Integer, MinimapWidth, "MinimapWidth", "100")                               \
  X(Boolean, NonblinkingCaret, "NonblinkingCaret", false)                       \
  X(String, NonblinkingCaretColor, "NonblinkingCaretColor", "clBlack")          \
  X(Integer, OutputIndent, "OutputIndent", "20")                                \
  X(Boolean, OutputShowTreeLines, "OutputShowTreeLines", false)                 \
  X(Boolean, PersistentHotKeys, "PersistentHotKeys", false)                     \
  X(Integer, PrintDateTime, "PrintDateTime", "1")                               \
  X(Integer, PrintDocumentName, "PrintDocumentName", "2")                       \
  X(Integer, PrintPageNumber, "PrintPageNumber", "3")                           \
  X(Integer, PrintPrintedBy, "PrintPrintedBy", "0")                             \
  X(Boolean, PrintShowFooterLine, "PrintShowFooterLine", true)                  \
  X(Boolean, PrintShowHeaderLine, "PrintShowHeaderLine", true)                  \
  X(Boolean, PrintShowLineNumbers, "PrintShowLineNumbers", false)               \
  X(Boolean, PrintWordWrapLine, "PrintWordWrapLine", false)                     \
  X(Boolean, ScrollPastEof, "ScrollPastEof", false)                             \
  X(Boolean, ScrollPastEol, "ScrollPastEol", true)                              \
  X(Boolean, Shadows, "Shadows", true)                                          \
  X(Boolean, ShowScrollHint, "ShowScrollHint", true)                            \
  X(Boolean, ShowSearchStringNotFound, "ShowSearchStringNotFound", true)        \
  X(Boolean, SmartTabDelete, "SmartTabDelete", false)                           \
  X(Boolean, SmartTabs, "SmartTabs", false)                                     \
  X(String, StatusBarFontName, "StatusBarFontName", "Tahoma")                   \
  X(Integer, StatusBarFontSize, "StatusBarFontSize", "8")                       \
  X(Boolean, StatusBarUseSystemFont, "StatusBarUseSystemFont", false)           \
  X(Boolean, TabsToSpaces, "TabsToSpaces", true)                                \
  X(Integer, TabWidth, "TabWidth", "2")                                         \
  X(Boolean, TrimTrailingSpaces, "TrimTrailingSpaces", true)                    \
  X(Boolean, TripleClickRowSelect, "TripleClickRowSelect", true)                \
  X(Boolean, UndoAfterSave, "UnfoAfterSave", false)

// These entries go only into TQuilletOptionsContainer, while the list above goes into its base
// class. The macro is one logical line, so every entry except the last must end in a backslash
// with nothing after it; a missing one ends the list early and leaves the following entries as
// stray text that does not compile.
#define QUILLET_PROGRAM_OPTIONS(X)                                              \
  X(Boolean, ConnectionCloseTabByDblClick, "ConnectionCloseTabByDblClick", false) \
  X(Boolean, ConnectionCloseTabByMiddleClick, "ConnectionCloseTabByMiddleClick", false) \
  X(Boolean, ConnectionDoubleBuffered, "ConnectionDoubleBuffered", true)        \
  X(Boolean, ConnectionMultiLine, "ConnectionMultiLine", false)                 \
  X(Boolean, ConnectionRightClickSelect, "ConnectionRightClickSelect", true)    \
  X(Boolean, ConnectionShowCloseButton, "ConnectionShowCloseButton", false)     \
  X(Boolean, ConnectionShowImage, "ConnectionShowImage", true)                  \
  X(String, DateFormat, "DateFormat", "DD.MM.YYYY")                             \
  X(Boolean, EditorCloseTabByDblClick, "EditorCloseTabByDblClick", false)       \
  X(Boolean, EditorCloseTabByMiddleClick, "EditorCloseTabByMiddleClick", false) \
  X(Boolean, EditorDoubleBuffered, "EditorDoubleBuffered", true)                \
  X(Boolean, EditorMultiLine, "EditorMultiLine", false)                         \
  X(Boolean, EditorRightClickSelect, "EditorRightClickSelect", true)            \
  X(Boolean, EditorShowCloseButton, "EditorShowCloseButton", false)             \
  X(Boolean, EditorShowImage, "EditorShowImage", true)                          \
  X(Boolean, FilterOnTyping, "FilterOnTyping", true)                            \
  X(String, ObjectFrameAlign, "ObjectFrameAlign", "Bottom")                     \
  X(Boolean, OutputCloseTabByDblClick, "OutputCloseTabByDblClick", false)       \
  X(Boolean, OutputCloseTabByMiddleClick, "OutputCloseTabByMiddleClick", false) \
  X(Boolean, OutputDoubleBuffered, "OutputDoubleBuffered", true)                \
  X(Boolean, OutputMultiLine, "OutputMultiLine", false)                         \
  X(Boolean, OutputRightClickSelect, "OutputRightClickSelect", true)            \
  X(Boolean, OutputShowCloseButton, "OutputShowCloseButton", false)             \
  X(Boolean, OutputShowImage, "OutputShowImage", true)                          \
  X(Integer, PollingInterval, "PollingInterval", "1")                           \
  X(String, SchemaBrowserAlign, "SchemaBrowserAlign", "Bottom")                 \
  X(Integer, SchemaBrowserIndent, "SchemaBrowserIndent", "16")                  \
  X(Boolean, SchemaBrowserShowTreeLines, "SchemaBrowserShowTreeLines", false)   \
  X(Boolean, ShowDataSearchPanel, "ShowDataSearchPanel", true)                  \
  X(Boolean, ShowObjectCreationAndModificationTimestamp, "ShowObjectCreationAndModificationTimestamp", false) \
  X(String, TimeFormat, "TimeFormat", "HH24:MI:SS")

namespace OptionTypes {
using Integer = int;
using Boolean = bool;
using String = QString;
}  // namespace OptionTypes

// Ignores Key and Default: X(Integer, TabWidth, "TabWidth", "2") becomes "OptionTypes::Integer
// TabWidth{};", so the member starts at 0 and the 2 has to come from reading the ini file. The
// braces matter, because without them int and bool members could start with indeterminate values.
// The semicolon is part of the macro since the lists put nothing between their entries.
#define QUILLET_DECLARE_OPTION(Type, Member, Key, Default) OptionTypes::Type Member{};

// Raised when options are assigned to an object that takes none.
class EAssignError : public std::runtime_error {
 public:
  explicit EAssignError(const QString& Message);
};

// Holds the options of the base list. Being a TIniPersistent, it describes its stored members
// through IniProperties, so load and save code need not name the options one by one.
class TOptionsContainer : public TIniPersistent {
 public:
  TOptionsContainer() = default;  // every option zero, empty or False until ReadIniFile
  ~TOptionsContainer() override = default;

  // The ini key is separate from the member name, so a member can be renamed without losing stored
  // values as long as the key stays: MarginRightMargin is kept under "RightMargin" and
  // ColorBrightness under "ActiveLineColorBrightness". Changing a key makes the old stored value
  // go unread.
  QUILLET_BASE_OPTIONS(QUILLET_DECLARE_OPTION)
  // Not stored: the screen's menu font when the options were read, unless the
  // ini file holds the keys "MainMenuSystemFontName"/"MainMenuSystemFontSize".
  QString MainMenuSystemFontName;
  int MainMenuSystemFontSize = 0;

  // Applies the options to Dest. A status bar is handled here; the editor, the
  // main menu bar and the completion proposal register their appliers with
  // RegisterAssignTarget from their own libraries. Any other Dest raises EAssignError.
  virtual void AssignTo(QObject* Dest) const;
  // Not overridden by TQuilletOptionsContainer, so one body serves both classes and has to rely on
  // the virtual IniProperties to reach the options the derived class adds.
  virtual void ReadIniFile();
  // Overridden by TQuilletOptionsContainer, so a call through a base pointer runs the derived
  // version. Call it only on an object that has been read, since until then its members hold zeros
  // and not the listed defaults.
  virtual void WriteIniFile();

  // Virtual so that code holding only a TIniPersistent gets the entries of the object's real
  // class. The vector carries bare pointers and owns nothing, so the entries must outlive it.
  std::vector<const TIniProperty*> IniProperties() const override;
  // Belongs to the class and needs no object. Static methods are not virtual: the class name
  // written in the call decides which table comes back.
  static const std::vector<TIniProperty>& ClassIniProperties();

  // An applier answers true when it took Dest (it knows Dest's class).
  using TAssignTarget = std::function<bool(const TOptionsContainer& Options, QObject* Dest)>;
  // Registration is static, so one applier serves every options object. It must happen before
  // AssignTo meets the class in question, or that call ends in EAssignError. An applier has to
  // answer false for a Dest it does not know; a wrong true would claim an object nobody has set
  // up.
  static void RegisterAssignTarget(TAssignTarget Target);
};

// Adds the options of the second list, such as tab behaviour, alignments and the date and time
// formats. This is the class that OptionsContainer() creates.
class TQuilletOptionsContainer : public TOptionsContainer {
 public:
  // Keep names distinct across the two lists. A name that the base list already uses would compile
  // here but hide the inherited member, leaving two separate values under one name.
  QUILLET_PROGRAM_OPTIONS(QUILLET_DECLARE_OPTION)

  void WriteIniFile() override;

  // Replaces the base answer, so it has to include the inherited entries as well as its own; any
  // left out would not be loaded or saved.
  std::vector<const TIniProperty*> IniProperties() const override;
  static const std::vector<TIniProperty>& ClassIniProperties();
};

// The one options object, created (unloaded) on the first call.
TQuilletOptionsContainer* OptionsContainer();
// Frees the options object; the next OptionsContainer() makes a new one.
void FreeOptionsContainer();
