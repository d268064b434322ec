// The Source button: the active tab's address in the page-source window.
#include <QTabWidget>

#include "help/source_window.h"
#include "mainwindow/main_window.h"
#include "platform/engine/engine.h"

void MainWindow::SourceBtnClick() {
    if (TabControl2->count() == 0 || TabControl2->currentIndex() == -1 || !HTMLView1) return;
    HTMLView1->show();
    HTMLView1->raise();
    HTMLView1->activateWindow();
    quillon::engine().fetchPageSource(CURWIN_URL, "View Web Page Source for - ");
}
