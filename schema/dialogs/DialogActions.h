#pragma once
// Binds the schema browser's create, alter, grant and change-password actions
// to their dialogs: each opens its dialog on the page's session and schema
// (and the selected object where the dialog is about one), runs the text on
// OK, then reloads the tree (or shows the object again) and confirms.

class TSchemaBrowserFrame;

void ConnectDialogActions(TSchemaBrowserFrame* Frame);
