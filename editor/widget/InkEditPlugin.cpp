/*
 * Ties a plug-in to its owner's list: construction appends it, destruction takes it out again. The
 * notification hooks are empty here, so a subclass overrides just those it needs.
 */
#include "editor/widget/InkEditPlugin.h"

#include "editor/widget/InkEdit.h"

#include <algorithm>

TInkEditPlugin::TInkEditPlugin(TCustomInkEdit* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->fPlugins.push_back(this);
}

TInkEditPlugin::~TInkEditPlugin() {
  if (!FOwner) return;
  auto& list = FOwner->fPlugins;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TInkEditPlugin::PaintOverlay(QPainter&, const QRect&, int, int) {}
void TInkEditPlugin::PaintTransientOverlay(QPainter*, TTransientType) {}
void TInkEditPlugin::LinesInserted(int, int) {}
void TInkEditPlugin::LinesDeleted(int, int) {}
