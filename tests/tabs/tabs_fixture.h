#pragma once

#include "mainwindow/browser_tab.h"
#include "tests/support/app_fixture.h"
#include "tests/support/wait_until.h"
#include "tests/tabs/page_server.h"

namespace quillon::testing {

// The program started in a fresh data folder, with a page server on 127.0.0.1.
class TabsFixture : public AppFixture {
protected:
    void SetUp() override;

    // Types the text into the address box and presses Go.
    void go(const QString& text);
    int tabCount() const;
    BrowserTab* tab(int index) const;
    BrowserTab* activeTab() const;
    QStringList tabTexts() const;
    int historyRows() const;
    // Writes a small page into the data folder and returns its full path.
    QString writePage(const QString& name, const QString& title);

    PageServer server;
};

}  // namespace quillon::testing
