// "Send": the account shown goes to the first listed device as the account record.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "mail/account_record.h"
#include "mail/accounts_dialog.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "platform/link/app_profile.h"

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
    QComboBox* devices = SetOptn1->CMBUSERS;
    if (devices->count() == 0) return;
    devices->setCurrentIndex(0);
    const std::optional<quillon::link::ProfileInfo> target = Quillon1->TargetProfile();
    if (!target) return;
    QByteArray lines;
    // The raw text keeps every character of the fields as the row holds it.
    for (const QString& line :
         sentRecordBox_->document()->toRawText().split(QChar::ParagraphSeparator))
        lines += line.toUtf8() + '\n';
    quillon::link::AppProfile* profile = Quillon1->TetheringAppProfile1;
    profile->connectProfile(*target);
    profile->sendStream(*target, "EMail", lines);
    profile->disconnectProfile(*target);
}
