/*
 * Drives backup and restore of eight table files through the options window, feeding a fake dialog
 * service the folder to choose and the answers to any replace questions. The file table lists each
 * table's live name, the spelling a backup writes and the spelling its replace question uses.
 * Helpers seed every table with one tagged row, so live files and copies can be told apart. The
 * tests check the copies written, questions and their order, file modes, case-insensitive
 * matching, damaged or write-ahead-log copies, and which windows refresh after a restore.
 */
#include <sys/stat.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdlib>

#include "app/forms.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "passwords/password_store.h"
#include "platform/tiles/tile_list.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stored_rows.h"
#include "tests/support/wait_until.h"

using quillon::DialogService;
using quillon::Table;
using quillon::TableSchema;
using quillon::testing::AppFixture;
using quillon::testing::readFields;
using quillon::testing::readRows;
using quillon::testing::writeRows;
namespace schemas = quillon::schemas;

namespace {

// Ties one table's live file name to its copy spelling, its schema and the name its backup
// question uses; these spellings differ in letter case.
struct TableFile {
    QString live;
    QString copy;  // as a backup writes it
    const TableSchema& schema;
    QString question;  // the name a backup asks about
};

// The order of this list is the order in which a backup asks its questions, which backupQuestions
// relies on.
const std::vector<TableFile>& tableFiles() {
    static const std::vector<TableFile> files{
        {"ListDefs.cds", "ListDefs.cds", schemas::listDefs(), "ListDefs.CDS"},
        {"ListDtl.cds", "ListDtl.cds", schemas::listDtl(), "ListDtl.CDS"},
        {"FavFolders.cds", "FavFolders.cds", schemas::favFolders(), "FavFolders.CDS"},
        {"FavDetl.cds", "FavDetl.cds", schemas::favDetl(), "FavDetl.CDS"},
        {"Passwords.cds", "Passwords.CDS", schemas::passwords(), "Passwords.CDS"},
        {"Thumbs.cds", "Thumbs.CDS", schemas::thumbs(), "Thumbs.CDS"},
        {"Options.cds", "Options.CDS", schemas::options(), "Options.CDS"},
        {"EMailCfg.cds", "EMailCfg.CDS", schemas::emailCfg(), "EMailCfg.CDS"},
    };
    return files;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so a missing file compares equal only to
    // another missing or empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every field of every row as text, field 0 included: readRows leaves it out, and it is the ID
// of most tables but the account name of EMailCfg.cds.
QList<QStringList> allRows(const TableSchema& schema, const QString& path) {
    // Reads fields 0 through the last one, so ID columns are compared too. For the eight-field
    // schemas this is readFields(schema, path, 0, 7).
    return readFields(schema, path, 0, int(schema.fields.size()) - 1);
}

void writeAccount(const QString& path, const QString& name) {
    // Creates a fresh data set at the path, so any account already in the file is not kept.
    Table accounts(schemas::emailCfg());
    accounts.setFileName(path);
    accounts.createDataSet();
    accounts.append();
    accounts.setField(0, name);
    accounts.setField(1, "pop." + name);
    accounts.post();
    accounts.saveToFile();
    accounts.close();
}

// A thumbnail with a picture the list can show.
void writeThumb(const QString& path, const QString& tag) {
    // Encodes a small solid picture as PNG bytes into field 3, giving the thumbnails view a valid
    // image to decode.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    Table thumbs(schemas::thumbs());
    thumbs.setFileName(path);
    thumbs.createDataSet();
    thumbs.append();
    thumbs.setField(1, tag + " thumb");
    thumbs.setField(2, "http://" + tag + ".example/t");
    thumbs.setField(3, png);
    thumbs.post();
    thumbs.saveToFile();
    thumbs.close();
}

// One row in each of the eight tables, told apart by `tag`.
void writeAllTables(const QDir& folder, const QString& tag) {
    writeRows(schemas::listDefs(), folder.filePath("ListDefs.cds"), {{tag + "List", "About"}});
    writeRows(schemas::listDtl(), folder.filePath("ListDtl.cds"),
              {{tag + "List", "http://" + tag + ".example/1"},
               {tag + "List", "http://" + tag + ".example/2"}});
    writeRows(schemas::favFolders(), folder.filePath("FavFolders.cds"), {{"", tag + "Folder"}});
    writeRows(schemas::favDetl(), folder.filePath("FavDetl.cds"),
              {{"", "", tag + " site", "http://" + tag + ".example/"}});
    writeRows(schemas::passwords(), folder.filePath("Passwords.cds"),
              {{tag + " mail", "http://" + tag + ".example/mail", tag + "user", "x"}});
    writeThumb(folder.filePath("Thumbs.cds"), tag);
    writeRows(schemas::options(), folder.filePath("Options.cds"),
              {{"Dark.style", "/tmp/" + tag, "http://" + tag + ".example/start"}});
    writeAccount(folder.filePath("EMailCfg.cds"), tag);
}

class BackupTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Every test writes or reads copies in this folder, so it must exist before the app
        // starts.
        ASSERT_TRUE(backupFolder.isValid());
    }

