// The hand-overs of the list editor and the run list.
#include <QLabel>

#include "app/application.h"
#include "collections/list_editor.h"
#include "collections/list_runner.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "platform/web/web_view.h"

namespace quillon {

namespace {

void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void Application::wireLists() {
    MainWindow& main = mainWindow();
    ListEditor& editor = listEditor();
    ListRunner& runner = listRunner();
    QObject::connect(&main, &MainWindow::listEditorRequested, &editor,
                     [&editor] { showInFront(editor); });
    QObject::connect(&editor, &ListEditor::runListRequested, &runner,
                     [&runner] { showInFront(runner); });
    QObject::connect(&editor, &ListEditor::helpRequested, &editor, &HelpWindow::ShowHelp);
    QObject::connect(&runner, &ListRunner::helpRequested, &runner, &HelpWindow::ShowHelp);
    runner.setListStore(*listStore_);
    runner.setMainWindowHooks({
        .openPage = [&main](const QString& address, QLabel* status) -> QPointer<WebView> {
            if (!main.openStoredAddress(address, std::nullopt, status)) return nullptr;
            const int slot = main.WKCOUNT;
            if (slot <= 0 || slot >= int(main.WkWebBrowser.size())) return nullptr;
            return main.WkWebBrowser[slot];
        },
        .showStatus = [&main](const QString& text) { main.Label2->setText(text); },
        .setListRunning = [&main](bool running) { main.RUNLIST_FLG = running; },
        .listRunning = [&main] { return main.RUNLIST_FLG; },
    });
}

}  // namespace quillon
