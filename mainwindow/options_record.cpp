// The options record: defaults, reading and applying Options.cds, storing it, and the grid
// text colour that goes with the selected style.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>

#include "mainwindow/grid_color.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "tables/opener.h"

namespace {

// Field positions in the Options.cds record. The implicit values run on without gaps: start pages
// at 3 to 7, recipients at 9 to 18, then 19 to 28 for DispWebPages through LastUpdated. For
// example, WinLeft is 23 and BackgroundPicture is 27.
enum OptionField {
    Style = 1,
    DownloadPath,
    StrtURL1,
    FromEMail = 8,
    ToEMail1,
    DispWebPages = 19,
    AutoFillEMail,
    DispToolBar,
    UserName,
    WinLeft,
    WinTop,
    WinWidth,
    WinHeight,
    BackgroundPicture,
    LastUpdated
};

// The default window bounds, used by InitOptions and whenever a stored record gives an unusable
// size or position.
constexpr int kDefaultLeft = 10;
constexpr int kDefaultTop = 10;
constexpr int kDefaultWidth = 1118;
constexpr int kDefaultHeight = 646;

}  // namespace

void MainWindow::InitOptions() {
    STYLE_NAME = "Air.Style";
    FROM_EMAIL.clear();
    for (QString* url : {&STRTURL1, &STRTURL2, &STRTURL3, &STRTURL4, &STRTURL5}) url->clear();
    for (QString* to : {&TOEMAIL1, &TOEMAIL2, &TOEMAIL3, &TOEMAIL4, &TOEMAIL5, &TOEMAIL6, &TOEMAIL7,
                        &TOEMAIL8, &TOEMAIL9, &TOEMAIL10}) {
        to->clear();
    }
    IPUSER_NAME.clear();
    BACKGRD_PICTURE.clear();
    DSPWEBPAGES_FLG = false;
    AUTOFILLTOEMAIL_FLG = false;
    DISPTOOLBAR2_FLG = false;
    WINLEFT = kDefaultLeft;
    WINTOP = kDefaultTop;
    WINWIDTH = kDefaultWidth;
    WINHEIGHT = kDefaultHeight;
}

void MainWindow::OpenDataFile6() {
    // If the file cannot be opened or made, the defaults from InitOptions stay in force. Options
    // are read only when a record exists.
    if (!quillon::openOrCreate(ClientDataSet6, ROOTPATH + FILE_DELIM + "Options.cds")) return;
    ClientDataSet6.setIndexFieldNames("ID");
    ClientDataSet6.first();
    if (!ClientDataSet6.isEmpty()) GetOptions();
}

void MainWindow::GetOptions() {
    const quillon::Table& record = ClientDataSet6;
    // A null field, or one that is blank after trimming, leaves the current value. A stored "   "
    // as style keeps "Air.Style".
    auto readText = [&record](int pos, QString& setting) {
        const QVariant value = record.field(pos);
        if (!value.isNull() && !value.toString().trimmed().isEmpty()) {
            setting = value.toString().trimmed();
        }
    };
    auto readFlag = [&record](int pos, bool& setting) {
        const QVariant value = record.field(pos);
        if (!value.isNull()) setting = value.toBool();
    };
    // A null number keeps the current value. A text that is not a number reads as 0, and the
    // checks below catch that for width and height.
    auto readNumber = [&record](int pos, int& setting) {
        const QVariant value = record.field(pos);
        if (!value.isNull()) setting = value.toInt();
    };

    readText(Style, STYLE_NAME);
    readText(DownloadPath, DOWNLOAD_FOLDER);
    QString* startPages[] = {&STRTURL1, &STRTURL2, &STRTURL3, &STRTURL4, &STRTURL5};
    for (int i = 0; i < 5; ++i) readText(StrtURL1 + i, *startPages[i]);
    readText(FromEMail, FROM_EMAIL);
    QString* recipients[] = {&TOEMAIL1, &TOEMAIL2, &TOEMAIL3, &TOEMAIL4, &TOEMAIL5,
                             &TOEMAIL6, &TOEMAIL7, &TOEMAIL8, &TOEMAIL9, &TOEMAIL10};
    for (int i = 0; i < 10; ++i) readText(ToEMail1 + i, *recipients[i]);
    readFlag(DispWebPages, DSPWEBPAGES_FLG);
    readFlag(AutoFillEMail, AUTOFILLTOEMAIL_FLG);
    readFlag(DispToolBar, DISPTOOLBAR2_FLG);
    readText(UserName, IPUSER_NAME);
    readNumber(WinLeft, WINLEFT);
    readNumber(WinTop, WINTOP);
    readNumber(WinWidth, WINWIDTH);
    readNumber(WinHeight, WINHEIGHT);
    readText(BackgroundPicture, BACKGRD_PICTURE);

    // A damaged record must not put the window out of reach.
    if (WINWIDTH <= 0 || WINHEIGHT <= 0) {
        WINWIDTH = kDefaultWidth;
        WINHEIGHT = kDefaultHeight;
    }
    if (WINLEFT < 0 || WINTOP < 0) {
        WINLEFT = kDefaultLeft;
        WINTOP = kDefaultTop;
    }

    // The picture is set only when the file exists and decodes; otherwise any picture already
    // shown stays.
    if (!BACKGRD_PICTURE.isEmpty() && QFileInfo::exists(BACKGRD_PICTURE)) {
        QImageReader reader(BACKGRD_PICTURE);
        const QImage picture = reader.read();
        if (!picture.isNull()) backgroundPicture_->setPixmap(QPixmap::fromImage(picture));
    }
    const QString styleFile = STYLE_PATH + FILE_DELIM + STYLE_NAME;
    if (QFileInfo::exists(styleFile)) ApplyStyle(styleFile);
    // Hidden first, then shown only when the flag is set, so a cleared flag also hides a bar that
    // was showing.
    siteToolBar_->hide();
    if (DISPTOOLBAR2_FLG) siteToolBar_->show();
}

