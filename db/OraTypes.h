#pragma once
// Enumerations shared by the access classes, named as the data-access
// component library names them.

namespace oradb {

enum TFieldType {
  ftUnknown,
  ftString,
  ftInteger,
  ftLargeint,
  ftFloat,
  ftDateTime,      // DATE: date and time to the second
  ftOraTimeStamp,  // TIMESTAMP
  ftOraClob,
  ftOraBlob,
  ftBytes,      // RAW
  ftFixedChar,  // CHAR: compared blank-padded with other CHAR values
};

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TErrorAction { eaAbort, eaFail, eaException, eaContinue };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

}  // namespace oradb
