#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include "settings/settings.h"
#include "tables/table.h"

namespace quillon {

// The options of the program (Options.cds, one record) and the style its windows wear, owned
// by the application; every window reads them here and follows the signals.
//
// The record is read when the store is made: a missing file starts empty (the defaults), a
// file that cannot be read is reported and left untouched, and the defaults hold. A stored
// style is worn at once; while the record is empty (a new data folder) the windows are plain.
// save() writes the file at once (a failure throws TableError after the settings were taken);
// the window bounds and the site toolbar switch are written when the store closes. The
// destructor writes back what is unsaved, reporting a failure instead of throwing.
class SettingsStore : public QObject {
    Q_OBJECT

public:
    explicit SettingsStore(ProgramFolders folders, QObject* parent = nullptr);
    ~SettingsStore() override;

    const ProgramFolders& folders() const { return folders_; }
    const Settings& settings() const { return settings_; }

    // Takes every option but the window bounds and stores them.
    void save(const Settings& settings);
    // Where the main window was when it closed; stored with the site toolbar switch.
    void saveWindowBounds(const QRect& bounds);
    // The site toolbar shows from now on (a site was added to it).
    void showSiteToolbar();
    // The sender of the mail account in use, stored with the next save.
    void useSenderAddress(const QString& address);
    // Reads the record again (a restore replaced the file) and wears its style.
    void reload();
    // The table, for the backup: it is released and reloaded around a restore.
    Table& table() { return table_; }

    // Wears the style file `name` of the style folder; false (and the worn style kept) when it
    // cannot be read.
    bool wearStyle(const QString& name);
    // The name of the style worn; empty while the windows are plain.
    QString wornStyle() const { return wornStyle_; }
    // The style sheet every window but the options dialog wears; empty while plain.
    QString styleSheet() const { return styleSheet_; }
    // The grid text colour of the worn style (ARGB); 0 (the platform's colours) while plain.
    quint32 gridColour() const { return gridColour_; }

signals:
    // The settings changed (every save says so, even of the same settings).
    void changed();
    // Another style is worn.
    void styleChanged();

private:
    void open();

    ProgramFolders folders_;
    Settings settings_;
    Table table_;
    QString wornStyle_;
    QString styleSheet_;
    quint32 gridColour_ = 0;
};

}  // namespace quillon
