#include "tests/addto/add_to_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "collections/list_editor.h"
#include "collections/list_store.h"
#include "mainwindow/main_window.h"
#include "tables/schemas.h"
#include "tests/support/list_editor_driver.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {

void AddToFixture::writeLists(const QStringList& names) {
    QList<QStringList> rows;
    for (const QString& name : names) rows << QStringList{name, name + " description"};
    writeRows(schemas::listDefs(), dataPath("ListDefs.cds"), rows);
}

void AddToFixture::writeFolders(const QList<QStringList>& parentAndFolder) {
    writeRows(schemas::favFolders(), dataPath("FavFolders.cds"), parentAndFolder);
}

void AddToFixture::writeSites(const QList<QStringList>& nameAndAddress) {
    writeRows(schemas::toolbar(), dataPath("Toolbar.cds"), nameAndAddress);
}

QList<QStringList> AddToFixture::storedBookmarks() const {
    return readRows(schemas::favDetl(), dataPath("FavDetl.cds"), 4);
}

QList<QStringList> AddToFixture::storedSites() const {
    return readRows(schemas::toolbar(), dataPath("Toolbar.cds"), 2);
}

QList<QStringList> AddToFixture::storedAddresses() const {
    return readRows(schemas::listDtl(), dataPath("ListDtl.cds"), 2);
}

QList<QStringList> AddToFixture::addressRows() {
    QList<QStringList> rows;
    Table& addresses = app->listStore().entriesTable();
    for (addresses.first(); !addresses.eof(); addresses.next())
        rows << QStringList{addresses.field(1).toString(), addresses.field(2).toString()};
    return rows;
}

WindowDriver AddToFixture::mainWindow() const { return WindowDriver(app->mainWindow()); }

void AddToFixture::setCurrentPage(const QString& address, const QString& name) const {
    dialog().showPage({address, name});
}

void AddToFixture::showDialog() const { mainWindow().press("AddListBtn"); }

void AddToFixture::saveNewList(const QString& name) const {
    const ListEditorDriver editor(app->listEditor());
    editor.show();
    editor.addList();
    editor.typeName(name);
    editor.saveList();
}

}  // namespace quillon::testing
