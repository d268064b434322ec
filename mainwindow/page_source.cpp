// The Source button: the active tab's address in the page-source window.
#include <QTabWidget>

#include "help/htmlview1.h"
#include "mainwindow/quillon1.h"
#include "platform/engine/engine.h"

void TQuillon1::SourceBtnClick() {
    if (TabControl2->count() == 0 || TabControl2->currentIndex() == -1 || !HTMLView1) return;
    HTMLView1->show();
    HTMLView1->raise();
    HTMLView1->activateWindow();
    quillon::engine().fetchPageSource(CURWIN_URL, "View Web Page Source for - ");
}
