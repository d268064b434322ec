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

#include "help/help_window.h"
#include "mail/account_current.h"
#include "mail/account_store.h"
#include "mail/accounts_dialog.h"
#include "mail/address_book.h"
#include "mail/address_handover.h"
#include "mail/grid_text_colour.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace {

constexpr int kLocalPathRole = Qt::UserRole;
constexpr int kReceivedContentRole = Qt::UserRole + 1;

QPushButton* commandButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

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
    : QWidget(parent, Qt::Window), mailAccounts(accounts) {
    EMail1 = this;
    setObjectName("EMail1");
    setWindowTitle("EMail");
    buildControls();
    quillon::jobs::keepOneThread(mailWorker);
    quillon::mail::setAddressReceiver([this](const QString& address) { takeAddress(address); });
    connect(&mailAccounts, &quillon::mail::MailAccounts::accountsChanged, this, [this] {
        if (isVisible()) fillAccountList();
    });
}

MailWindow::~MailWindow() {
    quillon::mail::setAddressReceiver({});
    // A job still running is given up and its result dropped; the session's socket is closed
    // on the thread it belongs to.
    cancelToken.cancel();
    mailWorker.start([this] { receiver->closeConnection(); });
    mailWorker.waitForDone();
    if (EMail1 == this) EMail1 = nullptr;
}

void MailWindow::takeAddress(const QString& address) {
    if (busy_) {
        Label1->setText(busyRefusal());
        return;
    }
    SELECT_EMAILADDR = address;
    Edit2->setText(quillon::mail::appendAddress(Edit2->text(), address));
}

QString MailWindow::busyRefusal() const {
    switch (running) {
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
    if (!cancelledShown.isEmpty() && Label1->text() == cancelledShown) Label1->clear();
    cancelToken = quillon::jobs::CancelToken();
    running = job;
    setBusy(true);
}

void MailWindow::showCancelled(const QString& text) {
    Label1->setText(text);
    cancelledShown = text;
}

void MailWindow::jobEnded() {
    // A refusal said while the job ran no longer holds.
    if (Label1->text() == busyRefusal()) Label1->clear();
    running = Job::None;
    setBusy(false);
}

void MailWindow::CancelBtnClick() {
    if (busy_) cancelToken.cancel();
}

void MailWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(buildCommandBar());

    StringGrid1 = new QTableView;
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setAccessibleName("Received messages");
    StringGrid1Model = new quillon::ReceivedListModel(StringGrid1);
    StringGrid1->setModel(StringGrid1Model);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setColumnWidth(0, 150);
    StringGrid1->setColumnWidth(1, 250);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(StringGrid1);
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
    commandBar = new QWidget;
    auto* row = new QHBoxLayout(commandBar);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(commandBar);
    CMBACCOUNTS = new QComboBox;
    CMBACCOUNTS->setObjectName("CMBACCOUNTS");
    CMBACCOUNTS->setAccessibleName("Mail account");
    CMBACCOUNTS->setMinimumWidth(160);
    row->addWidget(CMBACCOUNTS);
    ReceiveBtn = commandButton("ReceiveBtn", "Receive");
    SendBtn = commandButton("SendBtn", "New");
    ReplyBtn = commandButton("ReplyBtn", "Reply");
    ForwardBtn = commandButton("ForwardBtn", "Forward");
    SetUpBtn = commandButton("SetUpBtn", "SetUp");
    ContactBtn = commandButton("ContactBtn", "Contacts");
    HelpBtn = commandButton("HelpBtn", "Help");
    for (QPushButton* button :
         {ReceiveBtn, SendBtn, ReplyBtn, ForwardBtn, SetUpBtn, ContactBtn, HelpBtn})
        row->addWidget(button);
    CancelBtn = commandButton("CancelBtn", "Cancel");
    CancelBtn->setEnabled(false);
    outer->addWidget(CancelBtn);
    outer->addStretch(1);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    connect(CMBACCOUNTS, &QComboBox::currentIndexChanged, this, [this] { CMBACCOUNTSChange(); });
    const std::pair<QPushButton*, void (MailWindow::*)()> commands[] = {
        {SendBtn, &MailWindow::SendBtnClick},       {ReplyBtn, &MailWindow::ReplyBtnClick},
        {ForwardBtn, &MailWindow::ForwardBtnClick}, {SetUpBtn, &MailWindow::SetUpBtnClick},
        {ContactBtn, &MailWindow::ContactBtnClick}, {HelpBtn, &MailWindow::HelpBtnClick}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, [this, command = handler] {
            if (!busy_) quillon::guarded([this, command] { (this->*command)(); });
        });
    return bar;
}

