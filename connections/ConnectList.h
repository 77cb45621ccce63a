#pragma once
// The connection list the access layer shows when a session asks for its
// login: two lists of saved connections (client and direct), kept in section
// "Connections" of the ini file, with commands to add, edit, remove and
// connect. Registered under the class name "TConnectListDialog".

#include "connections/ConnectionText.h"

#include "common/Dialog.h"
#include <QHash>

class QAction;
class QRadioButton;
class TVXStringGrid;
namespace oradb {
class TConnectDialog;
class TOraSession;
}  // namespace oradb

class TConnectListDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TConnectListDialog(QWidget* Parent = nullptr);

  oradb::TConnectDialog* ConnectDialog() const { return FConnectDialog; }
  // Stores the component, loads the saved connections and shows the grid of the mode.
  void SetConnectDialog(oradb::TConnectDialog* Value);

  void LoadConnections();
  void SaveConnections();
  void AddConnection();
  void EditConnection();
  void RemoveConnection();
  // Connects the session of ConnectDialog with the current row; closes with
  // OK on success, shows the error and stays open on failure.
  void ConnectSelected();
  // The grid of the current mode.
  TVXStringGrid* ActiveGrid() const;
  bool DirectMode() const;
  void SetDirectMode(bool Value);

  TVXStringGrid* ClientConnectionsStringGrid = nullptr;
  TVXStringGrid* DirectConnectionsStringGrid = nullptr;
  QRadioButton* ClientModeRadioButton = nullptr;
  QRadioButton* DirectModeRadioButton = nullptr;
  QAction* AddConnectionAction = nullptr;
  QAction* RemoveConnectionAction = nullptr;
  QAction* EditConnectionAction = nullptr;
  QAction* ConnectAction = nullptr;

 protected:
  void done(int Result) override;

 private:
  void SetupGrid();
  void AppendRow(TVXStringGrid* Grid, const TConnectionEntry& Entry);
  void RememberPassword(const TConnectionEntry& Entry, const QString& Password, bool Save);
  static TConnectionEntry RowEntry(const TVXStringGrid* Grid, int Row, bool Direct);

  oradb::TConnectDialog* FConnectDialog = nullptr;
  // Passwords typed while this list is open, by PasswordKey.
  QHash<QString, QString> FPasswords;
};

// Registers the list under "TConnectListDialog" unless that name is taken.
void RegisterConnectListDialog();
