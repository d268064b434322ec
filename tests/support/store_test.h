#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "tests/support/scoped_reporter.h"

namespace quillon::testing {

// A store test without any window: a scratch folder, and every table failure reported while the
// test runs kept in `failures`. A test that owns a store lets it go in its own TearDown before
// calling this one, which puts back the reporter it replaced.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        reporting.emplace([this](const TableFailure& failure) { failures << failure.message; });
    }
    void TearDown() override { reporting.reset(); }

    QTemporaryDir folder;
    QStringList failures;

private:
    std::optional<ScopedTableErrorReporter> reporting;
};

// What a damaged table file holds in the tests: bytes SQLite does not take for a database.
inline const QByteArray kNotATable = "not a table";

inline void writeNotATable(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(kNotATable), kNotATable.size());
}

// The whole of a file, to show that a store left it as it was.
inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quillon::testing
