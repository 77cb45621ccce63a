// TLz_TypeName: the parse node of a data type as the user wrote it (words, national prefix,
// length or precision and scale with their parentheses, character semantics, character set,
// time zone and interval parts), with a kind that picks its layout.
#pragma once

#include <cstdint>
#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_DummyNode;

enum TLzFieldDataType : int16_t {
    lfdNone = 0,
    lfdGeneric = 2,
    lfdFloat = 3,
    lfdDoublePrecision = 7,
    lfddecimal = 8,
    lfdDec = 9,
    lfdNumeric = 10,
    lfdnumber = 11,
    lfdInteger = 13,
    lfdInt = 39,
    lfdSmallint = 40,
    lfdReal = 41,
    lfdCharacter = 45,
    lfdChar = 46,
    lfdVarchar = 47,
    lfdVarchar2 = 48,
    lfdNvarchar2 = 49,
    lfdNationalCharacter = 50,
    lfdNationalChar = 60,
    lfdNchar = 61,
    lfdDate = 62,
    lfdTimeStamp = 63,
    lfdTimeStampWithTZ = 64,
    lfdTimeStampWithLTZ = 65,
    lfdDateWithFmt = 66,
    lfdIntervalYTM = 70,
    lfdIntervalDTS = 71,
    lfdLong = 72,
    lfdRaw = 73,
    lfdLongRaw = 74,
    lfdBlob = 75,
    lfdClob = 76,
    lfdNClob = 77,
    lfdBfile = 78,
    lfdURowid = 89,
    // PL/SQL types: NATURAL, NATURALN, POSITIVE, POSITIVEN, PLS_INTEGER, REF type, name%TYPE,
    // name%ROWTYPE and a user-defined type of several parts.
    lfdpldt_natural = 100,
    lfdpldt_naturaln = 101,
    lfdpldt_positive = 102,
    lfdpldt_positiven = 103,
    lfdpldt_pls_integer = 104,
    lfdpldt_ref = 105,
    lfdpldt_type = 106,
    lfdpldt_rowtype = 107,
    lfdpldt_userdef = 108,
    // T-SQL types.
    lfdNVarchar = 120,
    lfdvarbinary = 121,
    lfdbinary = 122,
    lfdbinaryVar = 123,
    lfdCharVar = 124,
    lfdCharacterVar = 125,
    lfdBit = 126,
    lfdTinyInt = 127,
    lfdBigInt = 128,
    lfdXml = 129,
    lfdGeoMetry = 130,
    lfdGeoGraphy = 131,
    lfdtext = 132,
    lfdntext = 133,
    lfdimage = 134,
    lfdsmallmoney = 135,
    // MySQL types.
    lfdDouble = 140,
    lfdMediumInt = 141,
    lfdTime = 142,
    lfdDatetime = 143,
    lfdYear = 144,
    lfdtinytext = 145,
    lfdmediumtext = 146,
    lfdlongtext = 147,
    lfdtinyblob = 148,
    lfdmediumblob = 149,
    lfdlongblob = 150,
    lfdlongvarchar = 151,
    lfdlongvarbinary = 152,
    lfdEnum = 153,
    lfdMySQLSet = 154,
    // MS Access types.
    lfdFloat4 = 160,
    lfdFloat8 = 161,
    lfdIeeeDouble = 162,
    lfdInteger1 = 163,
    lfdInteger2 = 164,
    lfdInteger4 = 165,
    lfdBoolean = 166,
    lfdlogical = 167,
    lfdlogical1 = 168,
    lfdyesno = 169,
    lfdcurrency = 170,
    lfdmoney = 171,
    lfdsingle = 172,
    lfdIeeesingle = 173,
    lfdshort = 174,
    lfdlongbinary = 175,
    lfdmemo = 176,
    lfdgeneral = 177,
    lfdoleobject = 178,
    lfdguid = 179,
    // DB2 types.
    lfdGraphic = 190,
    lfdVarGraphic = 191,
    lfdlongvargraphic = 192,
    lfddbclob = 193,
    lfdBinarylargeobject = 194,
    lfdDatalink = 195
};

class TLz_TypeName : public TLz_Node {
public:
    explicit TLz_TypeName(TLzComponent* AOwner = nullptr);

    TSourceToken* _stTypename() const { return F_stTypename; }
    TSourceToken* _stTypename2() const { return F_stTypename2; }
    TSourceToken* _stTypename3() const { return F_stTypename3; }
    // Store the word and mark it as a data type.
    void Set_stTypename(TSourceToken* t);
    void Set_stTypename2(TSourceToken* t);
    void Set_stTypename3(TSourceToken* t);

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The parentheses of the length hug it unless the padding option asks for blanks.
    void ppv3_space() override;

    TSourceToken* F_stTypename3 = nullptr;
    TSourceToken* F_stTypename2 = nullptr;
    TSourceToken* F_stTypename = nullptr;
    TSourceToken* name = nullptr;
    TLz_DummyNode* _charactername = nullptr;
    TLz_Attr* _attrname = nullptr;
    bool timezone = false;
    bool setof = false;
    int typmod = -9999;
    TLz_List* arrayBounds = nullptr;
    std::u16string attrname;
    TLz_List* _ndList = nullptr;
    int Intp1 = -9999;
    int Intp2 = -9999;
    std::u16string Strp1;
    std::u16string Strp2;
    int bytechar = -9999;
    int charset = -9999;
    int varying = -9999;
    TLzFieldDataType ft = lfdNone;
    int unsigned_ = -9999;
    int zerofill = -9999;
    int bau = -9999;
    TSourceToken* _stPrecision = nullptr;
    TSourceToken* _stScale = nullptr;
    TSourceToken* _stScaleSign = nullptr;  // the minus of a negative scale, written against it
    TSourceToken* _stPrecDanwei = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TSourceToken* _stNational = nullptr;
    TSourceToken* _stVarying = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stLocal = nullptr;
    TSourceToken* _stTime = nullptr;
    TSourceToken* _stZone = nullptr;
    TSourceToken* _stCharacterSet1 = nullptr;
    TSourceToken* _stCharacterSet2 = nullptr;
    TSourceToken* _stCharacterSet3 = nullptr;
    TSourceToken* _stByteChar = nullptr;
    TSourceToken* _stIntervalFrom1 = nullptr;
    TSourceToken* _stIntervalFrom2 = nullptr;
    TSourceToken* _stIntervalTo1 = nullptr;
    TSourceToken* _stIntervalTo2 = nullptr;
    // MySQL's DEFAULT CURRENT_TIMESTAMP and ON UPDATE ... written right after TIMESTAMP: one
    // TLz_DummyNode per attribute, its words in token1 to token5.
    TLz_List* _lstMySQLTimestampAttrs = nullptr;
    TSourceToken* _stUnsigned = nullptr;
    TSourceToken* _stZerofill = nullptr;
    TLz_DummyNode* _stBau = nullptr;
    TSourceToken* _stUnsigned_sybase = nullptr;

private:
    // The written parts in text order: a token is given with the blank wanted before it.
    template <typename F>
    void Walk(F&& part);
    std::u16string Text(bool pretty);
};
