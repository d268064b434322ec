// How the setup dialog's boxes follow the accounts table, and how typed text gets back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "mail/account_fields.h"
#include "mail/account_store.h"
#include "mail/emailset1.h"
#include "mainwindow/quillon1.h"
#include "passwords/scrambling.h"
#include "tables/opener.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;

QLineEdit* TEMailSet1::boundBox(int field) const {
    switch (field) {
        case AccountField::EMailAddress:
            return Email;
        case AccountField::AccountName:
            return AccountName;
        case AccountField::POPServer:
            return POPServer;
        case AccountField::POPPort:
            return POPPort;
        case AccountField::SMTPServer:
            return SMTPServer;
        case AccountField::SMTPPort:
            return SMTPPort;
        default:
            return nullptr;
    }
}

void TEMailSet1::commitBox(int field) {
    if (!typedInto[field]) return;
    typedInto[field] = false;
    const QString text = boundBox(field)->text();
    if (field == AccountField::POPPort || field == AccountField::SMTPPort) {
        const std::optional<int> port = quillon::mail::portFromText(text);
        if (!port) throw quillon::TableError("Port: enter a number from 1 to 65535.");
        if (ClientDataSet10.field(field) == QVariant(*port)) return;
        editRow();
        ClientDataSet10.setField(field, *port);
        return;
    }
    if (text == ClientDataSet10.field(field).toString()) return;
    editRow();
    ClientDataSet10.setField(field, text);
}

void TEMailSet1::commitBoundBoxes() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort})
        commitBox(field);
}

bool TEMailSet1::hasRow() const {
    const State state = ClientDataSet10.state();
    return state == State::Edit || state == State::Insert ||
           (state == State::Browse && !ClientDataSet10.isEmpty());
}

void TEMailSet1::editRow() {
    if (ClientDataSet10.state() != State::Browse) return;
    if (ClientDataSet10.isEmpty())
        ClientDataSet10.append();
    else
        ClientDataSet10.edit();
}

void TEMailSet1::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the dialog closes finds the table closed: nothing to write.
    if (!ClientDataSet10.active()) return;
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showBoundFields();
}

void TEMailSet1::OpenDataSet10() {
    quillon::guarded([this] {
        quillon::mail::openAccountTable(
            ClientDataSet10,
            quillon::mail::accountTablePath(Quillon1->ROOTPATH, Quillon1->FILE_DELIM));
    });
    showRow();
}

std::optional<QString> TEMailSet1::AddReceivedAccount(const quillon::mail::AccountRecord& record) {
    // An open dialog keeps its table, so that it goes on showing the rows; a closed one opens
    // the table for this one store.
    const bool shown = isVisible() && ClientDataSet10.active();
    if (!shown) OpenDataSet10();
    std::optional<QString> name;
    const bool stored = quillon::guarded([&] {
        name = quillon::mail::storeAccountRecord(ClientDataSet10, record);
        ClientDataSet10.saveToFile();
    });
    if (!stored) {
        if (ClientDataSet10.state() != State::Browse) ClientDataSet10.cancel();
        name.reset();
    }
    if (shown)
        showRow();
    else
        FormClose();
    return name;
}

void TEMailSet1::showRow() {
    showBoundFields();
    showAccountBoxes();
    SetCHKSecure();
}

void TEMailSet1::showBoundFields() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort}) {
        boundBox(field)->setText(ClientDataSet10.field(field).toString());
        typedInto[field] = false;
    }
    cboAuthType->setCurrentIndex(
        cboAuthType->findText(ClientDataSet10.field(AccountField::SMTPType).toString()));
}

void TEMailSet1::showAccountBoxes() {
    POPAccount->setText(ClientDataSet10.field(AccountField::POPAccount).toString());
    POPPassword->setText(
        quillon::unscramblePassword(ClientDataSet10.field(AccountField::POPPassword).toString()));
    SMTPAccount->setText(ClientDataSet10.field(AccountField::SMTPAccount).toString());
    SMTPPassword->setText(
        quillon::unscramblePassword(ClientDataSet10.field(AccountField::SMTPPassword).toString()));
}

void TEMailSet1::SetCHKSecure() {
    if (POPPort->text() == QLatin1String("110")) CHKSECURE->setChecked(false);
    if (POPPort->text() == QLatin1String("995")) CHKSECURE->setChecked(true);
}
