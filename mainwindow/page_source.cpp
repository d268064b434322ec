// The Source button: the active tab's address in the page-source window.
#include <QTabWidget>

#include "mainwindow/main_window.h"

void MainWindow::SourceBtnClick() {
    if (TabControl2->count() == 0 || TabControl2->currentIndex() == -1) return;
    emit pageSourceRequested(CURWIN_URL, "View Web Page Source for - ");
}