    // The first radio button selects backup and the second restore. The folder is queued as the
    // chooser's answer, and an empty string acts as a cancelled chooser. The answers are consumed
    // one per replace question, in the order the questions are asked.
    void run(bool backingUp, const QString& folder, QList<DialogService::Answer> answers = {}) {
        (backingUp ? SetOptn1->RDBACKREST1 : SetOptn1->RDBACKREST2)->click();
        dialogs.fileChoices.enqueue(folder);
        for (const auto answer : answers) dialogs.answers.enqueue(answer);
        SetOptn1->BackRestBtn->click();
    }
    void backup(const QString& folder, QList<DialogService::Answer> answers = {}) {
        run(true, folder, answers);
    }
    void restore(const QString& folder, QList<DialogService::Answer> answers = {}) {
        run(false, folder, answers);
    }

    QString copyPath(const QString& name) const { return backupFolder.filePath(name); }

    // The bytes of every live table file, by name.
    QMap<QString, QByteArray> liveBytes() const {
        QMap<QString, QByteArray> bytes;
        // Keyed by live name, this snapshot lets a test compare every table file byte for byte
        // before and after a run.
        for (const TableFile& file : tableFiles()) bytes[file.live] = fileBytes(file.live);
        return bytes;
    }

    // Builds each expected question by joining the folder to the question spelling with a slash.
    // For the folder "/tmp/b" the first one reads "File: /tmp/b/ListDefs.CDS AlreadyExists. Do you
    // want to Replace the File ?".
    QStringList backupQuestions(const QString& folder) const {
        QStringList texts;
        for (const TableFile& file : tableFiles())
            texts << "File: " + folder + "/" + file.question +
                         " AlreadyExists. Do you want to Replace the File ?";
        return texts;
    }

    QTemporaryDir backupFolder;
};

// One answer per table, enough for every question a run of eight files can ask.
const QList<DialogService::Answer> eightYes(8, DialogService::Answer::Yes);
const QList<DialogService::Answer> eightNo(8, DialogService::Answer::No);

