/*
 * Edits the mail accounts in MailAccounts' table through a dialog with two tabs. The constructor
 * builds and wires the widgets and replaces the table's new-row step with startNewAccount; the
 * destructor puts setNewAccountDefaults back. Boxes bound to fields mark typedInto_ when typed
 * into and commit through runCommand when left, and the login-kind list and the buttons run their
 * commands the same way. Each showing by the program wears the style, opens the accounts and
 * selects the POP tab; done closes them again.
 */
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
#include "platform/forms/form_parts.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

namespace AccountField = quillon::accountfields;

AccountsDialog::AccountsDialog(quillon::mail::MailAccounts& accounts, QWidget* parent)
    : QDialog(parent),
      mailAccounts_(accounts),
      accountTable_(accounts.table()),
      typedInto_(AccountField::LastUpdated + 1) {
    setObjectName("EMailSet1");
    setWindowTitle("EMail Setup");
    buildControls();
    wireControls();
    // Unlike the plain default step, this one also unticks the SSL box so it matches the plain
    // ports.
    accountTable_.onNewRecord = [this](quillon::Table& table) { startNewAccount(table); };
    // A received account stored while the dialog is shown is the row it shows.
    connect(&mailAccounts_, &quillon::mail::MailAccounts::accountsChanged, this, [this] {
        // While the dialog is hidden, nothing is redrawn.
        if (isVisible() && accountTable_.active()) showRow();
    });
}

AccountsDialog::~AccountsDialog() {
    // The store outlives the dialog.
    accountTable_.onNewRecord = quillon::mail::setNewAccountDefaults;
    // A box losing its focus while the window goes must not reach the members already gone.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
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
    // The address is shown as selectable text, not as a clickable link.
    auto* label = new QLabel(AccountsDialog::mailServerListAddress());
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

}  // namespace

void AccountsDialog::buildControls() {
    tabs_ = new QTabWidget;
    tabs_->setObjectName("TabControl1");

    popPage_ = new QWidget;
    popPage_->setObjectName("TabItem1");
    auto* pop = new QGridLayout(popPage_);
    emailBox_ = addLabelledBox(pop, 0, "Email", "Your Email Address:");
    copyAddressButton_ = newButton("EMailBtn", "EMail");
    pop->addWidget(copyAddressButton_, 0, 2);
    accountNameBox_ = addLabelledBox(pop, 1, "AccountName", "EMail Account Name:");
    popServerBox_ = addLabelledBox(pop, 2, "POPServer", "Incoming Mail Server (POP):");
    popServerList_ = serverListLabel("Label12");
    pop->addWidget(popServerList_, 3, 1);
    goButton_ = newButton("GoBtn", "Go");
    pop->addWidget(goButton_, 3, 2);
    popPortBox_ = addLabelledBox(pop, 4, "POPPort", "Port:");
    // The plain ports kPlainPopPort and kPlainSmtpPort are shown until a row fills the boxes.
    popPortBox_->setText("110");
    secureCheck_ = new QCheckBox("Use SSL Connection");
    secureCheck_->setObjectName("CHKSECURE");
    pop->addWidget(secureCheck_, 4, 2);
    popAccountBox_ = addLabelledBox(pop, 5, "POPAccount", "User Account:");
    popPasswordBox_ = addLabelledBox(pop, 6, "POPPassword", "Password:");
    popPasswordBox_->setEchoMode(QLineEdit::Password);
    popPasswordButton_ = newButton("PasswordBtn", "Password");
    pop->addWidget(popPasswordButton_, 6, 2);
    pop->setColumnStretch(1, 1);
    pop->setRowStretch(7, 1);
    tabs_->addTab(popPage_, "POP 3 Settings");

    smtpPage_ = new QWidget;
    smtpPage_->setObjectName("TabItem2");
    auto* smtp = new QGridLayout(smtpPage_);
    smtpServerBox_ = addLabelledBox(smtp, 0, "SMTPServer", "Outgoing Mail Server (SMTP):");
    smtpServerList_ = serverListLabel("Label13");
    smtp->addWidget(smtpServerList_, 1, 1);
    smtpPortBox_ = addLabelledBox(smtp, 2, "SMTPPort", "Port:");
    smtpPortBox_->setText("25");
    loginKindBox_ = new QComboBox;
    loginKindBox_->setObjectName("cboAuthType");
    auto* typeLabel = new QLabel("Type:");
    typeLabel->setBuddy(loginKindBox_);
    smtp->addWidget(typeLabel, 3, 0);
    smtp->addWidget(loginKindBox_, 3, 1);
    smtpAccountBox_ = addLabelledBox(smtp, 4, "SMTPAccount", "Account:");
    smtpPasswordBox_ = addLabelledBox(smtp, 5, "SMTPPassword", "Password:");
    smtpPasswordBox_->setEchoMode(QLineEdit::Password);
    smtpPasswordButton_ = newButton("PasswordBtn2", "Password");
    smtp->addWidget(smtpPasswordButton_, 5, 2);
    smtp->setColumnStretch(1, 1);
    smtp->setRowStretch(6, 1);
    tabs_->addTab(smtpPage_, "SMTP 3 Settings");

    auto* rowButtons = new QHBoxLayout;
    addButton_ = newButton("AddBtn", "Add");
    editButton_ = newButton("EditBtn", "Edit");
    saveButton_ = newButton("SaveBtn", "Save");
    deleteButton_ = newButton("DeleteBtn", "Delete");
    sendButton_ = newButton("SendBtn", "Send");
    nextButton_ = newButton("NextBtn", "Next");
    priorButton_ = newButton("PriorBtn", "Prior");
    for (QPushButton* button : {addButton_, editButton_, saveButton_, deleteButton_, sendButton_,
                                priorButton_, nextButton_})
        rowButtons->addWidget(button);
    rowButtons->addStretch();

    auto* dialogButtons = new QHBoxLayout;
    okButton_ = newButton("OKBtn", "OK");
    cancelButton_ = newButton("CancelBtn", "Cancel");
    helpButton_ = newButton("HelpBtn", "Help");
    dialogButtons->addStretch();
    for (QPushButton* button : {okButton_, cancelButton_, helpButton_})
        dialogButtons->addWidget(button);

    // Parented to the dialog but kept out of the layout and hidden.
    sentRecordBox_ = new QPlainTextEdit(this);
    sentRecordBox_->setObjectName("Memo1");
    sentRecordBox_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(dialogButtons);
    resize(560, 380);

    // Creation: the login kinds 0 and 1, in this order.
    loginKindBox_->clear();
    loginKindBox_->addItems({quillon::mail::noLoginText(), quillon::mail::simpleLoginText()});
    // No login kind is selected until a row is shown or the user picks one.
    loginKindBox_->setCurrentIndex(-1);
}

