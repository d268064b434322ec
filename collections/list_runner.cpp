/*
 * Runs a chosen URL list as a timed slide show. Run reads the list's addresses from the ListStore
 * into WEBPAGE_ARR and skips any that would run script. It then opens the first address in the
 * main window and keeps the view it returns. Each tick of Timer1 moves that view to the next
 * openable address, starting over or ending the run. The timer ticks from construction on, but its
 * ticks do nothing unless the main window says a list is running. The time box chooses the
 * interval by its index into RUNTIME_ARR. setListStore() must come before the window is shown, or
 * showing it fills no list choice.
 */
#include "collections/list_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "collections/list_store.h"
#include "collections/run_times.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/web/address_rules.h"
#include "platform/web/web_view.h"
#include "tables/opener.h"

ListRunner* RunList1 = nullptr;

ListRunner::ListRunner(QWidget* parent) : QWidget(parent, Qt::Window) {
    RunList1 = this;
    // Quillon1 may be null, and then the window does not follow the main style.
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    setObjectName("RunList1");
    setWindowTitle("Run List");

    auto* layout = new QVBoxLayout(this);
    auto* listLabel = new QLabel("Select List to Run", this);
    CMBLIST = new QComboBox(this);
    CMBLIST->setObjectName("CMBLIST");
    CMBLIST->setEditable(true);
    // NoInsert keeps typed text out of the items, so the items stay exactly the store's list
    // names.
    CMBLIST->setInsertPolicy(QComboBox::NoInsert);
    listLabel->setBuddy(CMBLIST);
    auto* timeLabel = new QLabel("Select Time per Web Page", this);
    CMBTIME = new QComboBox(this);
    CMBTIME->setObjectName("CMBTIME");
    CMBTIME->setEditable(true);
    CMBTIME->setInsertPolicy(QComboBox::NoInsert);
    timeLabel->setBuddy(CMBTIME);
    // The items follow the order of runTimes(), the same order RUNTIME_ARR is filled in below, so
    // item i maps to RUNTIME_ARR[i].
    for (const quillon::RunTime& time : quillon::runTimes()) CMBTIME->addItem(time.text);
    CMBTIME->setCurrentIndex(0);
    CHKLOOP = new QCheckBox("Repeat when Finished", this);
    CHKLOOP->setObjectName("CHKLOOP");
    for (QWidget* control :
         std::initializer_list<QWidget*>{listLabel, CMBLIST, timeLabel, CMBTIME, CHKLOOP})
        layout->addWidget(control);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName("StatusLabel");
    statusLabel->setAccessibleName("Status");
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setWordWrap(true);
    // A long list name is cut at the window's edge rather than widening the window.
    statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    layout->addWidget(statusLabel);

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton("Run", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = new QPushButton("Help", this);
    HelpBtn->setObjectName("HelpBtn");
    buttons->addStretch();
    for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &ListRunner::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &ListRunner::HelpBtnClick);

    for (std::size_t i = 0; i < quillon::runTimes().size(); ++i)
        RUNTIME_ARR[i] = quillon::runTimes()[i].seconds;

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The idle window ticks once a second; a run replaces this interval, and endRun() puts back
    // RUNTIME_ARR[0].
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { quillon::guarded([this] { Timer1Timer(); }); });
    Timer1->start();
}

void ListRunner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shows the system makes on its own, such as restoring a minimised window, skip FormShow(), so
    // only a show the program asks for refills the choice and selects the first list.
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

void ListRunner::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

void ListRunner::setListStore(quillon::ListStore& store) {
    listStore = &store;
    connect(&store, &quillon::ListStore::listsChanged, this, [this] {
        // A hidden window fills its choice when it is shown.
        if (isVisible()) quillon::guarded([this] { refillListChoice(); });
    });
}

void ListRunner::FormShow() {
    wearMainStyle();
    if (!listStore) return;
    listStore->openOnce();
    refillListChoice();
    if (CMBLIST->count() > 0) CMBLIST->setCurrentIndex(0);
}

void ListRunner::refillListChoice() {
    if (!listStore->isOpen()) return;
    // The text is taken before clear(), because clearing the box empties it.
    const QString chosen = CMBLIST->currentText();
    CMBLIST->clear();
    CMBLIST->addItems(listStore->listNames());
    // The box is editable: a typed name that names no list stays typed.
    const int index = CMBLIST->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        CMBLIST->setCurrentIndex(index);
    else
        CMBLIST->setEditText(chosen);
}

