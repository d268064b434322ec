// History: a record for every completed load, shown in TreeView2 grouped by day.
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QTreeView>

#include "mainwindow/event_hook.h"
#include "mainwindow/history_delegate.h"
#include "mainwindow/history_model.h"
#include "mainwindow/quillon1.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/opener.h"

using quillon::history::HistoryModel;

namespace {

constexpr int kDayLength = 8;

enum HistoryField { ID = 0, URLName = 1, URL = 2, DateCreated = 3 };

QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

QString TQuillon1::FlopDate(const QDateTime& pDate) {
    const QDate date = pDate.date();
    const QTime time = pDate.time();
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) +
           twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second());
}

QString TQuillon1::FormatDate(const QString& WrkDate) {
    return WrkDate.mid(4, 2) + u'/' + WrkDate.mid(6, 2) + u'/' + WrkDate.left(4);
}

void TQuillon1::wireHistory() {
    historyModel = new HistoryModel(TreeView2);
    TreeView2->setModel(historyModel);
    TreeView2->setItemDelegate(new quillon::HistoryDelegate(TreeView2));
    TreeView2->setUniformRowHeights(true);
    TreeView2->setIconSize(quillon::HistoryDelegate::kPicture.size());
    connect(TreeView2, &QTreeView::doubleClicked, this,
            [this] { quillon::guarded([this] { TreeView2DblClick(); }); });
    quillon::EventHook::install(TreeView2, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return opens the selected entry as a double-click does, for the keyboard's users.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quillon::guarded([this] { TreeView2DblClick(); });
            return true;
        }
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { TreeView2KeyDown(key); });
        return true;
    });
}

void TQuillon1::OpenDataFile5() {
    if (quillon::openOrCreate(ClientDataSet5, ROOTPATH + FILE_DELIM + "History.cds")) {
        LoadHistory();
    }
    ClientDataSet5.setIndexFieldNames("DateCreated");
}

void TQuillon1::AddToHistory(const QString& pageName, const QString& pageAddress) {
    OpenHistoryOnce();
    ClientDataSet5.append();
    ClientDataSet5.setField(URLName, pageName);
    ClientDataSet5.setField(URL, pageAddress);
    ClientDataSet5.setField(DateCreated, FlopDate(QDateTime::currentDateTime()));
    ClientDataSet5.post();
    ClientDataSet5.saveToFile();
}

void TQuillon1::LoadHistory() {
    QList<HistoryModel::Day> days;
    for (ClientDataSet5.first(); !ClientDataSet5.eof(); ClientDataSet5.next()) {
        const QString stamp = ClientDataSet5.field(DateCreated).toString();
        const QStringView day = QStringView(stamp).trimmed().left(kDayLength);
        // A record without a time stamp first in the file still gets a date node to go under.
        if (days.isEmpty() || day != days.last().day) days.append({day.toString(), {}});
        days.last().pages.append({ClientDataSet5.field(ID).toInt(),
                                  ClientDataSet5.field(URLName).toString(),
                                  ClientDataSet5.field(URL).toString()});
    }
    historyModel->reset(std::move(days));
}

void TQuillon1::TreeView2DblClick() {
    const QModelIndex item = TreeView2->currentIndex();
    if (!historyModel->isPage(item)) return;
    openStoredAddress(item.data(quillon::history::TagStringRole).toString(),
                      item.data(quillon::history::StyleNameRole).toString());
}

void TQuillon1::TreeView2KeyDown(int key) {
    const QModelIndex current = TreeView2->currentIndex();
    if (!historyModel->isPage(current)) return;
    if (key != Qt::Key_Delete) return;
    const QString question = QStringLiteral("Do you want to Delete - ") +
                             current.data(quillon::history::TagStringRole).toString() +
                             QStringLiteral(" from History and others Selected ?");
    if (quillon::DialogService::instance().askWarning(this, question) ==
        quillon::DialogService::Answer::No) {
        return;
    }
    for (const QModelIndex& selected : TreeView2->selectionModel()->selectedIndexes()) {
        if (historyModel->isPage(selected) &&
            ClientDataSet5.locate("ID", selected.data(quillon::history::TagRole))) {
            ClientDataSet5.remove();
        }
    }
    ClientDataSet5.saveToFile();
    LoadHistory();
}
