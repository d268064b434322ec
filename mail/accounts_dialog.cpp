#include "mail/accounts_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mail/account_fields.h"
#include "mail/account_store.h"
#include "mainwindow/main_window.h"
#include "platform/forms/form_parts.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

AccountsDialog* EMailSet1 = nullptr;

namespace AccountField = quillon::accountfields;

AccountsDialog::AccountsDialog(quillon::mail::MailAccounts& accounts, QWidget* parent)
    : QDialog(parent),
      mailAccounts(accounts),
      accountTable(accounts.table()),
      typedInto(AccountField::LastUpdated + 1) {
    EMailSet1 = this;
    setObjectName("EMailSet1");
    setWindowTitle("EMail Setup");
    buildControls();
    wireControls();
    accountTable.onNewRecord = [this](quillon::Table& table) { startNewAccount(table); };
    // A received account stored while the dialog is shown is the row it shows.
    connect(&mailAccounts, &quillon::mail::MailAccounts::accountsChanged, this, [this] {
        if (isVisible() && accountTable.active()) showRow();
    });
}

AccountsDialog::~AccountsDialog() {
    // The store outlives the dialog.
    accountTable.onNewRecord = quillon::mail::setNewAccountDefaults;
    // A box losing its focus while the window goes must not reach the members already gone.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
    if (EMailSet1 == this) EMailSet1 = nullptr;
}

QString AccountsDialog::mailServerListAddress() {
    return QStringLiteral(
        "https://www.arclab.com/en/kb/email/list-of-smtp-and-pop3-servers-mailserver-list.html");
}

namespace {

using quillon::forms::addLabelledBox;

// Return in a box belongs to the box: no button of the dialog takes it as its default.
QPushButton* newButton(const QString& name, const QString& caption) {
    QPushButton* button = quillon::forms::newButton(name, caption);
    button->setAutoDefault(false);
    return button;
}

QLabel* serverListLabel(const QString& name) {
    auto* label = new QLabel(AccountsDialog::mailServerListAddress());
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

}  // namespace

void AccountsDialog::buildControls() {
    TabControl1 = new QTabWidget;
    TabControl1->setObjectName("TabControl1");

    TabItem1 = new QWidget;
    TabItem1->setObjectName("TabItem1");
    auto* pop = new QGridLayout(TabItem1);
    Email = addLabelledBox(pop, 0, "Email", "Your Email Address:");
    EMailBtn = newButton("EMailBtn", "EMail");
    pop->addWidget(EMailBtn, 0, 2);
    AccountName = addLabelledBox(pop, 1, "AccountName", "EMail Account Name:");
    POPServer = addLabelledBox(pop, 2, "POPServer", "Incoming Mail Server (POP):");
    Label12 = serverListLabel("Label12");
    pop->addWidget(Label12, 3, 1);
    GoBtn = newButton("GoBtn", "Go");
    pop->addWidget(GoBtn, 3, 2);
    POPPort = addLabelledBox(pop, 4, "POPPort", "Port:");
    POPPort->setText("110");
    CHKSECURE = new QCheckBox("Use SSL Connection");
    CHKSECURE->setObjectName("CHKSECURE");
    pop->addWidget(CHKSECURE, 4, 2);
    POPAccount = addLabelledBox(pop, 5, "POPAccount", "User Account:");
    POPPassword = addLabelledBox(pop, 6, "POPPassword", "Password:");
    POPPassword->setEchoMode(QLineEdit::Password);
    PasswordBtn = newButton("PasswordBtn", "Password");
    pop->addWidget(PasswordBtn, 6, 2);
    pop->setColumnStretch(1, 1);
    pop->setRowStretch(7, 1);
    TabControl1->addTab(TabItem1, "POP 3 Settings");

    TabItem2 = new QWidget;
    TabItem2->setObjectName("TabItem2");
    auto* smtp = new QGridLayout(TabItem2);
    SMTPServer = addLabelledBox(smtp, 0, "SMTPServer", "Outgoing Mail Server (SMTP):");
    Label13 = serverListLabel("Label13");
    smtp->addWidget(Label13, 1, 1);
    SMTPPort = addLabelledBox(smtp, 2, "SMTPPort", "Port:");
    SMTPPort->setText("25");
    cboAuthType = new QComboBox;
    cboAuthType->setObjectName("cboAuthType");
    auto* typeLabel = new QLabel("Type:");
    typeLabel->setBuddy(cboAuthType);
    smtp->addWidget(typeLabel, 3, 0);
    smtp->addWidget(cboAuthType, 3, 1);
    SMTPAccount = addLabelledBox(smtp, 4, "SMTPAccount", "Account:");
    SMTPPassword = addLabelledBox(smtp, 5, "SMTPPassword", "Password:");
    SMTPPassword->setEchoMode(QLineEdit::Password);
    PasswordBtn2 = newButton("PasswordBtn2", "Password");
    smtp->addWidget(PasswordBtn2, 5, 2);
    smtp->setColumnStretch(1, 1);
    smtp->setRowStretch(6, 1);
    TabControl1->addTab(TabItem2, "SMTP 3 Settings");

    auto* rowButtons = new QHBoxLayout;
    AddBtn = newButton("AddBtn", "Add");
    EditBtn = newButton("EditBtn", "Edit");
    SaveBtn = newButton("SaveBtn", "Save");
    DeleteBtn = newButton("DeleteBtn", "Delete");
    SendBtn = newButton("SendBtn", "Send");
    NextBtn = newButton("NextBtn", "Next");
    PriorBtn = newButton("PriorBtn", "Prior");
    for (QPushButton* button : {AddBtn, EditBtn, SaveBtn, DeleteBtn, SendBtn, PriorBtn, NextBtn})
        rowButtons->addWidget(button);
    rowButtons->addStretch();

    auto* dialogButtons = new QHBoxLayout;
    OKBtn = newButton("OKBtn", "OK");
    CancelBtn = newButton("CancelBtn", "Cancel");
    HelpBtn = newButton("HelpBtn", "Help");
    dialogButtons->addStretch();
    for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) dialogButtons->addWidget(button);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabControl1, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(dialogButtons);
    resize(560, 380);

