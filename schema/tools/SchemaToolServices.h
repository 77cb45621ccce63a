#pragma once
// Plugs the schema tools into the main window: the table-data export of a
// result grid, object search, schema compare and the schema document.

class TFrameServices;

void RegisterSchemaToolServices(TFrameServices& Frame);
// The frame the tools talk to: the one of the registration, the frame link before that.
TFrameServices& SchemaToolsHost();
