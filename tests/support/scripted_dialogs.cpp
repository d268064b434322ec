/*
 * Stands in for the program's dialog service while the object lives: questions are answered from
 * the answers queue, file choosers from fileChoices, and each text shown or asked is recorded in
 * its list.
 */
#include "tests/support/scripted_dialogs.h"

namespace quillon::testing {

ScriptedDialogs::ScriptedDialogs() { DialogService::install(this); }

ScriptedDialogs::~ScriptedDialogs() { DialogService::install(nullptr); }

DialogService::Answer ScriptedDialogs::nextAnswer() {
    // An exhausted script answers No rather than failing.
    return answers.isEmpty() ? Answer::No : answers.dequeue();
}

QString ScriptedDialogs::nextChoice() {
    return fileChoices.isEmpty() ? QString() : fileChoices.dequeue();
}

DialogService::Answer ScriptedDialogs::askWarning(QWidget*, const QString& text) {
    questions << text;
    // Warnings go into both lists, so questions keeps one ordered record of every question asked.
    warnings << text;
    return nextAnswer();
}

DialogService::Answer ScriptedDialogs::askConfirmation(QWidget*, const QString& text) {
    // Pairing questions skip the answers queue and the questions list, so they neither use up
    // scripted answers nor shift their order.
    if (text.startsWith("Pair with ")) {
        pairingQuestions << text;
        return pairingAnswer;
    }
    questions << text;
    return nextAnswer();
}

void ScriptedDialogs::showError(QWidget*, const QString& text) { errors << text; }

void ScriptedDialogs::showWarning(QWidget*, const QString& text) { warningNotes << text; }

void ScriptedDialogs::showMessage(QWidget*, const QString& text) { messages << text; }

QString ScriptedDialogs::chooseOpenFile(QWidget*, const QString&, const QString&,
                                        const QString&) {
    return nextChoice();
}

QString ScriptedDialogs::chooseSaveFile(QWidget*, const QString&, const QString&,
                                        const QString&) {
    return nextChoice();
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString&, const QString&) {
    return nextChoice();
}

}  // namespace quillon::testing
