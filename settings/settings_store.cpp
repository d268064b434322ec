/*
 * Keeps the settings in memory and stores them in the options table. open resets them to the
 * defaults, then lays the stored record over them and wears its style. save takes new settings but
 * keeps the current window bounds, emits changed, then posts and saves the file. The other setters
 * change memory only, or post without saving the file.
 */
#include "settings/settings_store.h"

#include "settings/options_record.h"
#include "settings/worn_style.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon {

SettingsStore::SettingsStore(ProgramFolders folders, QObject* parent)
    : QObject(parent), folders_(std::move(folders)), table_(schemas::options()) {
    open();
}

SettingsStore::~SettingsStore() { closeReporting(table_); }

void SettingsStore::open() {
    // Defaults come first, so a failed open or an empty table leaves them in place.
    settings_ = Settings::defaults(folders_);
    if (!openOrCreate(table_, folders_.dataFile("Options.cds"))) return;
    // The record is the first row in ID order.
    table_.setIndexFieldNames("ID");
    table_.first();
    if (table_.isEmpty()) return;
    settings_ = options_record::read(table_, settings_);
    wearStyle(settings_.styleName);
}

void SettingsStore::reload() {
    open();
    emit changed();
}

// The window bounds are kept, since only saveWindowBounds sets them. changed is emitted before
// writing, so listeners hold the new settings even if saveToFile throws.
void SettingsStore::save(const Settings& settings) {
    const QRect bounds = settings_.windowBounds;
    settings_ = settings;
    settings_.windowBounds = bounds;
    emit changed();
    options_record::write(table_, settings_);
    table_.saveToFile();
}

// Posted only; the file is not saved here.
void SettingsStore::saveWindowBounds(const QRect& bounds) {
    settings_.windowBounds = bounds;
    options_record::writeWindowPlace(table_, settings_);
}

// No signal when nothing changes; the record gets the value with the next save or window save.
void SettingsStore::showSiteToolbar() {
    if (settings_.showSiteToolbar) return;
    settings_.showSiteToolbar = true;
    emit changed();
}

void SettingsStore::useSenderAddress(const QString& address) {
    if (settings_.senderAddress == address) return;
    settings_.senderAddress = address;
    emit changed();
}

// The grid colour changes only for a name found in styleNames; for any other name the previous
// colour stays.
bool SettingsStore::wearStyle(const QString& name) {
    const std::optional<QString> sheet = readStyleSheet(folders_.styleFile(name));
    if (!sheet) return false;
    styleSheet_ = *sheet;
    wornStyle_ = name;
    const qsizetype position = styleNames().indexOf(name);
    if (position >= 0) gridColour_ = gridColorForStyle(int(position), gridColour_);
    emit styleChanged();
    return true;
}

}  // namespace quillon
