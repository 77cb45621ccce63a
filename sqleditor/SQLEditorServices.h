#pragma once
// Plugs the SQL editor page into the main window: the page creator, and the
// connection that New Connection opens straight into an SQL editor page while
// the program has no schema-browser page of its own.

void RegisterSQLEditorServices();