TEST_F(BackupTest, BackupIntoAnEmptyFolderWritesTheEightCopiesWithoutAsking) {
    writeAllTables(QDir(dataFolder.path()), "live");
    startApp();
    EXPECT_EQ(SetOptn1->BackRestBtn->text(), "Backup");
    // A trailing slash on the chosen folder must still give copies directly inside it.
    backup(backupFolder.path() + "/");

    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(SetOptn1->Label10->text(), " Files Copied.");
    EXPECT_FALSE(SetOptn1->Panel1->isHidden());
    QStringList expectedNames;
    for (const TableFile& file : tableFiles()) {
        SCOPED_TRACE(file.copy.toStdString());
        expectedNames << file.copy;
        EXPECT_EQ(allRows(file.schema, copyPath(file.copy)),
                  allRows(file.schema, dataPath(file.live)));
        EXPECT_FALSE(allRows(file.schema, copyPath(file.copy)).isEmpty());
    }
    expectedNames.sort();
    // Hidden files are listed too, so any side file left beside the copies would make this fail.
    EXPECT_EQ(QDir(backupFolder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              expectedNames);
    // The copies holding passwords and mail accounts must be readable and writable by the owner
    // only.
    for (const char* secret : {"Passwords.CDS", "EMailCfg.CDS"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(copyPath(secret)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << secret;
    }

    // The tables stay on their live files.
    Quillon1->SaveOptions();
    EXPECT_EQ(readRows(schemas::options(), copyPath("Options.CDS"), 2).value(0).value(1),
              "/tmp/live");
    app->passwordStore().table().edit();
    app->passwordStore().table().setField("UserID", "changed");
    app->passwordStore().table().post();
    app->passwordStore().table().saveToFile();
    EXPECT_EQ(readRows(schemas::passwords(), copyPath("Passwords.CDS"), 3).value(0).value(2),
              "liveuser");
    EXPECT_EQ(readRows(schemas::passwords(), dataPath("Passwords.cds"), 3).value(0).value(2),
              "changed");
}

TEST_F(BackupTest, BackupIntoAFullFolderAsksEveryTableInOrderAndNoKeepsTheCopies) {
    writeAllTables(QDir(backupFolder.path()), "old");
    // Renaming gives two copies spellings other than the ones a backup writes. This checks that
    // the existing copy is found whatever its letter case.
    QFile::rename(copyPath("Passwords.cds"), copyPath("Passwords.CDS"));
    QFile::rename(copyPath("ListDtl.cds"), copyPath("LISTDTL.CDS"));
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(backupFolder.path()).entryList(QDir::Files))
        before[name] = bytesOf(copyPath(name));
    writeAllTables(QDir(dataFolder.path()), "live");
    startApp();

    backup(backupFolder.path(), eightNo);
    // Answering No to every question must ask all eight tables in list order and leave every old
    // copy byte for byte.
    EXPECT_EQ(dialogs.warnings, backupQuestions(backupFolder.path()));
    for (const QString& name : before.keys()) EXPECT_EQ(bytesOf(copyPath(name)), before[name]);
    EXPECT_EQ(QDir(backupFolder.path()).entryList(QDir::Files).size(), before.size());
    EXPECT_EQ(SetOptn1->Label10->text(), " Files Copied.");

    // Yes replaces the copy that is there, whatever its spelling, without adding a twin.
    dialogs.warnings.clear();
    backup(backupFolder.path(), eightYes);
    EXPECT_EQ(dialogs.warnings.size(), 8);
    EXPECT_EQ(QDir(backupFolder.path()).entryList(QDir::Files).size(), before.size());
    // The renamed copy now holds the live rows, so Yes wrote into the existing file and did not
    // create a second spelling.
    EXPECT_EQ(readRows(schemas::listDtl(), copyPath("LISTDTL.CDS"), 2).value(0).value(0),
              "liveList");
}

TEST_F(BackupTest, PostedUnsavedRowsReachTheCopyAndStayInTheLiveFile) {
    writeAllTables(QDir(dataFolder.path()), "live");
    startApp();
    Table& entries = app->listStore().entriesTable();
    entries.append();
    entries.setField("ListName", "liveList");
    entries.setField("URL", "http://posted.example/");
    entries.post();
    Table& folders = app->bookmarkStore().foldersTable();
    folders.append();
    folders.setField("ParentFldr", "");
    // This insert is left unposted, yet the checks below expect its row in both the copy and the
    // live file.
    folders.setField("Folder", "Pending");  // started, not posted

    backup(backupFolder.path());
    for (const QString& path : {copyPath("ListDtl.cds"), dataPath("ListDtl.cds")}) {
        EXPECT_TRUE(readRows(schemas::listDtl(), path, 2)
                        .contains(QStringList{"liveList", "http://posted.example/"}))
            << path.toStdString();
    }
    for (const QString& path : {copyPath("FavFolders.cds"), dataPath("FavFolders.cds")})
        EXPECT_TRUE(readRows(schemas::favFolders(), path, 2).contains(QStringList{"", "Pending"}));
}

TEST_F(BackupTest, ABackupRewritesOnlyTheLiveFilesOfChangedTables) {
    writeAllTables(QDir(dataFolder.path()), "live");
    startApp();
    Table& passwords = app->passwordStore().table();
    passwords.edit();
    // Only this table has a pending change, so it is the only live file whose bytes may change;
    // its copy must hold the edit.
    passwords.setField("UserID", "changed");  // pending, not posted
    const QMap<QString, QByteArray> before = liveBytes();

    backup(backupFolder.path());
    const QMap<QString, QByteArray> after = liveBytes();
    for (const QString& name : before.keys()) {
        if (name == "Passwords.cds")
            EXPECT_NE(after[name], before[name]) << "the changed row is saved";
        else
            EXPECT_EQ(after[name], before[name]) << name.toStdString();
    }
    EXPECT_EQ(readRows(schemas::passwords(), copyPath("Passwords.CDS"), 3).value(0).value(2),
              "changed");
}

TEST_F(BackupTest, TheDataFolderItselfIsNeitherBackedUpIntoNorRestoredFrom) {
    writeAllTables(QDir(dataFolder.path()), "live");
    const QMap<QString, QByteArray> before = liveBytes();
    startApp();
    // Backing up into, and then restoring from, the data folder itself must leave every live table
    // intact. No question may be asked, no error raised, and no second spelling of any file
    // created.
    backup(dataFolder.path(), eightYes);
    restore(dataFolder.path() + "/", eightYes);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(SetOptn1->Label10->text(), " Files Restored.");
    EXPECT_EQ(QDir(dataFolder.path()).entryList({"*.cds"}, QDir::Files).size(), 8)
        << "no second spelling of a table";
    // The app is stopped so the files are read as they are on disk, and then restarted to check
    // that the tables still load their rows.
    stopApp();
    for (const TableFile& file : tableFiles()) {
        SCOPED_TRACE(file.live.toStdString());
        EXPECT_FALSE(allRows(file.schema, dataPath(file.live)).isEmpty());
    }
    startApp();
    EXPECT_EQ(app->passwordStore().table().recordCount(), 1);
    EXPECT_EQ(app->listStore().entriesTable().recordCount(), 2);
}

TEST_F(BackupTest, RestoreReplacesOnlyWhatYesAnswersAndEveryViewShowsIt) {
    writeAllTables(QDir(backupFolder.path()), "saved");
    for (const TableFile& file : tableFiles()) {
        // Gives each copy the spelling a backup would write, so restore meets the same names it
        // produces.
        if (file.copy != file.live) QFile::rename(copyPath(file.live), copyPath(file.copy));
    }
    writeAllTables(QDir(dataFolder.path()), "live");
    const QMap<QString, QByteArray> before = liveBytes();
    startApp();

    // The mail window is shown before the restore so the check below proves it refreshes its
    // account list.
    EMail1->show();
    ASSERT_EQ(EMail1->CMBACCOUNTS->itemText(0), "live");
    QList<DialogService::Answer> answers = eightYes;
    // The second question belongs to ListDtl, so only that table keeps its live file.
    answers[1] = DialogService::Answer::No;  // the list entries
    restore(backupFolder.path(), answers);

    QStringList expected;
    // These are the spellings restore uses in its questions about the data folder; some differ
    // from both the live and the copy names.
    for (const char* name : {"ListDefs.cds", "ListDtl.CDS", "FavFolders.cds", "FavDetl.CDS",
                             "Passwords.CDS", "Thumbs.CDS", "Options.CDS", "EMailCfg.CDS"})
        expected << "File: " + dataFolder.path() + "/" + QString(name) +
                        " AlreadyExists. Do you want to Replace the File ?";
    EXPECT_EQ(dialogs.warnings, expected);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(SetOptn1->Label10->text(), " Files Restored.");
    EXPECT_EQ(fileBytes("ListDtl.cds"), before["ListDtl.cds"]);
    for (const TableFile& file : tableFiles()) {
        if (file.live == "ListDtl.cds") continue;
        SCOPED_TRACE(file.live.toStdString());
        EXPECT_EQ(allRows(file.schema, dataPath(file.live)),
                  allRows(file.schema, copyPath(file.copy)));
    }
    EXPECT_EQ(QDir(dataFolder.path()).entryList({"*.cds"}, QDir::Files).size(), 8);

    // What the windows show.
    EXPECT_EQ(app->passwordStore().table().field("UserID").toString(), "saveduser");
    EXPECT_EQ(Passwords1->Grid1->model()->rowCount(), 1);
    EXPECT_EQ(AddFav1->CMBLIST->itemText(0), "savedList");
    EXPECT_EQ(AddFav1->CMBBOOKMARKS->itemText(0), "/savedFolder");
    EXPECT_TRUE(
        mainWindow().listsTree()->model()->index(0, 0).data().toString().contains("savedList"));
    EXPECT_EQ(mainWindow().tiles()->count(), 2) << "the restored folder and bookmark";
    const QAbstractItemModel* thumbs = mainWindow().thumbnails()->model();
    // Thumbnails fill in asynchronously, so this waits up to 5000 ms for the restored row to
    // appear.
    ASSERT_EVENTUALLY_EQ(thumbs->rowCount(), 1, 5000);
    EXPECT_EQ(thumbs->index(0, 0).data().toString(), "saved thumb - http://saved.example/t");
    EXPECT_EQ(Quillon1->STRTURL1, "http://saved.example/start");
    EXPECT_EQ(Quillon1->STYLE_NAME, "Dark.style");
    EXPECT_EQ(SetOptn1->Edit2->text(), "http://saved.example/start");
    EXPECT_EQ(SetOptn1->ListBox1->currentItem()->text(), "Dark.style");
    EXPECT_EQ(EMail1->CMBACCOUNTS->itemText(0), "saved");

    // The next save of the options keeps the restored record.
    mainWindow().button("OptnBtn")->click();
    SetOptn1->TabControl1->setCurrentWidget(SetOptn1->TabItem2);
    SetOptn1->SaveBtn->click();
    EXPECT_EQ(readRows(schemas::options(), dataPath("Options.cds"), 3).value(0),
              (QStringList{"Dark.style", "/tmp/saved", "http://saved.example/start"}));
}

TEST_F(BackupTest, RestoreFindsCopiesInAnyLetterCaseAndCreatesMissingTables) {
    // Copies spelled in lower or upper case must still be found by a restore.
    writeRows(schemas::listDtl(), copyPath("listdtl.cds"), {{"L", "http://lower.example/"}});
    writeRows(schemas::passwords(), copyPath("PASSWORDS.cds"),
              {{"P", "http://p.example/", "u", "x"}});
    writeRows(schemas::listDtl(), dataPath("ListDtl.cds"), {{"L", "http://old.example/"}});
    startApp();
    stopApp();
    // The app is restarted with no passwords file and the file is removed again after the restart.
    // No passwords file then exists when the restore runs, so the restore creates it without
    // asking.
    QFile::remove(dataPath("Passwords.cds"));  // never saved in this data folder
    startApp();
    QFile::remove(dataPath("Passwords.cds"));

    restore(backupFolder.path(), eightYes);
    // Only the table with an existing live file is asked about; the passwords file is created
    // silently.
    EXPECT_EQ(dialogs.warnings,
              QStringList{"File: " + dataFolder.path() +
                          "/ListDtl.CDS AlreadyExists. Do you want to Replace the File ?"});
    EXPECT_EQ(readRows(schemas::listDtl(), dataPath("ListDtl.cds"), 2),
              (QList<QStringList>{{"L", "http://lower.example/"}}));
    EXPECT_EQ(readRows(schemas::passwords(), dataPath("Passwords.cds"), 2),
              (QList<QStringList>{{"P", "http://p.example/"}}));
    EXPECT_EQ(app->passwordStore().table().field("URL").toString(), "http://p.example/");
    QStringList lowered;
    for (const QString& name : QDir(dataFolder.path()).entryList(QDir::Files))
        lowered << name.toLower();
    // removeDuplicates returns how many entries it dropped, so zero means no two file names differ
    // only in letter case.
    EXPECT_EQ(lowered.removeDuplicates(), 0) << lowered.join(' ').toStdString();
}

TEST_F(BackupTest, ADamagedCopyStopsTheRestoreBeforeAnythingIsAskedOrReplaced) {
    writeAllTables(QDir(backupFolder.path()), "saved");
    writeAllTables(QDir(dataFolder.path()), "live");
    const QMap<QString, QByteArray> before = liveBytes();
    startApp();
    // Setting the label to " Files Copied." makes it visible that a failed restore resets it to
    // "Copying Files" and never shows " Files Restored.".
    SetOptn1->Label10->setText(" Files Copied.");

    // A thumbs table with no picture column, used to stand in for a valid copy missing a required
    // column.
    const TableSchema thumbsWithoutPictures{
        "Thumbs",
        {{"ID", quillon::FieldType::AutoInc}, {"URLName", quillon::FieldType::String, 50}}};
    struct Case {
        const char* replaced;  // the copy a bad file stands in for
        const char* name;
        QByteArray content;
        const TableSchema* schema;  // the table the bad file holds instead, if any
        const char* sql = nullptr;  // run on the good copy instead, if any
    };
    // Bad copies covered: bytes that are no table file, an empty file, a file holding another
    // table, and a thumbs copy lacking its picture column. Two more are edited with the sqlite3
    // tool: one gets a trigger, and one has its table replaced by an empty view with the same
    // columns.
    const Case cases[] = {
        {"Thumbs.cds", "Thumbs.CDS", "garbage, not a table file", nullptr},
        {"Thumbs.cds", "Thumbs.CDS", "", nullptr},
        {"FavDetl.cds", "FavDetl.cds", "", &schemas::favFolders()},
        {"Thumbs.cds", "thumbs.cds", "", &thumbsWithoutPictures},
        // Would empty the live list entries at their next save.
        {"ListDtl.cds", "ListDtl.cds", "", nullptr,
         "CREATE TRIGGER Wipe AFTER INSERT ON ListDtl BEGIN DELETE FROM ListDtl; END"},
        // Has the table's columns and no rows: every bookmark would go.
        {"FavDetl.cds", "FavDetl.cds", "", nullptr,
         "DROP TABLE FavDetl; CREATE VIEW FavDetl AS SELECT 1 AS ID, '' AS ParentFldr, "
         "'' AS Folder, '' AS URLName, '' AS URL, '' AS DateCreated WHERE 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backup folder is rebuilt for each case so only one bad copy is present at a time.
        QDir(backupFolder.path()).removeRecursively();
        QDir().mkpath(backupFolder.path());
        writeAllTables(QDir(backupFolder.path()), "saved");
        if (c.sql) {
            const QString command =
                QStringLiteral("sqlite3 '%1' \"%2\"").arg(copyPath(c.name), c.sql);
            // The sqlite3 command line must succeed, or the case would test an unchanged copy.
            ASSERT_EQ(std::system(qPrintable(command)), 0);
        } else if (c.schema) {
            QFile::remove(copyPath(c.replaced));
            writeRows(*c.schema, copyPath(c.name), {{"a"}});
        } else {
            QFile::remove(copyPath(c.replaced));
            QFile file(copyPath(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        dialogs.errors.clear();
        restore(backupFolder.path(), eightYes);
        // Exactly one error must name the bad copy's path, and no question may come before it.
        // Every live file must keep its bytes, so the check runs before anything is replaced.
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(copyPath(c.name)))
            << dialogs.errors[0].toStdString();
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(liveBytes(), before);
        EXPECT_EQ(SetOptn1->Label10->text(), "Copying Files") << "only a completed run says so";
    }
}

TEST_F(BackupTest, ACopyInWalModeIsRestoredAndLeavesNoSideFile) {
    writeRows(schemas::listDtl(), copyPath("ListDtl.cds"), {{"L", "http://wal.example/"}});
    const QString toWal = QStringLiteral("sqlite3 '%1' 'PRAGMA journal_mode = WAL' >/dev/null")
                              .arg(copyPath("ListDtl.cds"));
    ASSERT_EQ(std::system(qPrintable(toWal)), 0);
    // Byte 18 of an SQLite header is the write version, and 2 marks a copy in write-ahead-log
    // mode.
    ASSERT_EQ(bytesOf(copyPath("ListDtl.cds")).at(18), 2) << "a WAL-mode copy";
    startApp();

    restore(backupFolder.path(), eightYes);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(readRows(schemas::listDtl(), dataPath("ListDtl.cds"), 2),
              (QList<QStringList>{{"L", "http://wal.example/"}}));
    EXPECT_EQ(app->listStore().entriesTable().recordCount(), 1);
    // Reading the write-ahead-log copy must leave no -wal or -shm file beside it or in the data
    // folder.
    EXPECT_EQ(QDir(backupFolder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"ListDtl.cds"});
    EXPECT_EQ(QDir(dataFolder.path()).entryList({"*-wal", "*-shm"}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(BackupTest, ACancelledChooserChangesNothing) {
    startApp();
    for (bool backingUp : {true, false}) {
        SCOPED_TRACE(backingUp);
        // An empty chooser result cancels the run. The button text, the hidden panel and the label
        // stay as they were, and no file is written.
        run(backingUp, QString());
        EXPECT_EQ(SetOptn1->BackRestBtn->text(), backingUp ? "Backup" : "Restore");
        EXPECT_TRUE(SetOptn1->Panel1->isHidden());
        EXPECT_EQ(SetOptn1->Label10->text(), "Copying Files");
    }
    EXPECT_TRUE(QDir(backupFolder.path()).isEmpty());
}

}  // namespace
