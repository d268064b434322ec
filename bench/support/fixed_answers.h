#pragma once

#include "platform/dialogs/dialog_service.h"

namespace quillon::bench {

// While it lives, every question gets the same answer, every box is passed over unseen and
// every file chooser is cancelled, so that a benchmark runs unattended.
class FixedAnswers : public DialogService {
public:
    explicit FixedAnswers(Answer answer);
    ~FixedAnswers() override;
    FixedAnswers(const FixedAnswers&) = delete;
    FixedAnswers& operator=(const FixedAnswers&) = delete;

    Answer askWarning(QWidget*, const QString&) override { return answer; }
    Answer askConfirmation(QWidget*, const QString&) override { return answer; }
    void showError(QWidget*, const QString&) override {}
    void showWarning(QWidget*, const QString&) override {}
    void showMessage(QWidget*, const QString&) override {}
    QString chooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }

private:
    const Answer answer;
};

}  // namespace quillon::bench
