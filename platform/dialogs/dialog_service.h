#pragma once

#include <QString>

class QWidget;

namespace quillon {

// Every modal question, message box and file chooser of the program goes through here, so that
// tests can answer them. The program installs the widget-backed service at start-up.
class DialogService {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService() = default;

    // A warning with the buttons Yes and No.
    virtual Answer askWarning(QWidget* parent, const QString& text) = 0;
    // A confirmation with Yes and No (not a warning).
    virtual Answer askConfirmation(QWidget* parent, const QString& text) = 0;
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // A warning with the single button OK.
    virtual void showWarning(QWidget* parent, const QString& text) = 0;
    virtual void showMessage(QWidget* parent, const QString& text) = 0;

    // Empty when the user cancelled.
    virtual QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter) = 0;
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) = 0;

    static DialogService& instance();
    // Takes no ownership; nullptr puts the widget-backed service back.
    static void install(DialogService* service);
};

}  // namespace quillon
