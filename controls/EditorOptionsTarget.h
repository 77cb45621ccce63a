#pragma once
// The editor side of applying the options object: after RegisterEditorOptionsTarget
// OptionsContainer()->AssignTo(Editor) sets an editor's font, gutter, right edge,
// minimap, option set, caret, tab width and selection mode from the options,
// and a completion proposal's shortcut and case sensitivity.
// Calling it more than once registers the target once.
void RegisterEditorOptionsTarget();
