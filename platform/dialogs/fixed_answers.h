#pragma once

#include "platform/dialogs/dialog_service.h"

namespace quillon {

// Dialogs for a run nobody watches: every question gets the same answer, every chooser is
// cancelled, and errors and warnings go to `report` (nowhere unless a subclass says so).
// Installing it is the owner's business.
class FixedAnswers : public DialogService {
public:
    explicit FixedAnswers(Answer given) : answer_(given) {}

    Answer askWarning(QWidget*, const QString&) override { return answer_; }
    Answer askConfirmation(QWidget*, const QString&) override { return answer_; }
    void showError(QWidget*, const QString& text) override { report(text); }
    void showWarning(QWidget*, const QString& text) override { report(text); }
    void showMessage(QWidget*, const QString&) override {}
    QString chooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }

protected:
    virtual void report(const QString&) {}

private:
    const Answer answer_;
};

}  // namespace quillon
