// Shared enumerations, sets and small records of the formatting library.
#pragma once

#include <bitset>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <string>

// A set of enumeration values (the library's many option and kind sets). Values must lie in 0..N-1.
template <typename E, std::size_t N>
class TLzSet {
public:
    constexpr TLzSet() = default;
    // A braced list converts implicitly, so a set parameter can be given { a, b } directly. A
    // value listed twice sets the same bit again, and one outside 0..N-1 is dropped by Include.
    TLzSet(std::initializer_list<E> values)
    {
        for (E v : values)
            Include(v);
    }
    bool Contains(E v) const
    {
        // A negative value turns into a huge std::size_t, so the single test i < N covers both
        // ends of the range. It must come before bits_.test, which throws for a position outside
        // the set; an out-of-range value simply counts as absent.
        const auto i = static_cast<std::size_t>(v);
        return i < N && bits_.test(i);
    }
    void Include(E v)
    {
        // An out-of-range value is ignored without any sign to the caller: in a set of 8,
        // including value 8 changes nothing and Contains(8) stays false. A set's N must therefore
        // grow with its enumeration.
        const auto i = static_cast<std::size_t>(v);
        if (i < N)
            bits_.set(i);
    }
    void Exclude(E v)
    {
        // Removing a value that is absent or out of range leaves the set as it was.
        const auto i = static_cast<std::size_t>(v);
        if (i < N)
            bits_.reset(i);
    }
    bool Empty() const { return bits_.none(); }
    void Clear() { bits_.reset(); }
    TLzSet operator+(const TLzSet& o) const
    {
        // The union is built in a copy, so neither operand changes; the in-place form is
        // operator+=.
        TLzSet r(*this);
        r.bits_ |= o.bits_;
        return r;
    }
    TLzSet& operator+=(const TLzSet& o)
    {
        bits_ |= o.bits_;
        return *this;
    }
    bool operator==(const TLzSet& o) const { return bits_ == o.bits_; }
    // Computed from the same bits that operator== compares, so equal sets hash alike, as an
    // unordered container needs of its keys.
    std::size_t Hash() const noexcept { return std::hash<std::bitset<N>>{}(bits_); }

private:
    std::bitset<N> bits_;
};

// Dialect of a text. Numbers are part of the library's exported interface.
enum TDbVendor : int32_t {
    DbVMssql = 0,
    DbVOracle = 1,
    DbVMysql = 2,
    DbVAccess = 3,
    DbVGeneric = 4,
    DbVDB2 = 5,
    DbVSybase = 6,
    DbVInformix = 7,
    DbVPostgresql = 8,
    DbVfirebird = 9,
    DbVMdx = 10
};
// One more than the highest vendor number, DbVMdx = 10. It is written out by hand, so a vendor
// added after DbVMdx has to raise it too.
constexpr int kDbVendorCount = 11;

