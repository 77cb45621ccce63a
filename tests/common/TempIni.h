#pragma once
// A private ini file for one test: GetIniFilename points at it while the
// fixture lives, so test programs running side by side never share a file.
#include "common/IniPersist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TempIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    IniName = Dir.filePath(QStringLiteral("Quillet.ini"));
    SetIniFilename(IniName);
  }
  void TearDown() override { SetIniFilename(QString()); }

  void WriteFile(const QByteArray& Bytes) const {
    QFile F(IniName);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
  }
  QByteArray ReadFile() const {
    QFile F(IniName);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  }

  QTemporaryDir Dir;
  QString IniName;
};