QWidget* MailWindow::buildComposePanel() {
    ComposePanel = new QWidget;
    ComposePanel->setObjectName("ComposePanel");
    auto* columns = new QHBoxLayout(ComposePanel);
    columns->setContentsMargins(0, 0, 0, 0);

    auto* message = new QFormLayout;
    Edit1 = labelledBox(message, "Edit1", "From EMail:");
    Edit2 = labelledBox(message, "Edit2", "To EMail:");
    Edit3 = labelledBox(message, "Edit3", "CC:");
    Edit4 = labelledBox(message, "Edit4", "Subject:");
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    // Tab moves on to the attachments: the keyboard must be able to leave the message.
    Memo1->setTabChangesFocus(true);
    auto* memoLabel = new QLabel("Message:");
    memoLabel->setBuddy(Memo1);
    message->addRow(memoLabel, Memo1);
    columns->addLayout(message, 3);

    auto* attachments = new QVBoxLayout;
    ListBox1 = new QListWidget;
    ListBox1->setObjectName("ListBox1");
    // Screen readers name a list by its own name only, never by the label beside it.
    ListBox1->setAccessibleName("Attachments");
    auto* listLabel = new QLabel("Attachments:");
    listLabel->setBuddy(ListBox1);
    attachments->addWidget(listLabel);
    attachments->addWidget(ListBox1, 1);
    auto* listButtons = new QHBoxLayout;
    AttachBtn = commandButton("AttachBtn", "Add");
    DellAttBtn = commandButton("DellAttBtn", "Delete");
    SaveAttBtn = commandButton("SaveAttBtn", "Save");
    ViewBtn = commandButton("ViewBtn", "View");
    AttachBtn->setEnabled(false);
    DellAttBtn->setEnabled(false);
    SaveAttBtn->setEnabled(false);
    for (QPushButton* button : {AttachBtn, DellAttBtn, SaveAttBtn, ViewBtn})
        listButtons->addWidget(button);
    attachments->addLayout(listButtons);
    CHKZIP = new QCheckBox("Zip Files on List in Zip File Below:");
    CHKZIP->setObjectName("CHKZIP");
    attachments->addWidget(CHKZIP);
    Edit5 = new QLineEdit;
    Edit5->setObjectName("Edit5");
    Edit5->setToolTip("Double click to choose where the zip file goes");
    Edit5->installEventFilter(this);
    auto* zipLabel = new QLabel("Zip File Attachment:");
    zipLabel->setBuddy(Edit5);
    attachments->addWidget(zipLabel);
    attachments->addWidget(Edit5);
    columns->addLayout(attachments, 2);

    const std::pair<QPushButton*, void (MailWindow::*)()> commands[] = {
        {AttachBtn, &MailWindow::AttachBtnClick}, {DellAttBtn, &MailWindow::DellAttBtnClick}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, [this, command = handler] {
            if (!busy_) quillon::guarded([this, command] { (this->*command)(); });
        });
    return ComposePanel;
}

QWidget* MailWindow::buildStatusBar() {
    auto* bar = new QWidget;
    bar->setObjectName("StatusBar1");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    // The state text, the status of a send and a date: none of them may widen the window, so
    // they share the status bar, which stays narrower than the command bar above it.
    Label9 = new QLabel(".");
    Label9->setObjectName("Label9");
    row->addWidget(Label9);
    row->addSpacing(12);
    AniIndicator1 = new QProgressBar;
    AniIndicator1->setObjectName("AniIndicator1");
    AniIndicator1->setAccessibleName("Busy");
    AniIndicator1->setRange(0, 1);
    AniIndicator1->setTextVisible(false);
    AniIndicator1->setFixedWidth(120);
    AniIndicator1->setVisible(false);
    // Its room stays kept while it is hidden, so showing it moves nothing.
    QSizePolicy keepRoom = AniIndicator1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    AniIndicator1->setSizePolicy(keepRoom);
    row->addWidget(AniIndicator1);
    row->addSpacing(12);
    Label1 = new QLabel;
    Label1->setObjectName("Label1");
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(Label1, 1);
    Label10 = new QLabel(".");
    Label10->setObjectName("Label10");
    row->addWidget(Label10);
    return bar;
}

void MailWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

