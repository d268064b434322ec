#include "tests/bookmarks/bookmark_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {

void BookmarkFixture::writeFolders(const QList<QStringList>& rows) {
    writeRows(schemas::favFolders(), dataPath("FavFolders.cds"), rows);
}

void BookmarkFixture::writeBookmarks(const QList<QStringList>& rows) {
    writeRows(schemas::favDetl(), dataPath("FavDetl.cds"), rows);
}

QList<QStringList> BookmarkFixture::storedFolders() const {
    return readRows(schemas::favFolders(), dataPath("FavFolders.cds"), 2);
}

QList<QStringList> BookmarkFixture::storedBookmarks() const {
    return readRows(schemas::favDetl(), dataPath("FavDetl.cds"), 4);
}

QMap<QString, QByteArray> BookmarkFixture::dataFolderFiles() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(dataFolder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

QStringList BookmarkFixture::notesOf(const TileList* list) {
    QStringList notes;
    for (int i = 0; i < list->count(); ++i) notes << list->tile(i).notes;
    return notes;
}

QVector<Tile> BookmarkFixture::tilesOf(const TileList* list) {
    QVector<Tile> tiles;
    for (int i = 0; i < list->count(); ++i) tiles << list->tile(i);
    return tiles;
}

int BookmarkFixture::indexOf(const TileList* list, const QString& notes) {
    return int(notesOf(list).indexOf(notes));
}

void BookmarkFixture::clickTile(TileList* list, const QString& notes) {
    const int row = indexOf(list, notes);
    ASSERT_NE(row, -1) << notes.toStdString();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void BookmarkFixture::selectTile(TileList* list, const QString& notes) {
    const int row = indexOf(list, notes);
    ASSERT_NE(row, -1) << notes.toStdString();
    list->setSelectedIndex(row);
}

void BookmarkFixture::whenShown(QWidget* dialog, std::function<void()> step) {
    auto* poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [poll, dialog, step] {
        if (!dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        step();
        if (dialog->isVisible()) dialog->close();
    });
    poll->start();
}

void BookmarkFixture::addFolder(const QString& name) {
    whenShown(AddFolder1, [name] {
        AddFolder1->Edit1->setText(name);
        QTest::mouseClick(AddFolder1->OKBtn, Qt::LeftButton);
    });
    BookMarks1->AddFolderBtn->click();
}

}  // namespace quillon::testing
