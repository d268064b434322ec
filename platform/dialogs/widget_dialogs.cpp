/*
 * Implements the dialog service with modal message boxes and the desktop's file choosers, and
 * holds whichever service the program currently uses. instance() returns the installed service
 * when one is set, otherwise a widget-backed one made on first use. Questions go through ask() and
 * notices through tell(); both take the application's display name as their title and show the
 * text as plain text.
 */
#include "platform/dialogs/widget_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace quillon {

namespace {

// Not owned; set by install(), and nullptr means the built-in widgets answer.
DialogService* installedService = nullptr;

QString applicationTitle() { return QApplication::applicationDisplayName(); }

DialogService::Answer ask(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
    // Without this, text that looks like markup could be read as rich text instead of being shown
    // as written.
    box.setTextFormat(Qt::PlainText);
    // Pressing Escape answers No.
    box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return DialogService::Answer::Yes;
        case QMessageBox::No:
            return DialogService::Answer::No;
        // Any other result of exec() is reported as Cancel.
        default:
            return DialogService::Answer::Cancel;
    }
}

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

DialogService& DialogService::instance() {
    // Made on the first call and kept until exit; it answers whenever nothing is installed.
    static WidgetDialogs widgets;
    return installedService ? *installedService : widgets;
}

void DialogService::install(DialogService* service) { installedService = service; }

DialogService::Answer WidgetDialogs::askWarning(QWidget* parent, const QString& text) {
    return ask(parent, QMessageBox::Warning, text);
}

DialogService::Answer WidgetDialogs::askConfirmation(QWidget* parent, const QString& text) {
    return ask(parent, QMessageBox::Question, text);
}

void WidgetDialogs::showError(QWidget* parent, const QString& text) {
    tell(parent, QMessageBox::Critical, text);
}

void WidgetDialogs::showWarning(QWidget* parent, const QString& text) {
    tell(parent, QMessageBox::Warning, text);
}

void WidgetDialogs::showMessage(QWidget* parent, const QString& text) {
    tell(parent, QMessageBox::Information, text);
}

QString WidgetDialogs::chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString WidgetDialogs::chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString WidgetDialogs::chooseFolder(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

}  // namespace quillon
