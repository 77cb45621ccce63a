/*
 * Turns SQL text into typed tokens with a state machine fed one UTF-16 unit at a time, and answers
 * cursor queries over the result. Tokenize runs the machine over the text: an idle machine lets a
 * character open a token or emits it at once, a busy one lets it extend, end or change the kind of
 * the token in progress. A character that ends a token without belonging to it goes on to open the
 * next. After the last character, a closing step flushes whatever is still open. The cursor
 * methods then read the stored list and never touch the text again.
 */
#include "texttools/SQLTokenizer.h"

#include "common/StringUtils.h"

#include <stdexcept>

namespace {

// What is under construction; None is the idle state.
enum class TState {
  // A new state needs a branch in Continue and one in Finish, since both throw logic_error on a
  // state they don't list. Zero to Money, apart from the operators, also need their branch in
  // ContinueNumber.
  None, Whitespace, Word, PseudoName, Minus, LineComment, Slash, BlockComment, SingleQuoted, DoubleQuoted,
  Bracket, Zero, Integer, Fraction, Exponent, Hex, Period, Dollar, Money, Less, Bang, Operator
};

// Only characters 0..255 belong to a class; everything above continues a word.
bool IsWhitespace(char16_t C) { return C == 9 || C == 10 || C == 13 || C == 32; }
// Operators that can be extended by "=" alone. The other operator characters have their own cases
// in Start, so a character added here must not be listed there too, or this test is never reached
// for it.
bool IsOperatorStarter(char16_t C) {
  return C == u'%' || C == u'&' || C == u'+' || C == u'>' || C == u'^' || C == u'|';
}
bool IsOperatorChar(char16_t C) {
  return IsOperatorStarter(C) || C == u'*' || C == u'-' || C == u'/' || C == u'<' || C == u'=' || C == u'~';
}
// Digits, "$", "#", "_" and "]" are not listed, so they continue a word: "v$session" is one token,
// while "S.EMP" is cut into word, period, word.
bool IsWordTerminator(char16_t C) {
  if (IsWhitespace(C) || IsOperatorChar(C)) return true;
  switch (C) {
    case u'!': case u'"': case u'\'': case u'(': case u')': case u',': case u'.': case u':': case u';':
    case u'[':
      return true;
    default:
      return false;
  }
}
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }
bool IsLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
bool IsHexDigit(char16_t C) { return IsDigit(C) || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f'); }

// Built for one run over one text. It keeps references to the text and the list, so both must
// outlive it. Between characters, FState tells what FBuffer holds; None goes with an empty buffer.
class TMachine {
 public:
  TMachine(const QString& Text, TSQLTokenList& List) : FText(Text), FList(List) {}

  void Run() {
    // FPos also moves inside the loop body when Take consumes a second character, so C is the
    // character at FPos only until then.
    for (FPos = 0; FPos < FText.size(); ++FPos) {
      const char16_t C = FText[FPos].unicode();
      if (FState == TState::None) Start(C);
      else Continue(C);
    }
    Finish();
  }

 private:
  // False at the last character, so a Take that follows a successful Peek keeps FPos inside the
  // text.
  bool Peek(char16_t C) const { return FPos + 1 < FText.size() && FText[FPos + 1].unicode() == C; }
  // Consumes the peeked character.
  void Take() { ++FPos; }

  void Begin(TState State, const QString& Buffer = QString()) {
    if (FState != TState::None)
      throw std::logic_error("Cannot start a new Token: existing Tokenization Type is not null");
    FState = State;
    FBuffer = Buffer;
  }
  // The value must be stored before the buffer is cleared, because Complete passes FBuffer itself
  // by reference.
  void Emit(TSQLTokenType Type, const QString& Value) {
    FList.Add(Type, Value);
    FState = TState::None;
    FBuffer.clear();
  }
  // Leaves the state alone, so a one-character token keeps the machine idle and the next character
  // goes to Start again.
  void EmitNow(TSQLTokenType Type, char16_t C) { FList.Add(Type, QString(QChar(C))); }
  // Emits the token under construction with the buffer as its value.
  void Complete(TSQLTokenType Type) {
    if (FState == TState::None) throw std::logic_error("Cannot complete Token, as there is no current Tokenization Type");
    Emit(Type, FBuffer);
  }
  // For a character that ends a token but isn't part of it. With "a(", the "(" first completes the
  // word "a" and then, through Start, is emitted itself, so one character can yield two tokens.
  // Completing comes first because Begin throws while a token is open.
  void CompleteAndRestart(TSQLTokenType Type, char16_t C) {
    Complete(Type);
    Start(C);
  }
  void EmitAndRestart(TSQLTokenType Type, const QString& Value, char16_t C) {
    Emit(Type, Value);
    Start(C);
  }

  // Must be called in the idle state. States begun here without a buffer (Minus, Zero, Period,
  // Less and others) hold their first character only in the state itself, so whoever leaves them
  // has to write it back as a literal. For quotes, brackets and comment openers the empty buffer
  // is what keeps the delimiter out of it.
  void Start(char16_t C) {
    if (IsWhitespace(C)) return Begin(TState::Whitespace, QString(QChar(C)));
    switch (C) {
      case u'-': return Begin(TState::Minus);
      case u'$': return Begin(TState::Dollar);
      case u'/': return Begin(TState::Slash);
      case u'\'': return Begin(TState::SingleQuoted);
      case u'"': return Begin(TState::DoubleQuoted);
      case u'[': return Begin(TState::Bracket);
      case u'(': return EmitNow(ttOpenParens, C);
      case u')': return EmitNow(ttCloseParens, C);
      case u',': return EmitNow(ttComma, C);
      case u'.': return Begin(TState::Period);
      case u'0': return Begin(TState::Zero);
      case u';': return EmitNow(ttSemicolon, C);
      // The colon never waits for a second character, so ":=" arrives as a ttColon followed by the
      // operator "=".
      case u':': return EmitNow(ttColon, C);
      case u'*': return EmitNow(ttAsterisk, C);
      case u'<': return Begin(TState::Less);
      case u'!': return Begin(TState::Bang);
      case u'=': case u'~': return EmitNow(ttOtherOperator, C);
      default: break;
    }
    if (IsDigit(C)) return Begin(TState::Integer, QString(QChar(C)));
    if (IsOperatorStarter(C)) return Begin(TState::Operator, QString(QChar(C)));
    // Whatever no rule above claims opens a word, including "_", "@", "]" and characters above
    // 255.
    Begin(TState::Word, QString(QChar(C)));
  }

  void Append(char16_t C) { FBuffer.append(QChar(C)); }

  // The states of numbers, hexadecimal and monetary values, and the period that may start a fraction.
  void ContinueNumber(char16_t C) {
    switch (FState) {
      case TState::Zero:
        if (C == u'x' || C == u'X') {
          FBuffer = QStringLiteral("0") + QChar(C);
          FState = TState::Hex;
        } else if (IsDigit(C)) {
          // A leading zero is kept: "007" stays one number with the value "007".
          FBuffer = QStringLiteral("0") + QChar(C);
          FState = TState::Integer;
        } else if (C == u'.') {
          FBuffer = QStringLiteral("0.");
          FState = TState::Fraction;
        } else {
          EmitAndRestart(ttNumber, QStringLiteral("0"), C);
        }
        break;
      case TState::Integer:
        if (C == u'e' || C == u'E') {
          Append(C);
          FState = TState::Exponent;
        } else if (C == u'.') {
          Append(C);
          FState = TState::Fraction;
        } else if (IsDigit(C)) {
          Append(C);
        } else {
          CompleteAndRestart(ttNumber, C);
        }
        break;
      case TState::Fraction:
        if (C == u'e' || C == u'E') {
          Append(C);
          FState = TState::Exponent;
        } else if (IsDigit(C)) {
          Append(C);
        } else {
          CompleteAndRestart(ttNumber, C);
        }
        break;
      case TState::Exponent:
        // A minus belongs to the number only directly after the "e". So "1e-5-2" gives "1e-5", "-"
        // and "2": at the second minus the buffer ends in "5".
        if (IsDigit(C) || (C == u'-' && (FBuffer.endsWith(QLatin1Char('e')) || FBuffer.endsWith(QLatin1Char('E')))))
          Append(C);
        else
          CompleteAndRestart(ttNumber, C);
        break;
      case TState::Hex:
        if (IsHexDigit(C)) Append(C);
        else CompleteAndRestart(ttBinaryValue, C);
        break;
      case TState::Period:
        // The digit decides between a number and a separator: ".5" becomes the number ".5", while
        // in "S.EMP" the "E" releases the period as its own token.
        if (IsDigit(C)) {
          FBuffer = QStringLiteral(".") + QChar(C);
          FState = TState::Fraction;
        } else {
          EmitAndRestart(ttPeriod, QStringLiteral("."), C);
        }
        break;
      case TState::Dollar:
        // The character after "$" is taken into the token whatever it is, and only its being a
        // letter picks the kind.
        FBuffer = QStringLiteral("$") + QChar(C);
        FState = IsLetter(C) ? TState::PseudoName : TState::Money;
        break;
      case TState::Money:
        // The search for an earlier point allows just one: "$1.2.3" gives "$1.2" and then the
        // number ".3".
        if (IsDigit(C) || (C == u'.' && !FBuffer.contains(QLatin1Char('.')))) Append(C);
        else CompleteAndRestart(ttMonetaryValue, C);
        break;
      default:
        throw std::logic_error("In-progress number unrecognized!");
    }
  }

  void Continue(char16_t C) {
    switch (FState) {
      case TState::Whitespace:
        if (IsWhitespace(C)) Append(C);
        else CompleteAndRestart(ttWhiteSpace, C);
        break;
      case TState::Word:
      case TState::PseudoName:
        if (IsWordTerminator(C)) CompleteAndRestart(FState == TState::Word ? ttOtherNode : ttPseudoName, C);
        else Append(C);
        break;
      case TState::Minus:
        if (C == u'-') FState = TState::LineComment;
        else if (C == u'=') Emit(ttOtherOperator, QStringLiteral("-="));
        else EmitAndRestart(ttOtherOperator, QStringLiteral("-"), C);
        break;
      case TState::LineComment:
        Append(C);
        if (C == 13 || C == 10) {
          // Carriage return plus line feed is one line break. Without taking the pair together,
          // the line feed would be left over and open a white space token.
          if (C == 13 && Peek(10)) {
            Take();
            Append(10);
          }
          Complete(ttSingleLineComment);
        }
        break;
      case TState::Slash:
        if (C == u'*') {
          FState = TState::BlockComment;
          ++FDepth;
        } else if (C == u'=') {
          Emit(ttOtherOperator, QStringLiteral("/="));
        } else {
          EmitAndRestart(ttOtherOperator, QStringLiteral("/"), C);
        }
        break;
      case TState::BlockComment:
        if (C == u'*' && Peek(u'/')) {
          Take();
          if (--FDepth > 0) FBuffer.append(QStringLiteral("*/"));
          else Complete(ttMultiLineComment);
        } else {
          Append(C);
          if (C == u'/' && Peek(u'*')) {
            Take();
            Append(u'*');
            ++FDepth;
          }
        }
        break;
      case TState::SingleQuoted:
      case TState::DoubleQuoted: {
        const char16_t Quote = FState == TState::SingleQuoted ? u'\'' : u'"';
        // The doubled quote has to be tested before the single one, or 'it''s' would end after
        // "it". It comes out as one token with the value 'it's'.
        if (C == Quote && Peek(Quote)) {
          Take();
          Append(Quote);
        } else if (C == Quote) {
          Emit(FState == TState::SingleQuoted ? ttString : ttQuotedString, QChar(Quote) + FBuffer + QChar(Quote));
        } else {
          Append(C);
        }
        break;
      }
      case TState::Bracket:
        if (C == u']' && Peek(u']')) {
          Take();
          Append(u']');
        } else if (C == u']') {
          Complete(ttBracketQuotedName);
        } else {
          Append(C);
        }
        break;
      case TState::Zero: case TState::Integer: case TState::Fraction: case TState::Exponent: case TState::Hex:
      case TState::Period: case TState::Dollar: case TState::Money:
        ContinueNumber(C);
        break;
      case TState::Less:
        if (C == u'=' || C == u'>') Emit(ttOtherOperator, QStringLiteral("<") + QChar(C));
        else EmitAndRestart(ttOtherOperator, QStringLiteral("<"), C);
        break;
      case TState::Bang:
        if (C == u'<' || C == u'=' || C == u'>') Emit(ttOtherOperator, QStringLiteral("!") + QChar(C));
        else EmitAndRestart(ttOtherNode, QStringLiteral("!"), C);
        break;
      case TState::Operator:
        // Only "=" can extend these, as in ">=" or "+=". Less and Bang have states of their own
        // because they also accept ">".
        if (C == u'=') {
          Append(C);
          Complete(ttOtherOperator);
        } else {
          CompleteAndRestart(ttOtherOperator, C);
        }
        break;
      default:
        throw std::logic_error("In-progress node unrecognized!");
    }
  }

  // Flushes the token that the end of the text cut off, as no further character will complete it.
  // A line comment may end here normally, so it isn't marked as unfinished.
  void Finish() {
    switch (FState) {
      case TState::None: return;
      case TState::BlockComment: case TState::SingleQuoted: case TState::DoubleQuoted: case TState::Bracket:
        FList.HasUnfinishedToken = true;
        break;
      default: break;
    }
    switch (FState) {
      case TState::Whitespace: return Complete(ttWhiteSpace);
      case TState::Word: return Complete(ttOtherNode);
      case TState::PseudoName: return Complete(ttPseudoName);
      case TState::LineComment: return Complete(ttSingleLineComment);
      case TState::BlockComment: return Complete(ttMultiLineComment);
      // The closing quote is added even though the text lacks it, so the value looks like that of
      // a finished string; HasUnfinishedToken is what tells them apart.
      case TState::SingleQuoted: return Emit(ttString, QLatin1Char('\'') + FBuffer + QLatin1Char('\''));
      case TState::DoubleQuoted: return Emit(ttQuotedString, QLatin1Char('"') + FBuffer + QLatin1Char('"'));
      case TState::Bracket: return Complete(ttBracketQuotedName);
      case TState::Integer: case TState::Fraction: case TState::Exponent: return Complete(ttNumber);
      case TState::Hex: return Complete(ttBinaryValue);
      case TState::Money: return Complete(ttMonetaryValue);
      case TState::Operator: return Complete(ttOtherOperator);
      case TState::Minus: return Emit(ttOtherOperator, QStringLiteral("-"));
      case TState::Slash: return Emit(ttOtherOperator, QStringLiteral("/"));
      case TState::Less: return Emit(ttOtherOperator, QStringLiteral("<"));
      case TState::Dollar: return Emit(ttMonetaryValue, QStringLiteral("$"));
      case TState::Bang: return Emit(ttOtherNode, QStringLiteral("!"));
      case TState::Period: return Emit(ttPeriod, QStringLiteral("."));
      case TState::Zero: return Emit(ttNumber, QStringLiteral("0"));
      default: throw std::logic_error("Unrecognized SQL Node Type");
    }
  }

  const QString& FText;
  TSQLTokenList& FList;
  qsizetype FPos = 0;
  TState FState = TState::None;
  QString FBuffer;
  int FDepth = 0;
};

}  // namespace

