#pragma once
// The main menu bar's side of applying the options object: its font, whether
// menu shortcut letters stay underlined (PersistentHotKeys), drop shadows under
// its menus (Shadows) and how menus open (AnimationStyle 0 none, 1 default,
// 2 unfold, 3 slide, 4 fade; a fade lasts AnimationDuration milliseconds).
class QObject;
class TOptionsContainer;

// The applier registered with the options object: true when Dest is a menu bar.
bool AssignMenuBarOptions(const TOptionsContainer& Options, QObject* Dest);