// Kind of a source token; the order is fixed (tables and options index by it).
enum TTokenType : uint8_t {
    ttPunctuation,
    ttUnknown,
    ttReturn,
    ttWhiteSpace,
    ttSlashStarComment,
    ttDoublehyphenComment,
    ttCPPComment,
    ttNumber,
    ttSQString,
    ttDQString,
    ttDBString,
    ttBRString,
    ttIdentifier,
    ttKeyWord,
    ttKeyWord_NotUsed,
    ttReservedWord,
    ttPlsqlKeyword,
    ttBindVar,
    ttSqlVar,
    ttSubstitutionVar,
    ttSemicolon,
    ttSemicolon2,
    ttSemicolon3,
    ttColon,
    ttComma,
    ttDot,
    ttDoubleDot,
    ttAssign,
    ttQuestionSign,
    ttUnknownChar,
    ttSymbol,
    ttPlus,
    ttMinus,
    ttMulti,
    ttDiv,
    ttConcate,
    ttEquals,
    ttNotEqual,
    ttGreaterThan,
    ttLessThan,
    ttGreaterThanOrEqual,
    ttLessThanOrEqual,
    ttUnknownOperator,
    ttSingleCharOperator,
    ttMultiCharOperator,
    ttLabelBegin,
    ttLabelEnd,
    ttRefArrow,
    ttOpenBracket,
    ttCloseBracket,
    ttOpenSquareBracket,
    ttCloseSquareBracket,
    ttAtSign,
    ttHat,
    ttBackSlash,
    ttDolorSign,
    ttConcatenationOP,
    ttBitWise,
    ttAnd,
    ttOr,
    ttAs,
    ttIn,
    ttIs,
    ttMod,
    ttNot,
    ttShl,
    ttShr,
    ttXor,
    ttOracleGeneralKeyword,
    ttSelect,
    ttInsert,
    ttUpdate,
    ttDelete,
    ttCreate,
    ttFrom,
    ttWhere,
    ttGroup,
    ttHaving,
    ttOrder,
    ttUnion,
    ttIntersect,
    ttSetMinus,
    ttAll,
    ttCaseCase,
    ttCaseWhen,
    ttCaseThen,
    ttCaseElse,
    ttCaseEnd,
    ttDecode,
    ttSTMT_DELIMITER,
    ttTobeDeleted,
    ttsqlpluscmd,
    ttSqlplusConcateChar,
    ttTokenlizerErrorToken,
    ttUserCustomized,
    ttArray,
    ttBegin,
    ttCase,
    ttConst,
    ttElse,
    ttEnd,
    ttExcept,
    ttFile,
    ttFor,
    ttFunction,
    ttGoto,
    ttIf,
    ttLabel,
    ttOf,
    ttProcedure,
    ttRaise,
    ttRecord,
    ttRepeat,
    ttSet,
    ttThen,
    ttTo,
    ttTry,
    ttType,
    ttUntil,
    ttVar,
    ttWhile,
    ttWith,
    ttAt,
    ttOn,
    ttIndex,
    ttDefault,
    ttName,
    ttBoolean,
    ttByteBool,
    ttWordBool,
    ttLongBool,
    ttInteger,
    ttShortint,
    ttSmallint,
    ttLongint,
    ttByte,
    ttWord,
    ttLongword,
    ttChar,
    ttWidechar,
    ttString,
    ttAnsiString,
    ttWidestring,
    ttPchar,
    ttSingle,
    ttDouble,
    ttExtended,
    ttReal,
    ttReal48,
    ttComp,
    ttCurrency
};
// The kinds number themselves by position from ttPunctuation = 0 to ttCurrency = 150, which makes
// this 151. A kind appended after ttCurrency is counted only if this line names it instead. The
// token type set below has 256 places, one for each value a uint8_t can hold, so its range check
// turns no kind away.
constexpr int kTokenTypeCount = ttCurrency + 1;
using TTokenTypeSet = TLzSet<TTokenType, 256>;

// What database object a token names.
enum TDBObjType : uint8_t {
    ttObjUnknown,
    ttObjTable,
    ttobjTableCTE,
    ttobjTableTemp,
    ttobjTablePivot,
    ttobjTableVar,
    ttObjField,
    ttObjTableAlias,
    ttObjFieldAlias,
    ttObjAlias,
    ttObjDataType,
    ttObjFunction,
    ttObjProcedure,
    ttObjTrigger,
    ttObjView,
    ttObjIndex,
    ttObjOracleExceptionName,
    ttObjOracleHint,
    ttobjSchema,
    ttobjDatabase,
    ttobjServer,
    ttobjSequence,
    ttobjSequenceVal,
    ttobjSynonym,
    ttobjParameter,
    ttobjLocalVariable,
    ttobjPackage,
    ttobjObjectProperty,
    ttobjObjectMethod,
    ttobjMaterializedView,
    ttobjMiningModel,
    ttobjIndexType,
    ttobjOperator,
    ttobjConstant
};
// Positions run from ttObjUnknown = 0 to ttobjConstant = 33, so the count is 34. It depends on
// ttobjConstant staying last.
constexpr int kDBObjTypeCount = ttobjConstant + 1;

enum TTokenStatus : uint8_t {
    // The value zero, and so what a zero-initialised status reads as; the later states follow by
    // position.
    tsOriginal,
    tsDeleted,
    tsIgnoreByYacc,
    tsMarkDeletedInPPDoWhiteSpace,
    tsAddedInPP,
    tsDeletedInPP,
    tsAlreadlyAddedToList,
    tsSynataxError,
    tsSynataxErrorProcessed,
    tsAddbyHand,
    tsAddedInTokensInScript,
    tsIgnoredByGetRawStatement,
    tsDummyStatus
};

enum TCodeSource : uint8_t { csOriginal, csTokenlizer, csParser, csAddedInPP };

enum TWordType : uint8_t {
    wtNotAWord,
    wtReservedWord,
    wtReservedWordDirective,
    wtBuiltInConstant,
    wtBuiltInType,
    wtIdentifier,
    wtOperator
};

enum TCommentStyle : uint8_t {
    eNotAComment,
    eDoubleSlash,
    eBracketStar,
    eCurlyBrace,
    eCompilerDirective,
    eSlashStar,
    eDoublehyphen
};

enum TTokenStmtMark : uint8_t { tsmNone, tsmInSql, tsmBeginSql, tsmBeginSubSql, tsmEndSql };

