#pragma once

#include <QDialog>
#include <optional>

#include "collections/bookmark_levels.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {
class SettingsStore;
}  // namespace quillon

// Renames or deletes the folder or bookmark of the selected tile of the main window's bookmark
// tiles, in the bookmark tables; what it did or refused shows in its status line.
class TileEditDialog : public QDialog {
    Q_OBJECT

public:
    explicit TileEditDialog(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* DelFavBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QLabel* StatusLabel = nullptr;

    void OKBtnClick();
    void DelFavBtnClick();
    void CloseBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;

    // What the tile selected at showing stands for; nothing when no tile was selected.
    std::optional<quillon::Favorite> target;
};

extern TileEditDialog* DelRenFav1;