std::unique_ptr<TSQLTokenList> TSQLTokenizer::Tokenize(const QString& SQL) {
  auto List = std::make_unique<TSQLTokenList>();
  TMachine(SQL, *List).Run();
  return List;
}

void TSQLTokenizer::SetText(const QString& SQL) {
  // Releasing the old list invalidates pointers obtained from SQLTokenList and references to its
  // tokens. Should Tokenize throw, the list stays null and Eof reports true.
  FSQLTokenList.reset();
  FSQLTokenList = Tokenize(SQL);
  FCursor = 0;
}

// Items has no range check, so the reading methods below test this first. It covers both a missing
// list and a cursor past the end.
bool TSQLTokenizer::Eof() const { return !FSQLTokenList || FCursor >= FSQLTokenList->Count(); }

QString TSQLTokenizer::TokenStr() const { return Eof() ? QString() : FSQLTokenList->Items(FCursor).Value(); }

// Cuts by UTF-16 units before converting, so the result has one byte per unit, and a character
// stored as a surrogate pair turns into two "?".
std::string TSQLTokenizer::ShortTokenStr() const {
  const QString S = TokenStr().left(255);
  std::string Result;
  Result.reserve(static_cast<size_t>(S.size()));
  for (QChar C : S) Result.push_back(C.unicode() <= 255 ? static_cast<char>(C.unicode()) : '?');
  return Result;
}

TSQLTokenType TSQLTokenizer::TokenType() const { return Eof() ? ttNone : FSQLTokenList->Items(FCursor).TokenType(); }

// Compares values, not types. The bracket name [begin] and a final comment "--begin" both match
// "begin", whereas a double-quoted name matches only with its quotes. Check TokenType as well
// where the kind matters.
bool TSQLTokenizer::TokenStrIs(const QString& Value, bool CaseSensitive) const {
  if (Eof()) return false;
  const QString& Current = FSQLTokenList->Items(FCursor).Value();
  if (CaseSensitive) return Current == Value;
  return UpperCaseASCII(Current) == UpperCaseASCII(Value);
}
