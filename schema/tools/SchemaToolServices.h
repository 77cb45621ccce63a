#pragma once
// Plugs the schema tools into the main window: the table-data export of a
// result grid, object search, schema compare and the schema document.

void RegisterSchemaToolServices();
