// The control's folding plug-in: keeps the fold ranges in step with inserted
// and deleted lines, and drops collapsed ranges whose lines are deleted.
#pragma once

#include "editor/widget/InkEditPlugin.h"

class TInkEditCodeFoldingPlugin : public TInkEditPlugin {
 public:
  explicit TInkEditCodeFoldingPlugin(TCustomInkEdit* AOwner) : TInkEditPlugin(AOwner) {}
  void LinesInserted(int FirstLine, int Count) override;
  void LinesDeleted(int FirstLine, int Count) override;
};
