#pragma once
// The frame the schema browser area (its pages and dialogs) talks to: the one
// RegisterSchemaBrowserServices received, the frame link before that.

class TFrameServices;

TFrameServices& SchemaHost();
