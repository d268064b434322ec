// History: a record for every completed load, shown in historyTree_ grouped by day.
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

QString MainWindow::historyStamp(const QDateTime& when) { return quillon::history::stampOf(when); }

// Reads the stamp by position: characters 4 and 5, then 6 and 7, then the first four, joined with
// slashes. A stamp shorter than eight characters gives shorter pieces.
QString MainWindow::shownDate(const QString& stamp) {
    return stamp.mid(4, 2) + u'/' + stamp.mid(6, 2) + u'/' + stamp.left(4);
}

void MainWindow::wireHistory() {
    // The model is parented to the tree, so it is deleted together with it.
    historyModel_ = new HistoryModel(historyTree_);
    historyTree_->setModel(historyModel_);
    historyTree_->setItemDelegate(new quillon::HistoryDelegate(historyTree_));
    historyTree_->setUniformRowHeights(true);
    historyTree_->setIconSize(quillon::HistoryDelegate::kPicture.size());
    connect(historyTree_, &QTreeView::doubleClicked, this,
            [this] { quillon::guarded([this] { historyTreeActivated(); }); });
    // A reset of the store rebuilds the whole tree, while a single added visit is appended without
    // a rebuild.
    connect(&historyStore_, &quillon::history::HistoryStore::reset, this,
            [this] { loadHistory(); });
    connect(&historyStore_, &quillon::history::HistoryStore::visitAdded, this,
            [this](const quillon::history::Visit& visit) { showNewVisit(visit); });
    // The hook consumes Return, Enter and Delete, and passes every other key on to the tree by
    // returning false.
    quillon::EventHook::install(historyTree_, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return opens the selected entry as a double-click does, for the keyboard's users.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quillon::guarded([this] { historyTreeActivated(); });
            return true;
        }
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { historyTreeKeyDown(key); });
        return true;
    });
}

void MainWindow::addToHistory(const QString& pageName, const QString& pageAddress) {
    // openHistoryOnce() is called before every visit is recorded.
    openHistoryOnce();
    historyStore_.recordVisit(pageName, pageAddress);
}

void MainWindow::showNewVisit(const quillon::history::Visit& visit) {
    // The visit goes under the date node for its day, as a page of id, name and address.
    historyModel_->appendPage(HistoryModel::dayOf(visit.stamp).toString(),
                              {visit.id, visit.name, visit.address});
}

namespace {

// Adds a visit of the walk's order to the date nodes built so far, reading its name and address
// straight into the date node.
void addVisit(QList<HistoryModel::Day>& days, quillon::history::VisitReader& visit) {
    // Records come in walk order, so a new date node starts only when the day differs from the
    // last node's; a day that reappears after another day gets a second node.
    const QStringView day = HistoryModel::dayOf(visit.stamp());
    // A record without a time stamp first in the file still gets a date node to go under.
    if (days.isEmpty() || day != days.last().day()) days.append(HistoryModel::Day(day.toString()));
    days.last().addPage(
        visit.id(), [&visit](QString& to) { return visit.appendName(to); },
        [&visit](QString& to) { return visit.appendAddress(to); });
}

}  // namespace

void MainWindow::loadHistory() {
    QList<HistoryModel::Day> days;
    // Every node is rebuilt in one pass, and the model takes the whole list in a single reset.
    historyStore_.forEachVisitInPlace(
        [&days](quillon::history::VisitReader& visit) { addVisit(days, visit); });
    historyModel_->reset(std::move(days));
}

void MainWindow::openHistoryOnWorker(const std::function<void()>& whenShown) {
    // The flag is set before the worker starts, so it is already true while the walk is still
    // running.
    historyOpened_ = true;
    // The worker alone builds the nodes until it hands them over with the store.
    auto days = std::make_shared<QList<HistoryModel::Day>>();
    historyStore_.openOnWorker(
        settings_.folders().dataFile("History.cds"),
        [days](quillon::history::VisitReader& visit) { addVisit(*days, visit); },
        [this, days, whenShown](bool walked) {
            // A walk that did not finish leaves the tree as it was, but whenShown runs in both
            // cases.
            if (walked) historyModel_->reset(std::move(*days));
            whenShown();
        });
}

void MainWindow::historyTreeActivated() {
    const QModelIndex item = historyTree_->currentIndex();
    // Date nodes are ignored; only a page opens, at its stored address and with its style name.
    if (!historyModel_->isPage(item)) return;
    openStoredAddress(item.data(quillon::history::TagStringRole).toString(),
                      item.data(quillon::history::StyleNameRole).toString());
}

void MainWindow::historyTreeKeyDown(int key) {
    const QModelIndex current = historyTree_->currentIndex();
    if (!historyModel_->isPage(current)) return;
    if (key != Qt::Key_Delete) return;
    const QString question = QStringLiteral("Do you want to Delete - ") +
                             current.data(quillon::history::TagStringRole).toString() +
                             QStringLiteral(" from History and others Selected ?");
    // Only an explicit No stops the deletion; any other answer goes on.
    if (quillon::DialogService::instance().askWarning(this, question) ==
        quillon::DialogService::Answer::No) {
        return;
    }
    QList<int> chosen;
    // Every selected page is deleted, not only the current one. Selected date nodes are skipped,
    // and the ids come from TagRole.
    for (const QModelIndex& selected : historyTree_->selectionModel()->selectedIndexes()) {
        if (historyModel_->isPage(selected))
            chosen.append(selected.data(quillon::history::TagRole).toInt());
    }
    // Deletion goes through the store in one call with all the chosen ids.
    historyStore_.deleteVisits(chosen);
}
