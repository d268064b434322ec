// The hand-overs of the list editor and the run list.
#include <QLabel>

#include "app/application.h"
#include "app/show_in_front.h"
#include "collections/list_editor.h"
#include "collections/list_runner.h"
#include "mainwindow/main_window.h"
#include "platform/web/web_view.h"

namespace quillon {

// Connects the main window, list editor and list runner so that each shows the next in front. The
// help pages of the editor and runner go to showHelp. Each lambda's receiver is the window it acts
// for, so Qt drops the connection when that window is destroyed.
void Application::wireLists() {
    MainWindow& main = mainWindow();
    ListEditor& editor = listEditor();
    ListRunner& runner = listRunner();
    QObject::connect(&main, &MainWindow::listEditorRequested, &editor,
                     [&editor] { showInFront(editor); });
    QObject::connect(&editor, &ListEditor::runListRequested, &runner,
                     [&runner] { showInFront(runner); });
    QObject::connect(&editor, &ListEditor::helpRequested, &editor,
                     [this](const QString& page) { showHelp(page); });
    QObject::connect(&runner, &ListRunner::helpRequested, &runner,
                     [this](const QString& page) { showHelp(page); });
    runner.setListStore(*listStore_);
    // The hooks capture the main window by reference, so the runner must not call them after it is
    // gone.
    runner.setMainWindowHooks({
        .openPage = [&main](const QString& address, QLabel* status) -> QPointer<WebView> {
            // The QPointer turns null if the web view is destroyed later.
            return main.openListPage(address, status);
        },
        .showStatus = [&main](const QString& text) { main.showStatus(text); },
        .setListRunning = [&main](bool running) { main.setListRunning(running); },
        .listRunning = [&main] { return main.listRunning(); },
    });
}

}  // namespace quillon
