// Where a DB2 keyword stands as a name: the keywords DB2 lists among its names keep their
// keyword case there, and any other keyword the grammar could only read as a name is laid out as
// a name.
#pragma once

class TLz_Attr;
class TSourceToken;

// The kinds of names whose lists differ: names of objects and columns (and their first part), a
// later part of a qualified name, the parts of an alias after a select item or after AS, and a
// table's correlation name written without AS.
enum class TDb2NameKind { Plain, LaterPart, AliasPart, Correlation };

// The word read as a name of that kind: a keyword DB2 lists for it (or one the scanner gave the
// parser as a name from the start) keeps its keyword type; any other keyword, and a label, becomes
// a name.
TSourceToken* Db2Named(TSourceToken* word, TDb2NameKind kind = TDb2NameKind::Plain);

// A name that calls a function: a one-part name that is a keyword DB2 lets name a function (LEFT,
// YEAR, HOUR, ...) keeps its keyword type, and is the name's raw token as well.
void Db2FunctionName(TLz_Attr* name);
