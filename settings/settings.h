#pragma once

#include <QRect>
#include <QString>
#include <array>

namespace quillon {

// Where the main window opens when no bounds are stored.
inline const QRect kDefaultWindowBounds(10, 10, 1118, 646);
// The style worn until the user saves another.
inline const QString kDefaultStyleName = QStringLiteral("Air.Style");

// The folders of the program that are not options: the data folder (the working folder at
// start-up) holds the tables, the styles and help pages are installed beside the program.
struct ProgramFolders {
    QString data;
    QString styles;
    QString help;
    QString bookmarks;

    // The file `name` of the data folder.
    QString dataFile(const QString& name) const { return data + "/" + name; }
    QString bookmarksFile(const QString& name) const { return bookmarks + "/" + name; }
    QString styleFile(const QString& name) const;
};

// Every option the user sets, as the options record stores them.
struct Settings {
    QString styleName = kDefaultStyleName;
    QString downloadFolder;
    std::array<QString, 5> startPages;
    // The start pages open when the program starts.
    bool showStartPages = false;
    QString senderAddress;
    std::array<QString, 10> recentRecipients;
    // A new mail is addressed to every recent recipient.
    bool autoFillRecipients = false;
    bool showSiteToolbar = false;
    // The name the device link announces.
    QString deviceUserName;
    // The picture shown while no browser tab is open.
    QString backgroundPicture;
    QRect windowBounds = kDefaultWindowBounds;

    bool operator==(const Settings&) const = default;

    // What a new data folder starts with.
    static Settings defaults(const ProgramFolders& folders);
};

}  // namespace quillon
