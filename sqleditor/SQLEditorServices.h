#pragma once
// Plugs the SQL editor page into the main window: the page creator, and the
// connection that New Connection opens straight into an SQL editor page while
// the program has no schema-browser page of its own. The SQL editor area talks
// to the frame it was registered with (the SQL history page too).

class TFrameServices;

void RegisterSQLEditorServices(TFrameServices& Frame);
// The frame of the last registration (the frame link before any).
TFrameServices& SQLEditorHost();
// Keeps the frame; both registrations of the area call it.
void SetSQLEditorHost(TFrameServices& Frame);
