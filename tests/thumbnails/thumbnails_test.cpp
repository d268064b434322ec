/*
 * Drives the Thumb button and the thumbnail list end to end, with the camera fed from a picture
 * file named in QUILLON_CAMERA_IMAGE. Tests write Thumbs.cds rows themselves or read them back,
 * and open local pages through the address box. They check the list model's roles and what is
 * stored and when. They also cover a missing camera, a damaged file, deletions and double-clicks.
 * PatientDialogs holds the camera notice until frames arrive, so a press finds a frame ready.
 */
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

#include "mainwindow/browser_tab.h"
#include "mainwindow/main_window.h"
#include "mainwindow/thumbs_model.h"
#include "platform/camera/camera_source.h"
#include "tables/schemas.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

// The notice is read by a user while the camera starts: its first frames arrive meanwhile.
class PatientDialogs : public ScriptedDialogs {
public:
    // Records the warning, then, if a camera source exists, waits up to 2 s for its first frame; a
    // frame that has not arrived by then does not fail the test.
    void showWarning(QWidget* parent, const QString& text) override {
        ScriptedDialogs::showWarning(parent, text);
        if (!MainWindowDriver::running().window().findChild<CameraSource*>()) return;
        [[maybe_unused]] const bool arrived =
            QTest::qWaitFor([] { return MainWindowDriver::running().cameraDelivered(); }, 2000);
    }
};

struct StoredThumb {
    QString name;
    QString url;
    QByteArray image;
};

// Encodes the picture as PNG in memory, for writing stored rows directly.
QByteArray pngOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Wider than high, so that fitting it into the picture box shows whether proportions are kept.
QImage fixturePicture(QColor colour) {
    // 64 by 32 with a white 16 by 16 corner; fitted into a box 50 wide it becomes 50 by 25, which
    // the size checks below expect.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter(&picture).fillRect(0, 0, 16, 16, Qt::white);
    return picture;
}

class ThumbnailsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        cameraPicture = dataPath("camera.png");
        ASSERT_TRUE(fixturePicture(Qt::darkCyan).save(cameraPicture));
        // Points the camera at the saved picture before a test starts the app; TearDown sets it to
        // none, so a test has a camera only if SetUp gave it one.
        qputenv("QUILLON_CAMERA_IMAGE", cameraPicture.toUtf8());
    }
    void TearDown() override {
        AppFixture::TearDown();
        qputenv("QUILLON_CAMERA_IMAGE", "none");
    }

    QString openPage(const QString& name) {
        const QString address =
            "File:" +
            writeDataFile(name, "<html><head><title>Page</title></head><body>Page</body></html>");
        // The address box is filled and Go is clicked, so the page opens exactly as a typed File:
        // address would.
        mainWindow().addressBox()->setEditText(address);
        mainWindow().button("GoBtn")->click();
        return address;
    }
    // Presses Thumb and waits until the list holds `items` items.
    static void pressThumb(int items) {
        QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
        // Waits up to 5 s, since the frame is encoded and listed asynchronously.
        EXPECT_TRUE(QTest::qWaitFor([items] { return listed().size() == items; }, 5000));
    }
    static QAbstractItemModel* list() { return mainWindow().thumbnails()->model(); }
    // Each item as its text and address.
    static QList<QStringList> listed() {
        QList<QStringList> items;
        for (int row = 0; row < list()->rowCount(); ++row) {
            const QModelIndex item = list()->index(row, 0);
            // The display text and the tag string role, which holds the address in these tests.
            items << QStringList{item.data().toString(),
                                 item.data(thumbs::TagStringRole).toString()};
        }
        return items;
    }
    static bool allPicturesShown() {
        for (int row = 0; row < list()->rowCount(); ++row) {
            if (list()->index(row, 0).data(thumbs::PictureRole).value<QImage>().isNull())
                return false;
        }
        return true;
    }
    static void select(int row) {
        mainWindow().thumbnails()->setCurrentIndex(list()->index(row, 0));
    }
    static bool thumbsTabShown() {
        // The thumbnail list lives on the left panel page named TabItem3.
        return mainWindow().leftPanel()->currentWidget() == mainWindow().leftPage("TabItem3");
    }

    void writeThumbs(const QList<StoredThumb>& rows) {
        Table table(schemas::thumbs());
        table.setFileName(dataPath("Thumbs.cds"));
        table.createDataSet();
        for (const StoredThumb& row : rows) {
            table.append();
            table.setField(1, row.name);
            table.setField(2, row.url);
            table.setField(3, row.image);
            table.setField(4, QDateTime::currentDateTime());
            table.post();
        }
        table.close();
    }
    QList<StoredThumb> storedThumbs() const {
        QList<StoredThumb> rows;
        Table table(schemas::thumbs());
        table.setFileName(dataPath("Thumbs.cds"));
        table.open();
        for (table.first(); !table.eof(); table.next()) {
            rows.append({table.field(1).toString(), table.field(2).toString(),
                         table.field(3).toByteArray()});
        }
        return rows;
    }

    PatientDialogs patient;
    QString cameraPicture;
};