bool MailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit5 && event->type() == QEvent::MouseButtonDblClick) {
        if (!busy_) quillon::guarded([this] { Edit5DblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MailWindow::FormShow() {
    quillon::guarded([this] { mailAccounts.open(); });  // fills the account list
    fillToFromOptions();
    wearMainStyle();
}

void MailWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void MailWindow::wearMainStyle() {
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    StringGrid1Model->setTextColor(quillon::mail::gridTextColour(this, settings_->gridColour()));
}

void MailWindow::fillToFromOptions() {
    if (!settings_ || !settings_->settings().autoFillRecipients) return;
    QStringList addresses;
    for (const QString& address : settings_->settings().recentRecipients)
        if (!address.trimmed().isEmpty()) addresses << address;
    Edit2->setText(addresses.join(";"));
}

void MailWindow::fillAccountList() {
    const QVector<quillon::mail::AccountRow>& accounts = mailAccounts.accounts();
    if (accounts.isEmpty()) return;
    SKIP_FLG = true;
    CMBACCOUNTS->clear();
    for (const quillon::mail::AccountRow& account : accounts)
        CMBACCOUNTS->addItem(account.accountName);
    CMBACCOUNTS->setCurrentIndex(0);
    SKIP_FLG = false;
    GetConfigRecord(accounts.first().accountName.trimmed());
}

void MailWindow::GetConfigRecord(const QString& accountName) {
    using namespace quillon::mail;
    SKIP_FLG = true;
    CurrentAccount& account = currentAccount();
    account.SMTP_AUTHTYPE = 1;
    if (const std::optional<AccountRow> found = mailAccounts.account(accountName)) {
        const AccountRow& row = *found;
        // A held password belongs to the login it was given for: another server or user
        // never logs in with it.
        if (row.popServer != account.POP_SERVER || row.popAccount != account.POP_ACCOUNT)
            account.POP_PASSWORD.clear();
        if (row.smtpServer != account.SMTP_SERVER || row.smtpAccount != account.SMTP_ACCOUNT)
            account.SMTP_PASSWORD.clear();
        makeAccountCurrent(row, account);
        if (settings_) settings_->useSenderAddress(row.emailAddress);
        Edit1->setText(row.emailAddress);
    }
    SKIP_FLG = false;
}

void MailWindow::CMBACCOUNTSChange() {
    if (CMBACCOUNTS->count() == 0 || SKIP_FLG) return;
    const QString name = CMBACCOUNTS->currentText().trimmed();
    if (!name.isEmpty()) quillon::guarded([this, name] { GetConfigRecord(name); });
}

void MailWindow::SetUpBtnClick() {
    // Without a parent, the dialog is modal to the whole program while it is open; closing it
    // closes the accounts, which fills the list again.
    if (EMailSet1) EMailSet1->open();
}

void MailWindow::ContactBtnClick() {
    if (!EMailAddr1) return;
    EMailAddr1->show();
    EMailAddr1->raise();
    EMailAddr1->activateWindow();
}

void MailWindow::HelpBtnClick() { HelpWindow::ShowHelp("receiving_pictures_by_email.htm"); }

void MailWindow::AttachBtnClick() {
    const QString path = quillon::DialogService::instance().chooseOpenFile(
        this, "Add Attachment", settings_ ? settings_->folders().data : QString(),
        "All Files (*.*);;Photo Files (*.Jpg *.jpeg *.j2k *.gif *.tif *.tiff *.bmp *.ico *.tga);;"
        "Media Files (*.avi *.mpg *.mp3 *.mp4 *.flv *.wma *.wmv);;Wave Files (*.wav)");
    if (!path.isEmpty()) addLocalAttachment(path);
}

void MailWindow::DellAttBtnClick() {
    if (ListBox1->count() > 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected())
        delete ListBox1->takeItem(ListBox1->currentRow());
}

void MailWindow::Edit5DblClick() {
    // The archive is usually a new file: a chooser that accepts names not yet taken.
    const QString path = quillon::DialogService::instance().chooseSaveFile(
        this, "Zip File", settings_ ? settings_->folders().data : QString(), "Zip Files (*.zip)");
    if (!path.isEmpty()) Edit5->setText(path + ".zip");
}

void MailWindow::addLocalAttachment(const QString& path) {
    auto* item = new QListWidgetItem(path, ListBox1);
    item->setData(kLocalPathRole, path);
}

void MailWindow::addReceivedAttachment(const QString& name, const QByteArray& content) {
    auto* item = new QListWidgetItem(name, ListBox1);
    item->setData(kReceivedContentRole, content);
}

void MailWindow::dropReceivedAttachments() {
    for (int row = ListBox1->count() - 1; row >= 0; --row)
        if (ListBox1->item(row)->data(kLocalPathRole).toString().isEmpty())
            delete ListBox1->takeItem(row);
}

QList<quillon::mail::AttachmentSource> MailWindow::attachmentSources() const {
    QList<quillon::mail::AttachmentSource> sources;
    for (int row = 0; row < ListBox1->count(); ++row) {
        const QListWidgetItem* item = ListBox1->item(row);
        sources.append({item->text(), item->data(kLocalPathRole).toString(),
                        item->data(kReceivedContentRole).toByteArray()});
    }
    return sources;
}

void MailWindow::setBusy(bool on) {
    busy_ = on;
    commandBar->setEnabled(!on);
    ComposePanel->setEnabled(!on);
    CancelBtn->setEnabled(on);
    for (QWidget* area :
         {static_cast<QWidget*>(ComposePanel), static_cast<QWidget*>(StringGrid1)}) {
        if (on)
            area->setCursor(Qt::WaitCursor);
        else
            area->unsetCursor();
    }
    AniIndicator1->setRange(0, on ? 0 : 1);
    AniIndicator1->setVisible(on);
}