    // Creation: the login kinds 0 and 1, in this order.
    cboAuthType->clear();
    cboAuthType->addItems({quillon::mail::noLoginText(), quillon::mail::simpleLoginText()});
    cboAuthType->setCurrentIndex(-1);
}

void AccountsDialog::wireControls() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort}) {
        QLineEdit* box = boundBox(field);
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto[field] = true; });
        connect(box, &QLineEdit::editingFinished, this,
                [this, field] { runCommand([this, field] { commitBox(field); }); });
    }
    // Only the user's own choice writes the login kind; showing a row does not.
    connect(cboAuthType, &QComboBox::activated, this, [this](int index) {
        runCommand([this, index] {
            editRow();
            accountTable.setField(AccountField::SMTPType, cboAuthType->itemText(index));
        });
    });
    // Only the user's click rewrites the ports; a tick set while showing a row does not.
    connect(CHKSECURE, &QCheckBox::clicked, this, [this] { CHKSECUREChange(); });
    connect(POPServer, &QLineEdit::editingFinished, this, [this] { POPServerExit(); });
    connect(POPPassword, &QLineEdit::editingFinished, this, [this] { POPPasswordExit(); });

    const std::pair<QPushButton*, void (AccountsDialog::*)()> commands[] = {
        {AddBtn, &AccountsDialog::AddBtnClick},
        {EditBtn, &AccountsDialog::EditBtnClick},
        {SaveBtn, &AccountsDialog::SaveBtnClick},
        {DeleteBtn, &AccountsDialog::DeleteBtnClick},
        {SendBtn, &AccountsDialog::SendBtnClick},
        {NextBtn, &AccountsDialog::NextBtnClick},
        {PriorBtn, &AccountsDialog::PriorBtnClick},
        {OKBtn, &AccountsDialog::OKBtnClick},
        {CancelBtn, &AccountsDialog::CancelBtnClick},
        {HelpBtn, &AccountsDialog::HelpBtnClick},
        {GoBtn, &AccountsDialog::GoBtnClick},
        {EMailBtn, &AccountsDialog::EMailBtnClick},
        {PasswordBtn, &AccountsDialog::PasswordBtnClick},
        {PasswordBtn2, &AccountsDialog::PasswordBtn2Click}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
}

void AccountsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void AccountsDialog::FormShow() {
    wearMainStyle();
    openAccounts();
    TabControl1->setCurrentWidget(TabItem1);
}

void AccountsDialog::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void AccountsDialog::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void AccountsDialog::done(int result) {
    FormClose();
    QDialog::done(result);
}

void AccountsDialog::FormClose() {
    // Closing drops a row still being edited and writes the file when it holds changes.
    quillon::guarded([this] { mailAccounts.close(); });
}

void AccountsDialog::startNewAccount(quillon::Table& table) {
    quillon::mail::setNewAccountDefaults(table);
    CHKSECURE->setChecked(false);
}
