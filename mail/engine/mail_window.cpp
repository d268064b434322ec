/*
 * Builds the mail window's layout and runs its account list, its attachment list and the busy
 * state shared by sends and receives. Every command but Cancel first checks busy_. jobStarting
 * sets busy_ and jobEnded clears it around each job, and every job runs on the single mailWorker_
 * thread. cancelToken_ is renewed for each job, so Cancel reaches only the job under way. Each
 * attachment item keeps either a local path or received bytes under one of two item data roles,
 * and attachmentSources() reads these back for a send.
 */
#include "mail/engine/mail_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "mail/account_current.h"
#include "mail/account_store.h"
#include "mail/address_handover.h"
#include "mail/grid_text_colour.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace {

// An item with a path in this role is a file of the user's. An item without one is a received part
// whose bytes sit in the next role. dropReceivedAttachments and AttachmentSource::received both
// decide by the path being empty.
constexpr int kLocalPathRole = Qt::UserRole;
constexpr int kReceivedContentRole = Qt::UserRole + 1;

QPushButton* commandButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

// Returns the box. Once addRow runs, the form's widget owns both the box and its label.
QLineEdit* labelledBox(QFormLayout* form, const QString& name, const QString& label) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    auto* caption = new QLabel(label);
    caption->setBuddy(box);
    form->addRow(caption, box);
    return box;
}

}  // namespace

MailWindow::MailWindow(quillon::mail::MailAccounts& accounts, QWidget* parent)
    : MailWindowInterface(parent, Qt::Window), mailAccounts_(accounts) {
    setObjectName("EMail1");
    setWindowTitle("EMail");
    buildControls();
    // Held to one thread, so every job, and the POP3 socket opened by one, runs on the same
    // thread.
    quillon::jobs::keepOneThread(mailWorker_);
    // The account list is refilled on a store change only while the window is shown.
    // prepareShowing opens the store when it is shown.
    connect(&mailAccounts_, &quillon::mail::MailAccounts::accountsChanged, this, [this] {
        if (isVisible()) fillAccountList();
    });
}

MailWindow::~MailWindow() {
    // A job still running is given up and its result dropped; the session's socket is closed
    // on the thread it belongs to.
    cancelToken_.cancel();
    // The close is queued on the same worker behind any job still running, and the wait lets it
    // finish before the members it uses are destroyed.
    mailWorker_.start([this] { receiver_->closeConnection(); });
    mailWorker_.waitForDone();
}

void MailWindow::addRecipient(const QString& address) {
    // Refused while busy, because the To box is then disabled with the compose panel. jobEnded
    // clears the refusal if it is still on the status bar.
    if (busy_) {
        statusLabel_->setText(busyRefusal());
        return;
    }
    toBox_->setText(quillon::mail::appendAddress(toBox_->text(), address));
}

// Empty when no job runs. jobEnded compares the status text with this before it resets running_,
// so the order of steps there matters.
QString MailWindow::busyRefusal() const {
    switch (running_) {
        case Job::Sending:
            return QStringLiteral("The mail window is busy sending: try again when it is done.");
        case Job::Receiving:
            return QStringLiteral("The mail window is busy receiving: try again when it is done.");
        case Job::None:
            break;
    }
    return {};
}

void MailWindow::jobStarting(Job job) {
    // A cancellation note is cleared only if nothing has replaced it on the status bar since.
    if (!cancelledShown_.isEmpty() && statusLabel_->text() == cancelledShown_)
        statusLabel_->clear();
    // A fresh token keeps a Cancel of an earlier job out of this one. runMailJob copies the token
    // only after this call.
    cancelToken_ = quillon::jobs::CancelToken();
    running_ = job;
    setBusy(true);
}

void MailWindow::showCancelled(const QString& text) {
    statusLabel_->setText(text);
    cancelledShown_ = text;
}

void MailWindow::jobEnded() {
    // A refusal said while the job ran no longer holds.
    if (statusLabel_->text() == busyRefusal()) statusLabel_->clear();
    running_ = Job::None;
    setBusy(false);
}

void MailWindow::cancelJob() {
    // Ignored when idle. The next job would get a new token anyway.
    if (busy_) cancelToken_.cancel();
}

void MailWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    // Built once from the constructor. wireReceiving runs only after the grid and its model exist.
    layout->addWidget(buildCommandBar());

    messagesGrid_ = new QTableView;
    messagesGrid_->setObjectName("StringGrid1");
    messagesGrid_->setAccessibleName("Received messages");
    messagesModel_ = new quillon::ReceivedListModel(messagesGrid_);
    messagesGrid_->setModel(messagesModel_);
    messagesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    messagesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    messagesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    messagesGrid_->horizontalHeader()->setStretchLastSection(true);
    messagesGrid_->setColumnWidth(0, 150);
    messagesGrid_->setColumnWidth(1, 250);
    messagesGrid_->verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels: a 16-pixel font gives 22-pixel rows.
    messagesGrid_->verticalHeader()->setDefaultSectionSize(messagesGrid_->fontMetrics().height() +
                                                           6);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(messagesGrid_);
    splitter->addWidget(buildComposePanel());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    layout->addWidget(buildStatusBar());
    wireReceiving();
    resize(980, 720);
}

