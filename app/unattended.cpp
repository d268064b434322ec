#include "app/unattended.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <cstdio>

#include "app/error_reports.h"
#include "platform/dialogs/fixed_answers.h"

namespace quillon {

namespace {

class AnswerNo : public FixedAnswers {
public:
    AnswerNo() : FixedAnswers(Answer::No) {}

protected:
    void report(const QString& text) override { print(text); }

private:
    static void print(const QString& text) {
        std::fprintf(stderr, "quillon: %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
};

// A question counts as No; a box with OK only, or any other dialog, as cancelled.
void dismiss(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QAbstractButton* no = box->button(QMessageBox::No);
        QAbstractButton* leave = no ? no : box->escapeButton();
        if (leave) {
            leave->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
        return;
    }
    modal->close();
}

}  // namespace

void stopAsking() {
    static AnswerNo answerNo;
    DialogService::install(&answerNo);
    ErrorReports::instance().goUnattended();
    // Each dismissal lets the box's own loop end once control returns to it.
    for (QWidget* modal = QApplication::activeModalWidget(); modal;) {
        dismiss(modal);
        QWidget* next = QApplication::activeModalWidget();
        if (next == modal) {
            modal->hide();
            next = QApplication::activeModalWidget();
            if (next == modal) break;
        }
        modal = next;
    }
}

}  // namespace quillon
