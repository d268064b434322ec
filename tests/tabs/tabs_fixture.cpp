/*
 * Gives the tab tests short forwarders to the running main window and history store, and writes
 * small titled HTML pages into the data folder.
 */
#include "tests/tabs/tabs_fixture.h"

#include <QFile>

#include "mainwindow/history_store.h"

namespace quillon::testing {

void TabsFixture::SetUp() {
    AppFixture::SetUp();
    // Starts the program for every test, so each helper below finds a running main window.
    startApp();
}

void TabsFixture::go(const QString& text) { mainWindow().go(text); }

int TabsFixture::tabCount() const { return mainWindow().tabCount(); }

BrowserTab* TabsFixture::tab(int index) const { return mainWindow().tab(index); }

BrowserTab* TabsFixture::activeTab() const { return mainWindow().activeTab(); }

QStringList TabsFixture::tabTexts() const { return mainWindow().tabTexts(); }

int TabsFixture::historyRows() const { return app->historyStore().count(); }

QString TabsFixture::writePage(const QString& name, const QString& title) {
    // The title goes into both the head and the body, so a test can wait on the web view's title
    // to know the file has loaded.
    return writeDataFile(name, "<html><head><title>" + title.toUtf8() + "</title></head><body>" +
                                   title.toUtf8() + "</body></html>");
}

}  // namespace quillon::testing
