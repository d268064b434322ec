#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "collections/current_page.h"

namespace quillon::toolbar {
class SiteStore;
}  // namespace quillon::toolbar

class QComboBox;
class QLabel;
class QRadioButton;
class QShowEvent;
namespace quillon {
class BookmarkStore;
class ListStore;
}  // namespace quillon

namespace quillon {
class SettingsStore;
}  // namespace quillon

// "Add to Favorites or List": puts the current page into a URL list, a bookmark folder or the
// site toolbar. Stays open after each addition and reports in its status line.
class AddToDialog : public QWidget {
    Q_OBJECT

public:
    // Sites go into the site toolbar through `sites`.
    explicit AddToDialog(quillon::toolbar::SiteStore& sites, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    // The list combo shows this store's lists (in key order, each as stored) and follows them
    // from now on.
    void setListStore(quillon::ListStore& store);
    // The folder combo shows this store's folders and follows them from now on.
    void setBookmarkStore(quillon::BookmarkStore& store);
    // The page that is added.
    void setCurrentPageSource(quillon::CurrentPageSource source) {
        currentPage_ = std::move(source);
    }

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void wireControls();
    void takeFirstItems();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // Refill the combos from their stores through refillCombo.
    void refillListCombo();
    void refillFolderCombo();
    // Runs `fill` on one of the two combos without reporting selection changes, then selects
    // again the item shown before when it is still there (else the nearest position). When
    // the status line named that combo's choice, it follows the new one.
    void refillCombo(QComboBox* combo, const std::function<void()>& fill);
    void selectFirstItem(QComboBox* combo, void (AddToDialog::*change)());
    // `source` is the combo whose choice the text names; nullptr for any other text.
    void setStatus(const QString& text, QComboBox* source);
    quillon::CurrentPage currentPage() const;

    void addCurrentPage();
    void addToList(const quillon::CurrentPage& page);
    void addToFolder(const quillon::CurrentPage& page);
    void addToToolbar(const quillon::CurrentPage& page);

    void listChosen();
    void folderChosen();
    void toolbarChosen();

    quillon::toolbar::SiteStore& siteStore_;
    quillon::ListStore* listStore_ = nullptr;
    quillon::BookmarkStore* bookmarkStore_ = nullptr;
    quillon::CurrentPageSource currentPage_;

    QRadioButton* listChoice_ = nullptr;
    QRadioButton* folderChoice_ = nullptr;
    QRadioButton* toolbarChoice_ = nullptr;
    QComboBox* listCombo_ = nullptr;
    // The bookmark folders; each item carries its folder row's names (kFolderParentRole,
    // kFolderNameRole).
    QComboBox* folderCombo_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    bool shownBefore_ = false;
    QComboBox* statusSource_ = nullptr;
};