QWidget* MailWindow::buildCommandBar() {
    auto* bar = new QWidget;
    auto* outer = new QHBoxLayout(bar);
    outer->setContentsMargins(0, 0, 0, 0);
    // Everything but Cancel waits while a send or a receive runs.
    commandBar_ = new QWidget;
    auto* row = new QHBoxLayout(commandBar_);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(commandBar_);
    accountsBox_ = new QComboBox;
    accountsBox_->setObjectName("CMBACCOUNTS");
    accountsBox_->setAccessibleName("Mail account");
    accountsBox_->setMinimumWidth(160);
    row->addWidget(accountsBox_);
    receiveButton_ = commandButton("ReceiveBtn", "Receive");
    sendButton_ = commandButton("SendBtn", "New");
    replyButton_ = commandButton("ReplyBtn", "Reply");
    forwardButton_ = commandButton("ForwardBtn", "Forward");
    setUpButton_ = commandButton("SetUpBtn", "SetUp");
    contactsButton_ = commandButton("ContactBtn", "Contacts");
    helpButton_ = commandButton("HelpBtn", "Help");
    for (QPushButton* button : {receiveButton_, sendButton_, replyButton_, forwardButton_,
                                setUpButton_, contactsButton_, helpButton_})
        row->addWidget(button);
    cancelButton_ = commandButton("CancelBtn", "Cancel");
    cancelButton_->setEnabled(false);
    outer->addWidget(cancelButton_);
    outer->addStretch(1);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelJob(); });

    // accountChosen ignores the index changes made while fillAccountList or useAccount runs,
    // through fillingAccounts_.
    connect(accountsBox_, &QComboBox::currentIndexChanged, this, [this] { accountChosen(); });
    const std::pair<QPushButton*, void (MailWindow::*)()> commands[] = {
        {sendButton_, &MailWindow::sendButtonClicked},
        {replyButton_, &MailWindow::reply},
        {forwardButton_, &MailWindow::forward}};
    // Each handler checks busy_ when clicked, not when connected, and then runs under
    // quillon::guarded.
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, [this, command = handler] {
            if (!busy_) quillon::guarded([this, command] { (this->*command)(); });
        });
    // Without a parent, the setup dialog is modal to the whole program while it is open;
    // closing it closes the accounts, which fills the list again.
    connect(setUpButton_, &QPushButton::clicked, this, [this] {
        if (!busy_) emit accountsSetupRequested();
    });
    connect(contactsButton_, &QPushButton::clicked, this, [this] {
        if (!busy_) emit addressBookRequested();
    });
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (!busy_) emit helpRequested(QStringLiteral("receiving_pictures_by_email.htm"));
    });
    return bar;
}

QWidget* MailWindow::buildComposePanel() {
    composePanel_ = new QWidget;
    composePanel_->setObjectName("ComposePanel");
    auto* columns = new QHBoxLayout(composePanel_);
    columns->setContentsMargins(0, 0, 0, 0);

    auto* message = new QFormLayout;
    fromBox_ = labelledBox(message, "Edit1", "From EMail:");
    toBox_ = labelledBox(message, "Edit2", "To EMail:");
    ccBox_ = labelledBox(message, "Edit3", "CC:");
    subjectBox_ = labelledBox(message, "Edit4", "Subject:");
    messageBox_ = new QPlainTextEdit;
    messageBox_->setObjectName("Memo1");
    // Tab moves on to the attachments: the keyboard must be able to leave the message.
    messageBox_->setTabChangesFocus(true);
    auto* memoLabel = new QLabel("Message:");
    memoLabel->setBuddy(messageBox_);
    message->addRow(memoLabel, messageBox_);
    columns->addLayout(message, 3);

    auto* attachments = new QVBoxLayout;
    attachmentList_ = new QListWidget;
    attachmentList_->setObjectName("ListBox1");
    // Screen readers name a list by its own name only, never by the label beside it.
    attachmentList_->setAccessibleName("Attachments");
    auto* listLabel = new QLabel("Attachments:");
    listLabel->setBuddy(attachmentList_);
    attachments->addWidget(listLabel);
    attachments->addWidget(attachmentList_, 1);
    auto* listButtons = new QHBoxLayout;
    addAttachmentButton_ = commandButton("AttachBtn", "Add");
    deleteAttachmentButton_ = commandButton("DellAttBtn", "Delete");
    saveAttachmentButton_ = commandButton("SaveAttBtn", "Save");
    viewButton_ = commandButton("ViewBtn", "View");
    // Add, Delete and Save start disabled. View starts enabled.
    addAttachmentButton_->setEnabled(false);
    deleteAttachmentButton_->setEnabled(false);
    saveAttachmentButton_->setEnabled(false);
    for (QPushButton* button :
         {addAttachmentButton_, deleteAttachmentButton_, saveAttachmentButton_, viewButton_})
        listButtons->addWidget(button);
    attachments->addLayout(listButtons);
    zipCheck_ = new QCheckBox("Zip Files on List in Zip File Below:");
    zipCheck_->setObjectName("CHKZIP");
    attachments->addWidget(zipCheck_);
    zipPathBox_ = new QLineEdit;
    zipPathBox_->setObjectName("Edit5");
    zipPathBox_->setToolTip("Double click to choose where the zip file goes");
    // The filter turns a double click in the zip path box into chooseZipPath.
    zipPathBox_->installEventFilter(this);
    auto* zipLabel = new QLabel("Zip File Attachment:");
    zipLabel->setBuddy(zipPathBox_);
    attachments->addWidget(zipLabel);
    attachments->addWidget(zipPathBox_);
    columns->addLayout(attachments, 2);

    const std::pair<QPushButton*, void (MailWindow::*)()> commands[] = {
        {addAttachmentButton_, &MailWindow::addAttachment},
        {deleteAttachmentButton_, &MailWindow::deleteAttachment}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, [this, command = handler] {
            if (!busy_) quillon::guarded([this, command] { (this->*command)(); });
        });
    return composePanel_;
}