TEST_F(ThumbnailsTest, ThumbStoresTheFrameOncePerAddressAndListsIt) {
    startApp();
    const QString first = openPage("first.html");
    pressThumb(1);
    // The first press shows the camera notice once.
    EXPECT_EQ(patient.warningNotes, QStringList{" Click OK to Continue."});
    EXPECT_TRUE(thumbsTabShown());
    // An item's text is its name, a dash and its address; a page opened from the address box is
    // stored with its address as its name.
    EXPECT_EQ(listed(), (QList<QStringList>{{first + " - " + first, first}}));
    const QModelIndex item = list()->index(0, 0);
    EXPECT_EQ(item.data(thumbs::StyleNameRole).toString(), first);
    EXPECT_EQ(item.data(thumbs::LabelWidthRole).toInt(), mainWindow().window().width() - 85);
    const QImage shown = item.data(thumbs::PictureRole).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(50, 25)) << "the whole frame, fitted into the picture box";

    // Saved at once, at the camera's full size.
    QList<StoredThumb> stored = storedThumbs();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).url, first);
    EXPECT_EQ(stored.at(0).name, first);
    EXPECT_EQ(QImage::fromData(stored.at(0).image).size(), QImage(cameraPicture).size());
    EXPECT_EQ(
        item.data(thumbs::TagRole).toString(),
        quillon::testing::readFields(schemas::thumbs(), dataPath("Thumbs.cds"), 0, 0).at(0).at(0));

    // A second address needs no notice any more.
    mainWindow().leftPanel()->setCurrentWidget(mainWindow().leftPage("TabItem1"));
    const QString second = openPage("second.html");
    pressThumb(2);
    EXPECT_EQ(patient.warningNotes.size(), 1);
    EXPECT_EQ(listed().at(1).at(1), second);
    EXPECT_EQ(storedThumbs().size(), 2);

    // The same address again: nothing new, but the list is shown.
    mainWindow().leftPanel()->setCurrentWidget(mainWindow().leftPage("TabItem1"));
    // A snapshot of the file, to show that a repeated press writes nothing.
    const QByteArray before = fileBytes("Thumbs.cds");
    QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(thumbsTabShown());
    EXPECT_EQ(fileBytes("Thumbs.cds"), before);
    EXPECT_EQ(mainWindow().statusLine()->text(), "A thumbnail is stored already for " + second);

    stopApp();
    startApp();
    // After a restart both rows list again, in file order, once their pictures are shown.
    ASSERT_TRUE(QTest::qWaitFor([] { return listed().size() == 2 && allPicturesShown(); }));
    EXPECT_EQ(listed().at(0).at(1), first);
    EXPECT_EQ(listed().at(1).at(1), second);
}

TEST_F(ThumbnailsTest, ThumbPressedJustBeforeClosingIsStoredAllTheSame) {
    // A frame of grain takes long enough to encode that closing comes first.
    QImage grain(1280, 720, QImage::Format_RGB32);
    QRandomGenerator noise(5);
    for (int y = 0; y < grain.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(grain.scanLine(y));
        for (int x = 0; x < grain.width(); ++x) line[x] = noise.generate() | 0xff000000u;
    }
    ASSERT_TRUE(grain.save(cameraPicture));
    startApp();
    const QString address = openPage("page.html");
    QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
    stopApp();
    const QList<StoredThumb> stored = storedThumbs();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).url, address);
    EXPECT_EQ(QImage::fromData(stored.at(0).image), grain);
}

TEST_F(ThumbnailsTest, WithoutATabOnlyTheCameraStartsAndTheNoticeShows) {
    startApp();
    ASSERT_EQ(mainWindow().browserTabs()->count(), 0);
    // With no tab open, the press only starts the camera and shows the notice: no item is added
    // and the list page is not brought forward.
    QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(patient.warningNotes, QStringList{" Click OK to Continue."});
    EXPECT_TRUE(mainWindow().cameraDelivered());
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_FALSE(thumbsTabShown());
    stopApp();
    EXPECT_TRUE(storedThumbs().isEmpty());
}

TEST_F(ThumbnailsTest, WithoutACameraEveryPressSearchesAndTellsAndNothingIsStored) {
    // Overrides SetUp's picture so the camera source finds nothing.
    qputenv("QUILLON_CAMERA_IMAGE", "none");
    startApp();
    openPage("page.html");
    QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
    QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
    QTest::qWait(300);
    // The failure is reported in the window title, and each press shows the notice again.
    EXPECT_EQ(mainWindow().window().windowTitle(), "Video capture devices not available.");
    EXPECT_EQ(patient.warningNotes,
              QStringList({" Click OK to Continue.", " Click OK to Continue."}));
    EXPECT_EQ(list()->rowCount(), 0);
    stopApp();
    EXPECT_TRUE(storedThumbs().isEmpty());
}

