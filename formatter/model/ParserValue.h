// The semantic value every grammar symbol carries: references only (nodes belong to the
// parser's or statement's registry, tokens to their token list), so values copy as plain data.
#pragma once

class TLz_Attr;
class TLz_DummyNode;
class TLz_Node;
class TLz_TypeName;
class TLz_List;
class TSourceToken;

struct TLzYYSType {
    TLz_Attr* yyTLz_Attr = nullptr;
    TLz_DummyNode* yyTLz_DummyNode = nullptr;
    TLz_Node* yyTLz_Node = nullptr;
    TLz_TypeName* yyTLz_TypeName = nullptr;
    TLz_List* yyTLz_list = nullptr;
    TSourceToken* yyTSourceToken = nullptr;
};
