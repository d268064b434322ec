/*
 * Test helpers that write table files into the data folder before the program starts, read them
 * back after it writes, and drive the add-to and list dialogs through their widgets.
 */
#include "tests/addto/add_to_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/forms.h"
#include "collections/list_store.h"
#include "tables/schemas.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {

// Each list gets a row of its name and "<name> description".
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

// Walks the running program's table from first to eof and takes fields 1 and 2, leaving out field
// 0.
QList<QStringList> AddToFixture::addressRows() {
    QList<QStringList> rows;
    Table& addresses = app->listStore().entriesTable();
    for (addresses.first(); !addresses.eof(); addresses.next())
        rows << QStringList{addresses.field(1).toString(), addresses.field(2).toString()};
    return rows;
}

// An empty address leaves the program with no page open.
void AddToFixture::setCurrentPage(const QString& address, const QString& name) {
    // With no page open there is none to show.
    if (!address.isEmpty()) app->mainWindow().openStoredAddress(address, name);
}

void AddToFixture::showDialog() { mainWindow().button("AddListBtn")->click(); }

void AddToFixture::clickOK() { QTest::mouseClick(AddFav1->OKBtn, Qt::LeftButton); }

// A missing item fails the test, prints the item and returns from this helper before the index is
// changed.
void AddToFixture::choose(QComboBox* combo, const QString& item) {
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
}

// The letters are joined, so two checked buttons would read "LB".
QString AddToFixture::radiosOn() {
    QString on;
    if (AddFav1->RDLIST->isChecked()) on += "L";
    if (AddFav1->RDBOOKMARK->isChecked()) on += "B";
    if (AddFav1->RDTOOLBAR->isChecked()) on += "T";
    return on;
}

QString AddToFixture::status() { return AddFav1->Label1->text(); }

// The text is selected before typing so the typed name replaces whatever the editor holds.
void AddToFixture::saveNewList(const QString& name) {
    AddList1->show();
    AddList1->AddListBtnClick();
    AddList1->Edit1->setFocus();
    AddList1->Edit1->selectAll();
    QTest::keyClicks(AddList1->Edit1, name);
    AddList1->SaveListBtnClick();
}

}  // namespace quillon::testing