TEST_F(ThumbnailsTest, StoredThumbnailsAreListedInFileOrderWithoutThoseThatCannotBeRead) {
    const QByteArray png = pngOf(fixturePicture(Qt::darkRed));
    // The row whose bytes are no image and the row holding half a PNG are dropped without an error
    // dialog; the other two keep file order, Zeta before Alpha.
    writeThumbs({{"Zeta", "http://127.0.0.1/z", png},
                 {"Broken", "http://127.0.0.1/broken", "not a picture"},
                 {"Alpha", "http://127.0.0.1/a", png},
                 {"Cut", "http://127.0.0.1/cut", png.left(png.size() / 2)}});
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([] { return listed().size() == 2 && allPicturesShown(); }));
    const QList<QStringList> expected = {{"Zeta - http://127.0.0.1/z", "http://127.0.0.1/z"},
                                         {"Alpha - http://127.0.0.1/a", "http://127.0.0.1/a"}};
    EXPECT_EQ(listed(), expected);
    EXPECT_TRUE(patient.errors.isEmpty());
    EXPECT_EQ(list()->index(0, 0).data(thumbs::PictureRole).value<QImage>().size(), QSize(50, 25));
}

TEST_F(ThumbnailsTest, ADamagedFileIsReportedOnceAndLeftUntouched) {
    // 4096 bytes of x make a file that is not a table.
    writeDataFile("Thumbs.cds", QByteArray(4096, 'x'));
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !patient.errors.isEmpty(); }));
    EXPECT_TRUE(patient.errors.first().contains("Thumbs.cds"));

    openPage("page.html");
    QTest::mouseClick(mainWindow().button("ThumbBtn"), Qt::LeftButton);
    QTest::qWait(300);
    // A press after the error adds no second report and no item, and after stopping the file's
    // bytes are unchanged.
    EXPECT_EQ(patient.errors.size(), 1);
    EXPECT_EQ(list()->rowCount(), 0);
    stopApp();
    EXPECT_EQ(fileBytes("Thumbs.cds"), QByteArray(4096, 'x'));
}

TEST_F(ThumbnailsTest, DeleteAsksThenRemovesTheRecordWhichIsGoneAfterARestart) {
    const QByteArray png = pngOf(fixturePicture(Qt::darkGreen));
    writeThumbs({{"One", "http://127.0.0.1/1", png}, {"Two", "http://127.0.0.1/2", png}});
    const QByteArray before = fileBytes("Thumbs.cds");
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([] { return listed().size() == 2; }));

    // An answer is queued before each Delete key; No keeps both rows.
    patient.answers.enqueue(DialogService::Answer::No);
    select(1);
    QTest::keyClick(mainWindow().thumbnails(), Qt::Key_Delete);
    EXPECT_EQ(patient.warnings,
              QStringList{"Do you want to Delete - http://127.0.0.1/2 from the List ?"});
    EXPECT_EQ(listed().size(), 2);

    patient.answers.enqueue(DialogService::Answer::Yes);
    QTest::keyClick(mainWindow().thumbnails(), Qt::Key_Delete);
    ASSERT_EQ(listed().size(), 1);
    EXPECT_EQ(listed().at(0).at(1), "http://127.0.0.1/1");
    EXPECT_EQ(fileBytes("Thumbs.cds"), before) << "a deletion is only posted";

    mainWindow().thumbnails()->clearSelection();
    QTest::keyClick(mainWindow().thumbnails(), Qt::Key_Delete);
    EXPECT_EQ(patient.warnings.size(), 2) << "nothing selected: no question";

    // The deletion is written only at stop, so the file then holds One alone and a restart lists
    // only it.
    stopApp();
    ASSERT_EQ(storedThumbs().size(), 1);
    EXPECT_EQ(storedThumbs().at(0).name, "One");
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([] { return listed().size() == 1; }));
    EXPECT_EQ(listed().at(0).at(1), "http://127.0.0.1/1");
}

TEST_F(ThumbnailsTest, DoubleClickOpensTheAddressUnderTheThumbnailsName) {
    const QString address =
        "File:" + writeDataFile("stored.html", "<html><body>Stored</body></html>");
    writeThumbs({{"Stored name", address, pngOf(fixturePicture(Qt::blue))}});
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([] { return listed().size() == 1; }));
    mainWindow().leftPanel()->setCurrentWidget(mainWindow().leftPage("TabItem3"));
    QListView* view = mainWindow().thumbnails();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const QPoint centre = view->visualRect(list()->index(0, 0)).center();
    // A first click selects the item before the double-click, which opens the stored address in a
    // new tab named after the row's name rather than its address.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);

    ASSERT_EQ(mainWindow().browserTabs()->count(), 1);
    const auto* tab = qobject_cast<BrowserTab*>(mainWindow().browserTabs()->currentWidget());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->openedAddress, address);
    EXPECT_EQ(tab->pageName(), "Stored name");
}

}  // namespace
}  // namespace quillon::testing