// An unreadable file returns false and changes nothing. On success the sheet applies to the main
// window and its children, WornStyle keeps only the file name, and styleChanged tells the
// following windows to re-dress.
bool MainWindow::ApplyStyle(const QString& styleFile) {
    QFile file(styleFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    setStyleSheet(QString::fromUtf8(file.readAll()));
    WornStyle = QFileInfo(styleFile).fileName();
    emit styleChanged();
    return true;
}

void MainWindow::FollowStyle(QWidget* window, const std::function<void()>& dress) {
    // The window is the connection's context, so the connection ends when the window is destroyed.
    // A hidden window is skipped when the style changes.
    connect(this, &MainWindow::styleChanged, window, [window, dress] {
        if (window->isVisible()) dress();
    });
}

// Appends the single record when the table is empty and edits it otherwise, then posts and writes
// the file. The window bounds are not written here.
void MainWindow::SaveOptions() {
    quillon::Table& record = ClientDataSet6;
    if (record.isEmpty()) {
        record.append();
    } else {
        record.edit();
    }
    record.setField(Style, STYLE_NAME);
    record.setField(DownloadPath, DOWNLOAD_FOLDER);
    const QString startPages[] = {STRTURL1, STRTURL2, STRTURL3, STRTURL4, STRTURL5};
    for (int i = 0; i < 5; ++i) record.setField(StrtURL1 + i, startPages[i]);
    record.setField(FromEMail, FROM_EMAIL);
    const QString recipients[] = {TOEMAIL1, TOEMAIL2, TOEMAIL3, TOEMAIL4, TOEMAIL5,
                                  TOEMAIL6, TOEMAIL7, TOEMAIL8, TOEMAIL9, TOEMAIL10};
    for (int i = 0; i < 10; ++i) record.setField(ToEMail1 + i, recipients[i]);
    record.setField(DispWebPages, DSPWEBPAGES_FLG);
    record.setField(AutoFillEMail, AUTOFILLTOEMAIL_FLG);
    record.setField(DispToolBar, DISPTOOLBAR2_FLG);
    record.setField(UserName, IPUSER_NAME);
    record.setField(BackgroundPicture, BACKGRD_PICTURE);
    record.setField(LastUpdated, QDateTime::currentDateTime());
    record.post();
    record.saveToFile();
}

// Posts the bounds and the toolbar flag without writing the file; they reach the disk only when
// saveToFile runs, as SaveOptions does.
void MainWindow::SaveOptionWin() {
    quillon::Table& record = ClientDataSet6;
    if (record.isEmpty()) {
        record.append();
    } else {
        record.edit();
    }
    record.setField(DispToolBar, DISPTOOLBAR2_FLG);
    record.setField(WinLeft, WINLEFT);
    record.setField(WinTop, WINTOP);
    record.setField(WinWidth, WINWIDTH);
    record.setField(WinHeight, WINHEIGHT);
    record.post();
}

// The position is the style's row in the options dialog's list. Rows below 5 (negatives included)
// share one colour, 5 to 7 another, and 9 to 11 and 12 to 14 each share one. Row 6 gives the
// second colour; row 17 or more returns current unchanged.
quint32 quillon::gridColorForStyle(int position, quint32 current) {
    if (position < 5) return 0xFFFFFFFF;
    if (position <= 7) return 0xFF0000FF;
    if (position == 8) return 0xFFFFA500;
    if (position <= 11) return 0xFF000000;
    if (position <= 14) return 0xFF000080;
    if (position == 15) return 0xFFF0FBFF;
    if (position == 16) return 0xFF8A2BE2;
    return current;
}

void MainWindow::SetGridColor() {
    // Plain grids keep the platform's colours, which their plain background shows.
    if (WornStyle.isEmpty()) {
        GRIDFONT_CLR = 0;
        return;
    }
    // The style worn, not the one a preview in the options dialog shows.
    if (!SetOptn1 || !SetOptn1->ListBox1) return;
    // Exact match on the worn style's file name; a name not in the list leaves the colour as it
    // was.
    const QList<QListWidgetItem*> worn = SetOptn1->ListBox1->findItems(WornStyle, Qt::MatchExactly);
    if (worn.isEmpty()) return;
    GRIDFONT_CLR = quillon::gridColorForStyle(SetOptn1->ListBox1->row(worn.first()), GRIDFONT_CLR);
}
