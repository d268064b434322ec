#pragma once

#include "platform/dialogs/dialog_service.h"

#include <QQueue>
#include <QStringList>

namespace quillon::testing {

// Answers the program's dialogs from a script and remembers what was asked. Installed for the
// lifetime of the object. A question with no scripted answer is answered No.
class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    QQueue<Answer> answers;
    QQueue<QString> fileChoices;  // for open, save and folder choosers; empty means cancelled

    QStringList questions;  // the texts of askWarning and askConfirmation, in order
    QStringList warnings;   // askWarning texts only
    QStringList errors;
    QStringList warningNotes;  // showWarning texts (a warning with OK only)
    QStringList messages;
    // Whether to pair with a device ("Pair with …") is answered apart from the script, so that
    // tests about other questions pair as a user who accepts the device would.
    QStringList pairingQuestions;
    Answer pairingAnswer = Answer::Yes;

    Answer askWarning(QWidget* parent, const QString& text) override;
    Answer askConfirmation(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    void showWarning(QWidget* parent, const QString& text) override;
    void showMessage(QWidget* parent, const QString& text) override;
    QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) override;

private:
    Answer nextAnswer();
    QString nextChoice();
};

}  // namespace quillon::testing
