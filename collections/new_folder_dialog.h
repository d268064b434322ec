#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QShowEvent;

namespace quillon {
class SettingsStore;
}  // namespace quillon

// Asks for the name of a new bookmark folder.
class NewFolderDialog : public QDialog {
    Q_OBJECT

public:
    explicit NewFolderDialog(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    // Shows the dialog modally for a folder inside `parentFolder` (empty: the top level) and
    // returns the name as typed, blanks kept; nothing when the dialog was closed without one.
    std::optional<QString> askName(const QString& parentFolder);

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    void okButtonClicked();
    quillon::SettingsStore* settings_ = nullptr;

    QLineEdit* nameBox_ = nullptr;
    QLabel* destinationLabel_ = nullptr;
    std::optional<QString> answer_;
};
