#pragma once
// The object a name the editor looks up (DESCRIBE, columns after "alias.")
// stands for when it is a synonym, found as the server finds it: an
// unqualified name that is no object of the schema is the schema's private
// synonym, else a public one; owner.name is only owner's own synonym. A
// synonym may name another synonym; the chain is followed to its end.
#include <QString>

#include <optional>

namespace oradb {
class TOraSession;
}

struct TObjectName {
  QString Owner;
  QString Name;
};

// Owner.Name itself when it is no synonym; nullopt when the session sees no
// object and no synonym of that name. Raises oradb::EOraError ORA-00980 for
// a synonym whose target is gone (or not visible to the session), ORA-01775
// for a chain that comes back on itself and ORA-02019 for a target over a
// database link. The dictionary is read with binds only.
std::optional<TObjectName> SynonymTarget(oradb::TOraSession* Session, const TObjectName& Object, bool Qualified);
