#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "collections/bookmark_levels.h"

class QLabel;
class QLineEdit;
class QShowEvent;

namespace quillon {
class BookmarkStore;
class SettingsStore;
}  // namespace quillon

// Renames or deletes, in the bookmark store, the folder or bookmark of the tile selected in the
// main window's bookmark tiles; what it did or refused shows in its status line.
class TileEditDialog : public QDialog {
    Q_OBJECT

public:
    explicit TileEditDialog(quillon::BookmarkStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    // What the selected tile stands for, asked at each showing; nothing when none is selected.
    using SelectedTile = std::function<std::optional<quillon::Favorite>()>;
    void setSelectedTileSource(SelectedTile source) { selectedTile_ = std::move(source); }

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeSelectedTile();
    void wearMainStyle();
    void renameTarget();
    void deleteTarget();
    quillon::SettingsStore* settings_ = nullptr;

    quillon::BookmarkStore& store_;
    SelectedTile selectedTile_;
    QLineEdit* nameBox_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    // What the tile selected at showing stands for; nothing when no tile was selected.
    std::optional<quillon::Favorite> target_;
};
