#pragma once
// The named texts of the schema document: its HTML templates (each line
// followed by CR LF, "%s"/"%d" places filled in order) and its dictionary
// queries. An unknown name raises std::runtime_error.

#include <QString>

QString SchemaDocumentText(const QString& Name);
int SchemaDocumentTextCount();