QWidget* MailWindow::buildStatusBar() {
    auto* bar = new QWidget;
    bar->setObjectName("StatusBar1");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    // The state text, the status of a send and a date: none of them may widen the window, so
    // they share the status bar, which stays narrower than the command bar above it.
    modeLabel_ = new QLabel(".");
    modeLabel_->setObjectName("Label9");
    row->addWidget(modeLabel_);
    row->addSpacing(12);
    busyIndicator_ = new QProgressBar;
    busyIndicator_->setObjectName("AniIndicator1");
    busyIndicator_->setAccessibleName("Busy");
    // A range of 0 to 1 shows a still bar. setBusy switches it to 0 to 0, which makes it run
    // without end.
    busyIndicator_->setRange(0, 1);
    busyIndicator_->setTextVisible(false);
    busyIndicator_->setFixedWidth(120);
    busyIndicator_->setVisible(false);
    // Its room stays kept while it is hidden, so showing it moves nothing.
    QSizePolicy keepRoom = busyIndicator_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    busyIndicator_->setSizePolicy(keepRoom);
    row->addWidget(busyIndicator_);
    row->addSpacing(12);
    statusLabel_ = new QLabel;
    statusLabel_->setObjectName("Label1");
    // With an ignored width, long status text is cut short instead of widening the window.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(statusLabel_, 1);
    dateLabel_ = new QLabel(".");
    dateLabel_->setObjectName("Label10");
    row->addWidget(dateLabel_);
    return bar;
}

void MailWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show the program asked for prepares the window. A spontaneous one from the window
    // system leaves things as they are.
    if (!event->spontaneous()) quillon::guarded([this] { prepareShowing(); });
}

bool MailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == zipPathBox_ && event->type() == QEvent::MouseButtonDblClick) {
        if (!busy_) quillon::guarded([this] { chooseZipPath(); });
        // The double click is consumed even while busy, so the box never handles it itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MailWindow::prepareShowing() {
    quillon::guarded([this] { mailAccounts_.open(); });  // fills the account list
    fillToFromOptions();
    wearMainStyle();
}

void MailWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    // followStyle calls wearMainStyle again whenever the style changes.
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void MailWindow::wearMainStyle() {
    // Before settings are given, the window keeps its default look.
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    messagesModel_->setTextColor(quillon::mail::gridTextColour(this, settings_->gridColour()));
}

void MailWindow::fillToFromOptions() {
    // The To box is overwritten only when settings exist and auto-fill is on.
    if (!settings_ || !settings_->settings().autoFillRecipients) return;
    QStringList addresses;
    for (const QString& address : settings_->settings().recentRecipients)
        if (!address.trimmed().isEmpty()) addresses << address;
    toBox_->setText(addresses.join(";"));
}

void MailWindow::fillAccountList() {
    const QVector<quillon::mail::AccountRow>& accounts = mailAccounts_.accounts();
    // An empty store leaves both the box and the current account as they were.
    if (accounts.isEmpty()) return;
    // While this is true, the index changes from clear and addItem do not each make an account
    // current. The first account is made current once, at the end.
    fillingAccounts_ = true;
    accountsBox_->clear();
    for (const quillon::mail::AccountRow& account : accounts)
        accountsBox_->addItem(account.accountName);
    accountsBox_->setCurrentIndex(0);
    fillingAccounts_ = false;
    useAccount(accounts.first().accountName.trimmed());
}

