#pragma once

#include <QMainWindow>

// The program's main window. It grows into the full frame (menus, actions,
// pages) as the application frame is built; for now it is the plain window
// the program starts with and closes cleanly.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
};
