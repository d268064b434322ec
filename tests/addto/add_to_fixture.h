#pragma once

#include <QList>
#include <QStringList>
#include <ostream>

#include "tests/support/add_to_dialog_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/window_driver.h"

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

    AddToDialogDriver dialog() const { return AddToDialogDriver(*app); }
    WindowDriver mainWindow() const;
    void setCurrentPage(const QString& address, const QString& name) const;
    // The main window's "Add" button.
    void showDialog() const;
    void clickOK() const { dialog().press("OKBtn"); }
    void choose(const QString& combo, const QString& item) const { dialog().choose(combo, item); }
    // Which of "RDLIST", "RDBOOKMARK", "RDTOOLBAR" is on, as "L", "B", "T"; empty when none.
    QString radiosOn() const { return dialog().destinationsOn(); }
    QString status() const { return dialog().status(); }
    // Saves a new list in the list editor as the user does.
    void saveNewList(const QString& name) const;
};

}  // namespace quillon::testing
