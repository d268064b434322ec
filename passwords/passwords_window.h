#pragma once

#include <QVector>
#include <QWidget>
#include <functional>

#include "passwords/password_store.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class MaskPicture;

namespace quillon {
class TableGridModel;
}

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The password list: one row per web site with its name, address, user ID and scrambled
// password, shown from the password store.
class PasswordsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PasswordsWindow(quillon::PasswordStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~PasswordsWindow() override;

    // Go opens the site's address in the main window through this.
    void setAddressOpener(std::function<void(const QString&)> opener);

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void prepareShowing();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // The store read its table (again): the grid and the boxes start on its first site.
    void showOpenedTable();
    void showRowPassword();
    void gridRowChosen(int gridRow);

    void addSite();
    void saveSite();
    void deleteSite();
    void editSite();
    void nextSite();
    void priorSite();
    void openSiteAddress();
    void togglePasswordShown();

    // Data binding: boxes show the current row; a box the user typed into writes its text
    // into the row when its editing ends, or before any command of the window runs.
    QLineEdit* boundBox(int field) const;
    void commitBox(int field);
    void commitBoundBoxes();
    // Runs a command after committing the boxes, reports table errors and shows the result.
    void runCommand(const std::function<void()>& command);
    // Posts or drops the pending row by the browse rule, staying on that row.
    void settlePendingRow();
    // Re-reads the rows when none is pending, then shows the grid and the bound boxes.
    void showTable();
    void showGrid();
    void showBoundFields();
    // The creation date as the grid and its label show it.
    static QString dateText(const QVariant& value);

    QLineEdit* siteNameBox_ = nullptr;  // bound to URLName
    QLineEdit* addressBox_ = nullptr;   // bound to URL
    QLineEdit* userIdBox_ = nullptr;    // bound to UserID
    QLineEdit* passwordBox_ = nullptr;  // the plain password, not bound
    QLineEdit* rowIdBox_ = nullptr;     // hidden, bound to ID: tells that the current row changed
    MaskPicture* maskPicture_ = nullptr;
    QLabel* createdLabel_ = nullptr;  // bound to DateCreated
    QTableView* sitesGrid_ = nullptr;

    quillon::PasswordStore& passwordStore_;
    quillon::Table& sites_;
    quillon::TableGridModel* gridModel_ = nullptr;
    QVector<bool> typedInto_;
    bool showingRow_ = false;
    std::function<void(const QString&)> openAddress_;
};
