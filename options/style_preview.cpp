// The style list: preview on this dialog, and the style that Save has every window wear.
#include <QListWidget>

#include "options/options_dialog.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"

int OptionsDialog::selectedStyleRow() const {
    const QList<QListWidgetItem*> selected = styleList_->selectedItems();
    return selected.isEmpty() ? -1 : styleList_->row(selected.first());
}

bool OptionsDialog::previewStyle(const QString& styleName) {
    const QString styleFile = settings_.folders().styleFile(styleName);
    if (styleFile == shownStyleFile_) return true;
    const std::optional<QString> sheet = quillon::readStyleSheet(styleFile);
    if (!sheet) return false;
    setStyleSheet(*sheet);
    shownStyleFile_ = styleFile;
    return true;
}

void OptionsDialog::previewNoStyle() {
    setStyleSheet(QString());
    shownStyleFile_.clear();
}

void OptionsDialog::previewSelectedStyle() {
    if (currentTab() != Tab::Styles) return;
    const int row = selectedStyleRow();
    if (row < 0) return;
    // The last item is "None", whatever it reads.
    if (row == styleList_->count() - 1) {
        previewNoStyle();
        return;
    }
    // A style that cannot be read leaves the preview as it was.
    previewStyle(styleList_->item(row)->text());
}

// A style that cannot be read is stored all the same; the windows keep the one they wear.
void OptionsDialog::takeSelectedStyle(quillon::Settings& settings) {
    const int row = selectedStyleRow();
    if (row < 0) return;
    const QString name = styleList_->item(row)->text();
    if (name == "None") return;
    settings_.wearStyle(name);
    settings.styleName = name;
}