void AccountsDialog::wireControls() {
    // Only these six boxes get the typed flag and the commit on leaving; the POP password box has
    // its own handler below.
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort}) {
        QLineEdit* box = boundBox(field);
        // textEdited fires only for the user's typing, not for setText, so showing a row marks
        // nothing as typed.
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto_[field] = true; });
        // editingFinished fires on Return or when the box loses its focus.
        connect(box, &QLineEdit::editingFinished, this,
                [this, field] { runCommand([this, field] { commitBox(field); }); });
    }
    // Only the user's own choice writes the login kind; showing a row does not.
    connect(loginKindBox_, &QComboBox::activated, this, [this](int index) {
        runCommand([this, index] {
            // The row is put into editing before the field is set; the stored text is the item's,
            // "None" or "Simple Login".
            editRow();
            accountTable_.setField(AccountField::SMTPType, loginKindBox_->itemText(index));
        });
    });
    // Only the user's click rewrites the ports; a tick set while showing a row does not.
    connect(secureCheck_, &QCheckBox::clicked, this, [this] { secureTicked(); });
    // This box was connected to commitBox in the loop above, so on leaving it the commit runs
    // first: Qt calls slots in connection order.
    connect(popServerBox_, &QLineEdit::editingFinished, this, [this] { popServerLeft(); });
    connect(popPasswordBox_, &QLineEdit::editingFinished, this, [this] { popPasswordLeft(); });

    // Cancel goes to reject, which ends in done() like OK, so the accounts are closed either way.
    const std::pair<QPushButton*, void (AccountsDialog::*)()> commands[] = {
        {addButton_, &AccountsDialog::addAccount},
        {editButton_, &AccountsDialog::editAccount},
        {saveButton_, &AccountsDialog::saveAccount},
        {deleteButton_, &AccountsDialog::deleteAccount},
        {sendButton_, &AccountsDialog::sendAccount},
        {nextButton_, &AccountsDialog::nextAccount},
        {priorButton_, &AccountsDialog::priorAccount},
        {okButton_, &AccountsDialog::confirm},
        {cancelButton_, &AccountsDialog::reject},
        {goButton_, &AccountsDialog::openServerList},
        {copyAddressButton_, &AccountsDialog::copyAddressToAccounts},
        {popPasswordButton_, &AccountsDialog::togglePopPasswordShown},
        {smtpPasswordButton_, &AccountsDialog::toggleSmtpPasswordShown}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("email_configuration.htm")); });
}

void AccountsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the program's own shows open the table; restoring a minimised dialog does not reopen
    // it.
    if (!event->spontaneous()) prepareShowing();
}

void AccountsDialog::prepareShowing() {
    wearMainStyle();
    openAccounts();
    tabs_->setCurrentWidget(popPage_);
}

void AccountsDialog::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void AccountsDialog::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

// Every way of ending the dialog passes here, so the accounts are closed before it returns.
void AccountsDialog::done(int result) {
    closeAccounts();
    QDialog::done(result);
}

void AccountsDialog::closeAccounts() {
    // Closing drops a row still being edited and writes the file when it holds changes.
    quillon::guarded([this] { mailAccounts_.close(); });
}

void AccountsDialog::startNewAccount(quillon::Table& table) {
    // Ports 110 and 25 and "Simple Login", as the store's default step sets them.
    quillon::mail::setNewAccountDefaults(table);
    secureCheck_->setChecked(false);
}
