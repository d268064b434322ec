// The style list: preview on this dialog, and the style that Save hands to the other windows.
#include <QListWidget>
#include <QTabWidget>

#include "collections/add_to_dialog.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "options/style_sheet_file.h"

int OptionsDialog::selectedStyleRow() const {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

bool OptionsDialog::previewStyle(const QString& styleFile) {
    if (styleFile == shownStyleFile) return true;
    const std::optional<QString> sheet = quillon::readStyleSheet(styleFile);
    if (!sheet) return false;
    setStyleSheet(*sheet);
    shownStyleFile = styleFile;
    return true;
}

void OptionsDialog::previewNoStyle() {
    setStyleSheet(QString());
    shownStyleFile.clear();
}

void OptionsDialog::ListBox1ItemClick() {
    if (TabControl1->currentWidget() != TabItem1) return;
    const int row = selectedStyleRow();
    if (row < 0) return;
    // The last item is "None", whatever it reads.
    if (row == ListBox1->count() - 1) {
        previewNoStyle();
        return;
    }
    // A style that cannot be read leaves the preview as it was.
    previewStyle(Quillon1->STYLE_PATH + Quillon1->FILE_DELIM + ListBox1->item(row)->text());
}

void OptionsDialog::saveSelectedStyle() {
    const int row = selectedStyleRow();
    if (row < 0) return;
    const QString name = ListBox1->item(row)->text();
    if (name == "None") return;
    const QString styleFile = Quillon1->STYLE_PATH + Quillon1->FILE_DELIM + name;
    // The add-to dialog follows the main window only when the main window got the style.
    if (Quillon1->ApplyStyle(styleFile)) {
        if (const std::optional<QString> sheet = quillon::readStyleSheet(styleFile))
            AddFav1->setStyleSheet(*sheet);
    }
    Quillon1->STYLE_NAME = name;
}
