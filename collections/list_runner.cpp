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
#include "platform/dialogs/dialog_service.h"
#include "platform/web/address_rules.h"
#include "platform/web/web_view.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

ListRunner::ListRunner(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("RunList1");
    setWindowTitle("Run List");
    buildControls();

    pageTimer_ = new QTimer(this);
    pageTimer_->setObjectName("Timer1");
    pageTimer_->setInterval(1000);
    connect(pageTimer_, &QTimer::timeout, this,
            [this] { quillon::guarded([this] { turnPage(); }); });
    pageTimer_->start();
}

void ListRunner::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* listLabel = new QLabel("Select List to Run", this);
    listChoice_ = new QComboBox(this);
    listChoice_->setObjectName("CMBLIST");
    listChoice_->setEditable(true);
    listChoice_->setInsertPolicy(QComboBox::NoInsert);
    listLabel->setBuddy(listChoice_);
    auto* timeLabel = new QLabel("Select Time per Web Page", this);
    timeChoice_ = new QComboBox(this);
    timeChoice_->setObjectName("CMBTIME");
    timeChoice_->setEditable(true);
    timeChoice_->setInsertPolicy(QComboBox::NoInsert);
    timeLabel->setBuddy(timeChoice_);
    for (const quillon::RunTime& time : quillon::runTimes()) timeChoice_->addItem(time.text);
    timeChoice_->setCurrentIndex(0);
    repeatBox_ = new QCheckBox("Repeat when Finished", this);
    repeatBox_->setObjectName("CHKLOOP");
    for (QWidget* control : std::initializer_list<QWidget*>{listLabel, listChoice_, timeLabel,
                                                            timeChoice_, repeatBox_})
        layout->addWidget(control);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName("StatusLabel");
    statusLabel_->setAccessibleName("Status");
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setWordWrap(true);
    // A long list name is cut at the window's edge rather than widening the window.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    layout->addWidget(statusLabel_);

    auto* buttons = new QHBoxLayout;
    runButton_ = new QPushButton("Run", this);
    runButton_->setObjectName("OKBtn");
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("CancelBtn");
    auto* helpButton = new QPushButton("Help", this);
    helpButton->setObjectName("HelpBtn");
    buttons->addStretch();
    for (QPushButton* button : {runButton_, cancelButton, helpButton}) buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(runButton_, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { runOrStop(); }); });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(helpButton, &QPushButton::clicked, this,
            [this] { emit helpRequested("running_a_web_site_list.htm"); });
}

void ListRunner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { prepareToShow(); });
}

void ListRunner::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void ListRunner::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void ListRunner::setListStore(quillon::ListStore& store) {
    listStore_ = &store;
    connect(&store, &quillon::ListStore::listsChanged, this, [this] {
        // A hidden window fills its choice when it is shown.
        if (isVisible()) quillon::guarded([this] { refillListChoice(); });
    });
}

void ListRunner::prepareToShow() {
    wearMainStyle();
    if (!listStore_) return;
    listStore_->openOnce();
    refillListChoice();
    if (listChoice_->count() > 0) listChoice_->setCurrentIndex(0);
}

void ListRunner::refillListChoice() {
    if (!listStore_->isOpen()) return;
    const QString chosen = listChoice_->currentText();
    listChoice_->clear();
    listChoice_->addItems(listStore_->listNames());
    // The box is editable: a typed name that names no list stays typed.
    const int index = listChoice_->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        listChoice_->setCurrentIndex(index);
    else
        listChoice_->setEditText(chosen);
}

bool ListRunner::running() const { return mainWindow_.listRunning && mainWindow_.listRunning(); }

void ListRunner::setListRunning(bool on) {
    if (mainWindow_.setListRunning) mainWindow_.setListRunning(on);
}

void ListRunner::runOrStop() {
    const QString name = listChoice_->currentText().trimmed();
    if (name.isEmpty()) {
        quillon::DialogService::instance().showWarning(
            this, "You must Select a List to Run or Display Web Pages for the time interval .");
        return;
    }
    if (running()) {
        endRun();
        timeChoice_->setCurrentIndex(0);
        return;
    }
    startRun(name);
}

void ListRunner::startRun(const QString& name) {
    statusLabel_->clear();
    pagePosition_ = 0;
    pages_.clear();
    runView_ = nullptr;
    runningList_ = name;
    // A run with nothing to show does not start, so "Run" stays and the status says why.
    if (!listStore_ || !mainWindow_.openPage) return;
    listStore_->openOnce();
    const std::optional<QStringList> addresses = listStore_->addressesOf(name);
    if (!addresses) {
        statusLabel_->setText(QString("There is no list named \"%1\".").arg(name));
        return;
    }
    pages_ = *addresses;
    if (pages_.isEmpty()) {
        statusLabel_->setText(QString("The list \"%1\" has no addresses.").arg(name));
        return;
    }
    const int first = nextOpenablePage(0);
    if (first < 0) {
        statusLabel_->setText(
            QString("The list \"%1\" has no address that can be opened.").arg(name));
        return;
    }

    runButton_->setText("Stop");
    setListRunning(true);
    int seconds = 0;
    if (selectedTime(seconds)) setInterval(seconds);
    pagePosition_ = first;
    runView_ = mainWindow_.openPage(pages_[first], statusLabel_);
}

void ListRunner::turnPage() {
    if (!running()) return;
    // The run stops when it has no tab to show its pages in, or the user closed that tab.
    if (!runView_ || !runView_->isInTab()) {
        endRun();
        return;
    }
    int next = nextOpenablePage(pagePosition_ + 1);
    if (next < 0 && repeatBox_->isChecked()) {
        int seconds = 0;
        if (selectedTime(seconds)) setInterval(seconds);
        next = nextOpenablePage(0);
    }
    if (next < 0) {
        endRun();
        return;
    }
    pagePosition_ = next;
    // Later pages go straight to the run's own view, past the address box, so the rule the
    // main window applies to stored addresses was applied above.
    runView_->navigate(pages_[pagePosition_]);
}

int ListRunner::nextOpenablePage(int from) {
    for (int page = from; page < pages_.size(); ++page) {
        const QString scheme = quillon::address::scriptScheme(pages_[page]);
        if (scheme.isEmpty()) return page;
        // The run's pages show in the main window, usually in front of this one.
        const QString skipped =
            QString("Skipped a %1: address of the list \"%2\".").arg(scheme, runningList_);
        statusLabel_->setText(skipped);
        if (mainWindow_.showStatus) mainWindow_.showStatus(skipped);
    }
    return -1;
}

void ListRunner::endRun() {
    runButton_->setText("Run");
    setListRunning(false);
    pagePosition_ = 0;
    runView_ = nullptr;
    setInterval(quillon::runTimes()[0].seconds);
}

void ListRunner::setInterval(int seconds) {
    if (pageTimer_->interval() != seconds * 1000) pageTimer_->setInterval(seconds * 1000);
}

bool ListRunner::selectedTime(int& seconds) const {
    const int item = timeChoice_->currentIndex();
    if (item < 0 || item >= int(quillon::runTimes().size()) ||
        timeChoice_->itemText(item) != timeChoice_->currentText())
        return false;
    seconds = quillon::runTimes()[item].seconds;
    return true;
}
