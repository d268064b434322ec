#pragma once

#include <QList>
#include <QStringList>
#include <ostream>

#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"

class QComboBox;
class QLineEdit;

namespace quillon::testing {

// A data folder with lists, bookmark folders and sites written before the program starts, and
// the add-to dialog used as the user does.
class AddToFixture : public AppFixture {
protected:
    void writeLists(const QStringList& names);
    void writeFolders(const QList<QStringList>& parentAndFolder);
    void writeSites(const QList<QStringList>& nameAndAddress);

    // The rows as the table files hold them (fields after the ID, as text).
    QList<QStringList> storedBookmarks() const;  // ParentFldr, Folder, URLName, URL
    QList<QStringList> storedSites() const;      // URLName, URL
    QList<QStringList> storedAddresses() const;  // ListName, URL
    // The address rows of the running program: ListName, URL.
    QList<QStringList> addressRows();

    void setCurrentPage(const QString& address, const QString& name);
    static void showDialog();
    static void clickOK();
    static void choose(QComboBox* combo, const QString& item);
    // Which of RDLIST, RDBOOKMARK, RDTOOLBAR is on, as "L", "B", "T"; empty when none.
    static QString radiosOn();
    static QString status();
    // Saves a new list in the list editor as the user does.
    static void saveNewList(const QString& name);
};

}  // namespace quillon::testing
