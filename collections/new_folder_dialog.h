#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {
class SettingsStore;
}  // namespace quillon

// Asks for the name of a new bookmark folder. Answers through the main window's
// CANCEL_FLG and CURRBOOKMK_FLDER.
class NewFolderDialog : public QDialog {
    Q_OBJECT

public:
    explicit NewFolderDialog(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void OKBtnClick();
    void CloseBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
};

extern NewFolderDialog* AddFolder1;
