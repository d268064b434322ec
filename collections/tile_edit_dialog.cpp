/*
 * A dialog that renames or deletes, through the bookmark store, the favorite behind the selected
 * tile. At each showing started by the program, it reads the selected tile again into target_ and
 * fills the name box. OK renames through store_ and shows the returned status; Delete asks and
 * then closes. Both button handlers run inside quillon::guarded.
 */
#include "collections/tile_edit_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "collections/bookmark_store.h"
#include "collections/favorite_deletion.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

TileEditDialog::TileEditDialog(quillon::BookmarkStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setObjectName("DelRenFav1");
    setWindowTitle("Rename or Delete Favorite");
    resize(409, 165);

    auto* renameLabel = new QLabel("Rename Favorite", this);
    renameLabel->setObjectName("Label1");
    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName("Edit1");
    nameBox_->setAccessibleName("Favorite name");
    renameLabel->setBuddy(nameBox_);
    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("OKBtn");
    okButton->setDefault(true);
    auto* orLabel = new QLabel("- Or -", this);
    orLabel->setObjectName("Label2");
    auto* deleteButton = new QPushButton("Delete", this);
    deleteButton->setObjectName("DelFavBtn");
    // Only OK is a default button, so Enter in the name box renames and never deletes.
    deleteButton->setAutoDefault(false);
    auto* closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("CloseBtn");
    closeButton->setAutoDefault(false);
    auto* helpButton = new QPushButton("Help", this);
    helpButton->setObjectName("HelpBtn");
    helpButton->setAutoDefault(false);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName("StatusLabel");
    statusLabel_->setAccessibleDescription("Status");
    // Plain text, so whatever status the store returns shows literally and is never read as
    // markup.
    statusLabel_->setTextFormat(Qt::PlainText);

    auto* layout = new QGridLayout(this);
    layout->addWidget(renameLabel, 0, 0, 1, 2);
    layout->addWidget(nameBox_, 1, 0);
    layout->addWidget(okButton, 1, 1);
    layout->addWidget(orLabel, 2, 0, Qt::AlignCenter);
    layout->addWidget(deleteButton, 3, 0, Qt::AlignLeft);
    layout->addWidget(closeButton, 4, 1);
    layout->addWidget(helpButton, 4, 0, Qt::AlignLeft);
    layout->addWidget(statusLabel_, 5, 0, 1, 2);

    connect(okButton, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { renameTarget(); }); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { deleteTarget(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this,
            [this] { emit helpRequested("deleting_and_renaming_favorites.htm"); });
}

void TileEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimised window.
    // Only a show by the program takes the tile again, so a name being typed survives the others.
    if (!event->spontaneous()) {
        wearMainStyle();
        takeSelectedTile();
    }
}

void TileEditDialog::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    // followStyle reapplies the sheet through wearMainStyle; the null check there covers showings
    // that happen before this is called.
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void TileEditDialog::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void TileEditDialog::takeSelectedTile() {
    // With no source set, the target is nothing, and OK and Delete then act on nothing.
    target_ = selectedTile_ ? selectedTile_() : std::nullopt;
    nameBox_->setText(target_ ? target_->name : QString());
    statusLabel_->clear();
}

void TileEditDialog::renameTarget() {
    if (!target_) return;
    const QString name = nameBox_->text();
    const quillon::BookmarkStore::FavoriteRename result = store_.renameFavorite(*target_, name);
    statusLabel_->setText(result.status);
    // A refused rename leaves target_ as it was, so the next OK still starts from the stored name.
    if (!result.renamed) return;
    target_->name = name;
    // Keeps target_ matching the store after the rename, so a second OK in the same showing starts
    // from the new name; a folder's folder field follows it.
    if (target_->kind == quillon::TileKind::Folder) target_->folder = name;
}

void TileEditDialog::deleteTarget() {
    if (target_) quillon::askToDeleteFavorite(store_, *target_, this);
    // Closes after Delete whether or not there was a target to ask about.
    accept();
}