void MailWindow::useAccount(const QString& accountName) {
    using namespace quillon::mail;
    // Guards accountChosen against re-entry while the current account changes.
    fillingAccounts_ = true;
    CurrentAccount& account = currentAccount();
    // Set before the lookup, so it holds even when no account has that name.
    account.smtpLoginKind = 1;
    // An unknown name changes nothing else: passwords, From box and sender address stay.
    if (const std::optional<AccountRow> found = mailAccounts_.account(accountName)) {
        const AccountRow& row = *found;
        // A held password belongs to the login it was given for: another server or user
        // never logs in with it.
        if (row.popServer != account.popServer || row.popAccount != account.popAccount)
            account.popPassword.clear();
        if (row.smtpServer != account.smtpServer || row.smtpAccount != account.smtpAccount)
            account.smtpPassword.clear();
        makeAccountCurrent(row, account);
        if (settings_) settings_->useSenderAddress(row.emailAddress);
        fromBox_->setText(row.emailAddress);
    }
    fillingAccounts_ = false;
}

void MailWindow::accountChosen() {
    if (accountsBox_->count() == 0 || fillingAccounts_) return;
    const QString name = accountsBox_->currentText().trimmed();
    // The name is trimmed, as in fillAccountList, before the lookup.
    if (!name.isEmpty()) quillon::guarded([this, name] { useAccount(name); });
}

void MailWindow::addAttachment() {
    const QString path = quillon::DialogService::instance().chooseOpenFile(
        this, "Add Attachment", settings_ ? settings_->folders().data : QString(),
        "All Files (*.*);;Photo Files (*.Jpg *.jpeg *.j2k *.gif *.tif *.tiff *.bmp *.ico *.tga);;"
        "Media Files (*.avi *.mpg *.mp3 *.mp4 *.flv *.wma *.wmv);;Wave Files (*.wav)");
    if (!path.isEmpty()) addLocalAttachment(path);
}

void MailWindow::deleteAttachment() {
    // Deletes only when the current item is also selected, so an item that merely has focus stays.
    if (attachmentList_->count() > 0 && attachmentList_->currentItem() &&
        attachmentList_->currentItem()->isSelected())
        delete attachmentList_->takeItem(attachmentList_->currentRow());
}

void MailWindow::chooseZipPath() {
    // The archive is usually a new file: a chooser that accepts names not yet taken.
    const QString path = quillon::DialogService::instance().chooseSaveFile(
        this, "Zip File", settings_ ? settings_->folders().data : QString(), "Zip Files (*.zip)");
    if (!path.isEmpty()) zipPathBox_->setText(path + ".zip");
}

void MailWindow::addLocalAttachment(const QString& path) {
    // The item's text is the full path, and that path in kLocalPathRole marks it as a local file.
    auto* item = new QListWidgetItem(path, attachmentList_);
    item->setData(kLocalPathRole, path);
}

void MailWindow::addReceivedAttachment(const QString& name, const QByteArray& content) {
    // No path is set, and that absence is what marks the item as a received part.
    auto* item = new QListWidgetItem(name, attachmentList_);
    item->setData(kReceivedContentRole, content);
}

void MailWindow::dropReceivedAttachments() {
    // Walks from the end, so removing an item never shifts the rows still to be visited.
    for (int row = attachmentList_->count() - 1; row >= 0; --row)
        if (attachmentList_->item(row)->data(kLocalPathRole).toString().isEmpty())
            delete attachmentList_->takeItem(row);
}

QList<quillon::mail::AttachmentSource> MailWindow::attachmentSources() const {
    QList<quillon::mail::AttachmentSource> sources;
    for (int row = 0; row < attachmentList_->count(); ++row) {
        const QListWidgetItem* item = attachmentList_->item(row);
        // For a local file the name is the full path and the bytes are empty. For a received part
        // the path is empty, so received() holds.
        sources.append({item->text(), item->data(kLocalPathRole).toString(),
                        item->data(kReceivedContentRole).toByteArray()});
    }
    return sources;
}

void MailWindow::setBusy(bool on) {
    // Every command handler and the zip box's double click test this flag.
    busy_ = on;
    commandBar_->setEnabled(!on);
    composePanel_->setEnabled(!on);
    cancelButton_->setEnabled(on);
    for (QWidget* area :
         {static_cast<QWidget*>(composePanel_), static_cast<QWidget*>(messagesGrid_)}) {
        if (on)
            area->setCursor(Qt::WaitCursor);
        else
            area->unsetCursor();
    }
    busyIndicator_->setRange(0, on ? 0 : 1);
    busyIndicator_->setVisible(on);
}
