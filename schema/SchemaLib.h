#pragma once
// Plain routines shared by the schema browser, its object pages and the SQL
// editor: the object-kind name table, identifier quoting, the statements that
// enable, disable, drop and revoke schema objects, and the stored object
// filters. Every routine works only on its arguments and the ini file.
//
// Names reach SQL text only through QuoteName (SqlNames). Every statement
// names its owner.

#include "schema/SqlNames.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace oradb {
class TOraSession;
class TOraDataSet;
}  // namespace oradb

// Kind index <-> Oracle object-type name: 0 TABLE ... 11 USER. An unknown
// index gives ""; an unknown name gives 255. Names compare exactly.
QString ObjectTypeToName(int Index);
int NameToObjectType(const QString& Name);


// Binds a value to a parameter when the query has it.
void BindParam(oradb::TOraDataSet& Query, const QString& Name, const QVariant& Value);
// Opens a query and lets window messages run while it executes.
void OpenAndWait(oradb::TOraDataSet& Query);

// Statements (built only).
QString GetConstraintStatusSQL(const QString& Owner, const QString& Table, const QString& Constraint, bool Enable);
QString GetTriggerStatusSQL(const QString& Owner, const QString& Trigger, bool Enable);
QString GetDropConstraintSQL(const QString& Owner, const QString& Table, const QString& Constraint);
QString GetDropTriggerSQL(const QString& Owner, const QString& Trigger);
// A private synonym is named with its owner; "PUBLIC" gives DROP PUBLIC SYNONYM.
QString GetDropSynonymSQL(const QString& SynonymOwner, const QString& Synonym);
QString GetRevokeSQL(const QString& Owner, const QString& Privilege, const QString& ObjectName, const QString& Grantee);

// Statements run on a session; each reports its own failure with the error
// box and answers false. The drop and revoke twins ask first.
bool SetConstraintStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Table, bool Enable,
                         const QString& Constraint);
bool DropConstraint(oradb::TOraSession& Session, const QString& Owner, const QString& Table,
                    const QString& Constraint);
bool SetTriggerStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Trigger, bool Enable);
bool DropTrigger(oradb::TOraSession& Session, const QString& Owner, const QString& Trigger);
bool RevokePrivilege(oradb::TOraSession& Session, const QString& Owner, const QString& Privilege,
                     const QString& ObjectName, const QString& Grantee);
bool DropSynonym(oradb::TOraSession& Session, const QString& SynonymOwner, const QString& Synonym);
// Every constraint or trigger of a schema, or of one table.
void SetAllConstraintsStatus(oradb::TOraSession& Session, const QString& Owner, bool Enable);
void SetObjectConstraintsStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Table, bool Enable);
void SetAllTriggersStatus(oradb::TOraSession& Session, const QString& Owner, bool Enable);
void SetObjectTriggersStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Object, bool Enable);

// Object names of a schema for highlighting; Typed: "TYPE: name" in lower case.
QStringList GetHighlighterObjects(oradb::TOraSession& Session, const QString& Owner, bool Typed);

// Stored object filters (section "SchemaObjectFilters", key and value encoded).
QString FormatSchemaObjectFilterKey(const QString& ObjectType, const QString& Name, const QString& SchemaName);
// The stored list of a key ("'A','B'"), empty when absent.
QString GetSchemaObjectFilter(const QString& Key);
bool SchemaObjectFilterExists(const QString& Key);
void WriteSchemaObjectFilter(const QString& Key, const QString& List);
void DeleteSchemaObjectFilter(const QString& Key);
// Filter names stored for a kind and a schema name, in section order.
QStringList GetSchemaObjectFilterNames(const QString& ObjectType, const QString& SchemaName);

// A name list as stored: each name in single quotes, inner quotes doubled, joined by ",".
QString QuoteNameList(const QStringList& Names);
// The names of a stored list (the inverse of QuoteNameList).
QStringList ParseNameList(const QString& List);
