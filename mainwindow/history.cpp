// History: a record for every completed load, shown in TreeView2 grouped by day.
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QTreeView>

#include "mainwindow/history_delegate.h"
#include "mainwindow/history_model.h"
#include "mainwindow/history_store.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/forms/event_hook.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

using quillon::history::HistoryModel;

QString MainWindow::FlopDate(const QDateTime& pDate) { return quillon::history::stampOf(pDate); }

QString MainWindow::FormatDate(const QString& WrkDate) {
    return WrkDate.mid(4, 2) + u'/' + WrkDate.mid(6, 2) + u'/' + WrkDate.left(4);
}

void MainWindow::wireHistory() {
    historyModel = new HistoryModel(TreeView2);
    TreeView2->setModel(historyModel);
    TreeView2->setItemDelegate(new quillon::HistoryDelegate(TreeView2));
    TreeView2->setUniformRowHeights(true);
    TreeView2->setIconSize(quillon::HistoryDelegate::kPicture.size());
    connect(TreeView2, &QTreeView::doubleClicked, this,
            [this] { quillon::guarded([this] { TreeView2DblClick(); }); });
    connect(&historyStore, &quillon::history::HistoryStore::reset, this, [this] { LoadHistory(); });
    connect(&historyStore, &quillon::history::HistoryStore::visitAdded, this,
            [this](const quillon::history::Visit& visit) { showNewVisit(visit); });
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

void MainWindow::AddToHistory(const QString& pageName, const QString& pageAddress) {
    OpenHistoryOnce();
    historyStore.recordVisit(pageName, pageAddress);
}

void MainWindow::showNewVisit(const quillon::history::Visit& visit) {
    historyModel->appendPage(HistoryModel::dayOf(visit.stamp).toString(),
                             {visit.id, visit.name, visit.address});
}

namespace {

// Adds a visit of the file's order to the date nodes built so far.
void addVisit(QList<HistoryModel::Day>& days, const quillon::history::Visit& visit) {
    const QStringView day = HistoryModel::dayOf(visit.stamp);
    // A record without a time stamp first in the file still gets a date node to go under.
    if (days.isEmpty() || day != days.last().day) days.append({day.toString(), {}});
    days.last().pages.append({visit.id, visit.name, visit.address});
}

}  // namespace

void MainWindow::LoadHistory() {
    QList<HistoryModel::Day> days;
    historyStore.forEachVisit(
        [&days](const quillon::history::Visit& visit) { addVisit(days, visit); });
    historyModel->reset(std::move(days));
}

void MainWindow::OpenHistoryOnWorker(const std::function<void()>& whenShown) {
    historyOpened = true;
    // The worker alone builds the nodes until it hands them over with the store.
    auto days = std::make_shared<QList<HistoryModel::Day>>();
    historyStore.openOnWorker(
        settings_.folders().dataFile("History.cds"),
        [days](const quillon::history::Visit& visit) { addVisit(*days, visit); },
        [this, days, whenShown](bool walked) {
            if (walked) historyModel->reset(std::move(*days));
            whenShown();
        });
}

void MainWindow::TreeView2DblClick() {
    const QModelIndex item = TreeView2->currentIndex();
    if (!historyModel->isPage(item)) return;
    openStoredAddress(item.data(quillon::history::TagStringRole).toString(),
                      item.data(quillon::history::StyleNameRole).toString());
}

void MainWindow::TreeView2KeyDown(int key) {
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
    QList<int> chosen;
    for (const QModelIndex& selected : TreeView2->selectionModel()->selectedIndexes()) {
        if (historyModel->isPage(selected))
            chosen.append(selected.data(quillon::history::TagRole).toInt());
    }
    historyStore.deleteVisits(chosen);
}
