#pragma once
// Bind variables of a query or statement, found in its SQL text (":name",
// case-insensitive), with their direction and value.
#include "db/OraTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace oradb {

class TOraParam {
public:
  explicit TOraParam(const QString& name) : FName(name) {}

  QString Name() const { return FName; }
  TParamType ParamType() const { return FParamType; }
  void SetParamType(TParamType t) { FParamType = t; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType t) { FDataType = t; }

  QVariant Value() const { return FValue; }
  void SetValue(const QVariant& v) { FValue = v; }
  bool IsNull() const { return !FValue.isValid() || FValue.isNull(); }
  void Clear() { FValue = QVariant(); }
  QString AsString() const { return FValue.toString(); }
  void SetAsString(const QString& v) { FValue = v, FDataType = ftString; }
  qint64 AsInteger() const { return FValue.toLongLong(); }
  void SetAsInteger(qint64 v) { FValue = qlonglong(v), FDataType = ftLargeint; }
  double AsFloat() const { return FValue.toDouble(); }
  void SetAsFloat(double v) { FValue = v, FDataType = ftFloat; }
  QDateTime AsDateTime() const { return FValue.toDateTime(); }
  void SetAsDateTime(const QDateTime& v) { FValue = v, FDataType = ftDateTime; }

private:
  QString FName;
  TParamType FParamType = ptUnknown;
  TFieldType FDataType = ftUnknown;
  QVariant FValue;
};

class TOraParams {
public:
  int Count() const { return int(FItems.size()); }
  TOraParam* Items(int i) const { return FItems.at(size_t(i)).get(); }
  // Raises EDatabaseError "Parameter 'X' not found".
  TOraParam* ParamByName(const QString& name) const;
  TOraParam* FindParam(const QString& name) const;
  TOraParam* Add(const QString& name);
  void Clear() { FItems.clear(); }
  // Makes the list match the variables of a text, keeping the values and
  // directions of names that stay.
  void UpdateFromSql(const QString& sql);

private:
  std::vector<std::unique_ptr<TOraParam>> FItems;
};

}  // namespace oradb
