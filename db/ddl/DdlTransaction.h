#pragma once
// The steps of one definition (the table itself, a rebuild that writes its
// constraint states, its identity sequences, its storage and catalogue rows)
// in one transaction of the session's connection, so a failed step or a crash
// before the commit leaves all of them or none. The session's own work was
// committed before (a definition's implicit commit, DdlContext::commitFirst);
// while this transaction is open the ordinary road runs the definition's own
// statements inside it rather than committing around them.
//
// The engine's foreign keys are not enforced while it is open, unless kept:
// a rebuild drops and makes again a table that others may reference, and
// checks the table it made itself (TableRebuild.h). A table renamed in place
// keeps them, so the keys that name it follow it.
namespace oradb::ddl {

class DdlContext;

enum class ForeignKeys { Off, Kept };

class DdlTransaction {
public:
  explicit DdlTransaction(DdlContext& ctx, ForeignKeys keys = ForeignKeys::Off);
  // Undoes the steps when they were not committed (a step threw).
  ~DdlTransaction();
  DdlTransaction(const DdlTransaction&) = delete;
  DdlTransaction& operator=(const DdlTransaction&) = delete;

  // Commits every step at once; a commit that fails (a full disk) undoes them.
  void commit();

private:
  void end();

  DdlContext& FCtx;
  const bool FKeysOff;
  bool FOpen = false;
};

}  // namespace oradb::ddl