void ListRunner::OKBtnClick() {
    const QString name = CMBLIST->currentText().trimmed();
    if (name.isEmpty()) {
        quillon::DialogService::instance().showWarning(
            this, "You must Select a List to Run or Display Web Pages for the time interval .");
        return;
    }
    // The Run button doubles as Stop: a click during a run ends it and sets the time box back to
    // its first item.
    if (Quillon1->listRunning()) {
        endRun();
        CMBTIME->setCurrentIndex(0);
        return;
    }

    // The old run's state is cleared before the lookup, so a run that does not start leaves no
    // stale pages or view behind.
    statusLabel->clear();
    INDX_POS = 0;
    WEBPAGE_ARR.clear();
    drivenView = nullptr;
    runningList = name;
    // A run with nothing to show does not start, so "Run" stays and the status says why.
    listStore->openOnce();
    // No value means no list has that name, while an empty list means the list exists but has no
    // addresses; each case gets its own status message.
    const std::optional<QStringList> addresses = listStore->addressesOf(name);
    if (!addresses) {
        statusLabel->setText(QString("There is no list named \"%1\".").arg(name));
        return;
    }
    WEBPAGE_ARR = *addresses;
    if (WEBPAGE_ARR.isEmpty()) {
        statusLabel->setText(QString("The list \"%1\" has no addresses.").arg(name));
        return;
    }
    const int first = nextOpenablePage(0);
    if (first < 0) {
        statusLabel->setText(
            QString("The list \"%1\" has no address that can be opened.").arg(name));
        return;
    }

    OKBtn->setText("Stop");
    Quillon1->setListRunning(true);
    int seconds = 0;
    // The interval changes only when the box shows one of its items; typed text keeps the current
    // interval.
    if (selectedTime(seconds)) setInterval(seconds);
    INDX_POS = first;
    // drivenView is a QPointer, so it reads null once the view is destroyed, and the next tick
    // then ends the run.
    drivenView = Quillon1->openListPage(WEBPAGE_ARR[first], statusLabel);
}

void ListRunner::Timer1Timer() {
    if (!Quillon1 || !Quillon1->listRunning()) return;
    // The run stops when it has no tab to show its pages in, or the user closed that tab.
    if (!drivenView || !drivenView->isInTab()) {
        endRun();
        return;
    }
    // With three pages and INDX_POS at 2, the search starts at 3 and returns -1. With looping on,
    // the time box is read again, so a changed time applies to the new round, and the search
    // restarts at page 0.
    int next = nextOpenablePage(INDX_POS + 1);
    if (next < 0 && CHKLOOP->isChecked()) {
        int seconds = 0;
        if (selectedTime(seconds)) setInterval(seconds);
        next = nextOpenablePage(0);
    }
    if (next < 0) {
        endRun();
        return;
    }
    INDX_POS = next;
    // Later pages go straight to the run's own view, past the address box, so the rule the
    // main window applies to stored addresses was applied above.
    drivenView->navigate(WEBPAGE_ARR[INDX_POS]);
}

int ListRunner::nextOpenablePage(int from) {
    for (int page = from; page < WEBPAGE_ARR.size(); ++page) {
        const QString scheme = quillon::address::scriptScheme(WEBPAGE_ARR[page]);
        // An empty scheme means the address runs no script. For the pages [script, plain] searched
        // from 0, one skip is reported and 1 is returned.
        if (scheme.isEmpty()) return page;
        // The run's pages show in the main window, usually in front of this one.
        const QString skipped =
            QString("Skipped a %1: address of the list \"%2\".").arg(scheme, runningList);
        statusLabel->setText(skipped);
        Quillon1->showStatus(skipped);
    }
    return -1;
}

void ListRunner::endRun() {
    OKBtn->setText("Run");
    Quillon1->setListRunning(false);
    INDX_POS = 0;
    drivenView = nullptr;
    // RUNTIME_ARR[0] holds the seconds of the first time item, so the idle timer goes back to that
    // pace.
    setInterval(RUNTIME_ARR[0]);
}

void ListRunner::setInterval(int seconds) {
    // Setting an interval restarts an active QTimer, so the value is set only when it differs; for
    // example, 5 seconds becomes 5000 ms.
    if (Timer1->interval() != seconds * 1000) Timer1->setInterval(seconds * 1000);
}

bool ListRunner::selectedTime(int& seconds) const {
    const int item = CMBTIME->currentIndex();
    // An index can stay selected while the user has typed other text into the editable box;
    // comparing the texts catches that case.
    if (item < 0 || item >= int(quillon::runTimes().size()) ||
        CMBTIME->itemText(item) != CMBTIME->currentText())
        return false;
    seconds = RUNTIME_ARR[item];
    return true;
}

void ListRunner::CancelBtnClick() { close(); }

void ListRunner::HelpBtnClick() { HelpWindow::ShowHelp("running_a_web_site_list.htm"); }
