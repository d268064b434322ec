// "Send": the account shown goes to the first listed device as the account record.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "mail/account_record.h"
#include "mail/accounts_dialog.h"
#include "platform/link/service/device_link.h"

void AccountsDialog::sendAccount() {
    runCommand([this] {
        sentRecordBox_->clear();
        if (!hasRow()) return;
        const quillon::mail::AccountRow row = quillon::mail::readAccountRow(accountTable_);
        if (row.accountName.trimmed().isEmpty()) return;
        const auto record = quillon::mail::accountRecordFromRow(row);
        sentRecordBox_->setPlainText(quillon::mail::accountRecordLines(record).join('\n'));
        sendRecordToDevice();
    });
}

void AccountsDialog::sendRecordToDevice() {
    if (sentRecordBox_->toPlainText().isEmpty()) return;
    if (!deviceLink_ || deviceLink_->devices().isEmpty()) return;
    deviceLink_->chooseDevice(0);
    QByteArray lines;
    // The raw text keeps every character of the fields as the row holds it.
    for (const QString& line :
         sentRecordBox_->document()->toRawText().split(QChar::ParagraphSeparator))
        lines += line.toUtf8() + '\n';
    deviceLink_->send("EMail", lines);
}

void AccountsDialog::setDeviceLink(quillon::link::DeviceLink& link) {
    deviceLink_ = &link;
    connect(&link, &quillon::link::DeviceLink::canSendChanged, sendButton_,
            &QPushButton::setEnabled);
}
