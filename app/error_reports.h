#pragma once

#include <QHash>
#include <QQueue>
#include <QSet>
#include <QString>

#include "tables/opener.h"

namespace quillon {

// How failures reach the user.
//
// While the program runs, a failure is shown in an error box once the handler that met it has
// returned (never from inside a view's or socket's signal), one box at a time. A file that
// fails again while its box is shown, or before it was written successfully since, is only
// counted. The data stays in the tables and goes out with the next save that succeeds.
//
// Once the program is ending nobody is there to answer: failures go to standard error at once.
class ErrorReports {
public:
    static ErrorReports& instance();

    void report(const TableFailure& failure);
    void written(const QString& path);

    // From now on every failure, and every one still waiting for its box, goes to standard
    // error.
    void goUnattended();
    bool unattended() const { return unattended_; }

    // Failures met for a file (or for a message without a file), shown or not.
    int failures(const QString& key) const;
    // Some table file failed to be written and has not been written since.
    bool somethingUnwritten() const { return !unwritten_.isEmpty(); }

private:
    struct Entry {
        int failures = 0;
        bool awaitingSuccess = false;  // reported; further failures are counted until a success
        bool shown = false;
        bool hasFile = false;
    };
    struct Waiting {
        QString key;
        QString message;
    };

    void scheduleNext();
    void showNext();

    QHash<QString, Entry> entries_;
    QQueue<Waiting> waiting_;
    QSet<QString> unwritten_;
    bool showing_ = false;
    bool scheduled_ = false;
    bool unattended_ = false;
};

}  // namespace quillon
