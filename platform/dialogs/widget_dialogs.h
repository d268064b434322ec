/*
 * Declares the widget-backed dialog service. Each method opens a modal dialog and returns only
 * once the user has closed it, and questions come back as Yes or No.
 */
#pragma once

#include "platform/dialogs/dialog_service.h"

namespace quillon {

// The real dialogs: message boxes and the desktop's file choosers.
class WidgetDialogs : public DialogService {
public:
    Answer askWarning(QWidget* parent, const QString& text) override;
    Answer askConfirmation(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    void showWarning(QWidget* parent, const QString& text) override;
    void showMessage(QWidget* parent, const QString& text) override;
    // Returns an empty string when the user cancels, as the file dialogs do.
    QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) override;
};

}  // namespace quillon
