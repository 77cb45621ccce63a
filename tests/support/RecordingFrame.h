#pragma once
// A frame for the tests of the features: it records what a feature asked of
// the main window and keeps the stored filter lines itself.

#include "frame/FrameServices.h"

#include <QAction>
#include <QStringList>

// A frame that records what the features asked of it.
class TRecordingFrame : public TFrameServices {
 public:
  QStringList Calls;
  QStringList Filters;
  QAction* Known = nullptr;

  QAction* FrameAction(TFrameAction Action) const override {
    return Action == TFrameAction::EditCopyAction ? Known : nullptr;
  }
  void LoadSQLIntoEditor(const QString& Schema, const QString& SQLText) override {
    Calls << QStringLiteral("load %1 %2").arg(Schema, SQLText);
  }
  void SetStatusPanelText(int Panel, const QString& Text) override {
    Calls << QStringLiteral("status %1 %2").arg(Panel).arg(Text);
  }
  QStringList* StoredSQLFilters() override { return &Filters; }
  void SetOnProgress(bool Value) override { Calls << QStringLiteral("progress %1").arg(Value); }
};
