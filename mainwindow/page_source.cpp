// The Source button: the active tab's address in the page-source window.
#include <QTabWidget>

#include "mainwindow/main_window.h"

void MainWindow::showPageSource() {
    if (browserTabs_->count() == 0 || browserTabs_->currentIndex() == -1) return;
    emit pageSourceRequested(shownAddress_, "View Web Page Source for - ");
}
