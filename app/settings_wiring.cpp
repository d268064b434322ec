// Every window follows the settings store: the style it wears, and what the settings say.
#include "app/application.h"
#include "app/windows.h"
#include "settings/settings_store.h"

namespace quillon {

void Application::wireSettings() {
    SettingsStore& settings = *settingsStore_;
    listEditor().setSettingsStore(settings);
    addToDialog().setSettingsStore(settings);
    bookmarksWindow().setSettingsStore(settings);
    // The add-to dialog takes a newly worn style even while hidden.
    QObject::connect(
        &settings, &SettingsStore::styleChanged, &addToDialog(),
        [&settings, dialog = &addToDialog()] { dialog->setStyleSheet(settings.styleSheet()); });
}

void Application::wireSettingsOfOtherWindows() {
    SettingsStore& settings = *settingsStore_;
    listRunner().setSettingsStore(settings);
    passwordsWindow().setSettingsStore(settings);
    newFolderDialog().setSettingsStore(settings);
    accountsDialog().setSettingsStore(settings);
    addressBook().setSettingsStore(settings);
    helpWindow().setSettingsStore(settings);
    tileEditDialog().setSettingsStore(settings);
    QObject::connect(&optionsDialog(), &OptionsDialog::helpRequested, &helpWindow(),
                     [this](const QString& page) { showHelp(page); });
}

}  // namespace quillon
