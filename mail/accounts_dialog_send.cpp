// "Send": the account shown goes to the first listed device as the account record.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "mail/account_record.h"
#include "mail/accounts_dialog.h"
#include "platform/link/service/device_link.h"

void AccountsDialog::SendBtnClick() {
    runCommand([this] {
        Memo1->clear();
        if (!hasRow()) return;
        const quillon::mail::AccountRow row = quillon::mail::readAccountRow(accountTable);
        if (row.accountName.trimmed().isEmpty()) return;
        const auto record = quillon::mail::accountRecordFromRow(row);
        Memo1->setPlainText(quillon::mail::accountRecordLines(record).join('\n'));
        SendRecordRemote();
    });
}

void AccountsDialog::SendRecordRemote() {
    if (Memo1->toPlainText().isEmpty()) return;
    if (!deviceLink_ || deviceLink_->devices().isEmpty()) return;
    deviceLink_->chooseDevice(0);
    QByteArray lines;
    // The raw text keeps every character of the fields as the row holds it.
    for (const QString& line : Memo1->document()->toRawText().split(QChar::ParagraphSeparator))
        lines += line.toUtf8() + '\n';
    deviceLink_->send("EMail", lines);
}

void AccountsDialog::setDeviceLink(quillon::link::DeviceLink& link) {
    deviceLink_ = &link;
    connect(&link, &quillon::link::DeviceLink::canSendChanged, SendBtn, &QPushButton::setEnabled);
}
