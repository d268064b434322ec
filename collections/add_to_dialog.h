#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace quillon::toolbar {
class SiteStore;
}  // namespace quillon::toolbar

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace quillon {
class BookmarkStore;
class ListStore;
}  // namespace quillon

namespace quillon {
class SettingsStore;
}  // namespace quillon

// "Add to Favorites or List": puts the main window's current page into a URL list, a bookmark
// folder or the site toolbar. Stays open after each addition and reports in its status line.
class AddToDialog : public QWidget {
    Q_OBJECT

public:
    // Sites go into the site toolbar through `sites`.
    explicit AddToDialog(quillon::toolbar::SiteStore& sites, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    QGroupBox* GRPFAVLIST = nullptr;
    QRadioButton* RDLIST = nullptr;
    QRadioButton* RDBOOKMARK = nullptr;
    QRadioButton* RDTOOLBAR = nullptr;
    // The list names of ListDefs.cds in key order, each as stored.
    QComboBox* CMBLIST = nullptr;
    // The bookmark folders, filled from the bookmark store. Each item carries its
    // folder row's names, so a name holding the delimiter is never split wrongly.
    QComboBox* CMBBOOKMARKS = nullptr;
    static constexpr int ParentFldrRole = Qt::UserRole;
    static constexpr int FolderRole = Qt::UserRole + 1;
    QLabel* Label1 = nullptr;  // the status line
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The list combo shows this store's lists and follows them from now on.
    void setListStore(quillon::ListStore& store);
    // The folder combo shows this store's folders and follows them from now on.
    void setBookmarkStore(quillon::BookmarkStore& store);
    // Runs `fill` on one of the two combos without reporting selection changes, then selects
    // again the item shown before when it is still there (else the nearest position). When
    // the status line named that combo's choice, it follows the new one.
    void RefillCombo(QComboBox* combo, const std::function<void()>& fill);

    void AddURLToList();
    void AddURLToBookMarks();
    void AddURLToToolBar();

    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void RDLISTClick();
    void RDBOOKMARKClick();
    void RDTOOLBARClick();
    void CMBLISTChange();
    void CMBLISTClick();
    void CMBBOOKMARKSChange();
    void CMBBOOKMARKSClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void wireControls();
    void FormShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // Refills CMBLIST from the list store through RefillCombo.
    void refillListCombo();
    // Refills CMBBOOKMARKS from the bookmark store through RefillCombo.
    void refillFolderCombo();
    void selectFirstItem(QComboBox* combo, void (AddToDialog::*change)());
    // `source` is the combo whose choice the text names; nullptr for any other text.
    void setStatus(const QString& text, QComboBox* source);
    quillon::toolbar::SiteStore& siteStore;

    quillon::ListStore* listStore = nullptr;
    quillon::BookmarkStore* bookmarkStore = nullptr;
    bool shownBefore = false;
    QComboBox* statusSource = nullptr;
};

extern AddToDialog* AddFav1;