enum TPPGetTokenOption : uint8_t {
    // These values are bit positions in the set declared below, which has 8 places. The six
    // options take 0 to 5, so two more fit; a ninth would be dropped silently by Include until the
    // set is widened.
    pgtNoLineBreak,
    pgtNoCmt,
    pgtNoSpace,
    pgtPPSpace,
    pgtOrigSpace,
    pgtNoTailerCmt
};
using TPPGetTokenOptionSet = TLzSet<TPPGetTokenOption, 8>;

enum TLzTokenLocation : uint8_t { tlparensofsubquery };
using TLzTokenLocations = TLzSet<TLzTokenLocation, 8>;

// Statement kinds; the numbers are fixed (see SqlStatementType.def).
enum TSqlStatementType : int16_t {
// Each entry of the .def list expands to one enumerator with its explicit number. The macro is
// undefined straight after the include, so another place can define it differently and expand the
// same list into something else, such as a table of names. The numbers have to fit in an int16_t.
#define LZ_SQL_STATEMENT_TYPE(name, value) name = value,
#include "core/SqlStatementType.def"
#undef LZ_SQL_STATEMENT_TYPE
};

// Parse-node kinds; the numbers are fixed (see NodeTag.def).
enum TNodeTag : int16_t {
// Expanded the same way as the statement kinds, also into signed 16-bit numbers; a value beyond
// 32767 would not compile.
#define LZ_NODE_TAG(name, value) name = value,
#include "core/NodeTag.def"
#undef LZ_NODE_TAG
};

// The clause in which a token or node stands.
enum TLzOwnerLocation : uint8_t {
// The type can hold 0 to 255, but TLzOwnerLocations below has only 128 places. A location numbered
// 128 or higher would compile and yet never be found in such a set.
#define LZ_OWNER_LOCATION(name, value) name = value,
#include "core/OwnerLocation.def"
#undef LZ_OWNER_LOCATION
};
using TLzOwnerLocations = TLzSet<TLzOwnerLocation, 128>;

// Expression operator kinds.
enum TLzOpType : uint8_t {
#define LZ_OP_TYPE(name, value) name = value,
#include "core/OpType.def"
#undef LZ_OP_TYPE
};
// Derived from the number that OpType.def gives Expr_NotSupported, so it covers the operator kinds
// only as long as no entry has a higher one.
constexpr int kOpTypeCount = Expr_NotSupported + 1;

// Output formats of the formatted text.
enum TOutputFmt : uint8_t {
    ofSql,
    ofCsharp,
    ofCsharpsbd,
    ofvb,
    ofvbsbd,
    ofjava,
    ofjavasbf,
    ofvc,
    ofpascal,
    ofphp,
    ofproc,
    ofprocobol,
    ofhtml,
    ofhtml2,
    ofhtmlkeeplayout,
    ofhtmlkeeplayout2,
    ofhtmlkeeplayoutmodifycase,
    ofhtmlkeeplayout2modifycase,
    oftxtmodifycase,
    ofxml,
    ofdbobject,
    ofrtf,
    ofrtfkeeplayout,
    ofrtfkeeplayoutmodifycase,
    ofFromCSharp,
    ofFromVB,
    ofFromVC,
    ofFromJava,
    ofFromPhp,
    ofFromPascal,
    ofUnknown
};

enum TLzFindSqlstateType : uint8_t {
    stNormal,
    stSqlplus,
    stSql,
    stStoredProcedure,
    stError,
    stBlock,
    stTryCatch,
    stStoredProcedureBody
};

enum TSelectSetType : uint8_t {
    // Zero means no set operator. UNION, INTERSECT and EXCEPT each have a separate value for their
    // ALL form, so code that asks for the operator alone has to test both values.
    sltNone,
    sltUnion,
    sltUnionAll,
    sltMinus,
    sltIntersect,
    sltIntersectAll,
    sltExcept,
    sltExceptAll
};

enum TDCTRDmlType : uint8_t { dctrUnknown, dctrInsert, dctrUpdate, dctrDelete };

enum TVisitorIterateDirection : uint8_t { vidTopDown, vidBottomUp };

// Token codes shared by every dialect's scanner (keyword codes start at 301).
namespace LzTokenCode {
// This is the character's own ASCII code. The named kinds below begin at 257, above anything a
// single byte can hold, so a token code that is a plain character cannot collide with them.
constexpr int Ampersand = 38;
constexpr int SlashStarComment = 257;
constexpr int DoubleHyphenComment = 258;
constexpr int Blanks = 259;
constexpr int LineBreak = 260;
constexpr int QuotedString = 262;
constexpr int Identifier = 264;
constexpr int Operator1 = 265;
constexpr int Operator2 = 266;
constexpr int ShiftLeft = 270;
constexpr int ShiftRight = 271;
constexpr int SqlPlusCommand = 273;
}  // namespace LzTokenCode

// The line break the library writes.
inline constexpr char16_t kLzCrLf[] = u"\r\n";
