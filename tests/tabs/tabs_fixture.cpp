#include "tests/tabs/tabs_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "mainwindow/history_store.h"
#include "mainwindow/main_window.h"

namespace quillon::testing {

void TabsFixture::SetUp() {
    AppFixture::SetUp();
    startApp();
}

void TabsFixture::go(const QString& text) {
    mainWindow().addressBox()->setEditText(text);
    mainWindow().button("GoBtn")->click();
}

int TabsFixture::tabCount() const { return mainWindow().browserTabs()->count(); }

BrowserTab* TabsFixture::tab(int index) const {
    return qobject_cast<BrowserTab*>(mainWindow().browserTabs()->widget(index));
}

BrowserTab* TabsFixture::activeTab() const { return mainWindow().activeTab(); }

QStringList TabsFixture::tabTexts() const {
    QStringList texts;
    for (int index = 0; index < tabCount(); ++index) {
        texts << mainWindow().browserTabs()->tabText(index);
    }
    return texts;
}

int TabsFixture::historyRows() const { return app->historyStore().count(); }

QString TabsFixture::writePage(const QString& name, const QString& title) {
    return writeDataFile(name, "<html><head><title>" + title.toUtf8() + "</title></head><body>" +
                                   title.toUtf8() + "</body></html>");
}

}  // namespace quillon::testing
