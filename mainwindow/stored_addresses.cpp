// Addresses the user stored or received open through one door, which keeps script out.
#include <QComboBox>
#include <QLabel>

#include "mainwindow/main_window.h"
#include "platform/web/address_rules.h"

bool MainWindow::openStoredAddress(const QString& address, const std::optional<QString>& pageName,
                                   QLabel* status) {
    const QString scheme = quillon::address::scriptScheme(address);
    if (!scheme.isEmpty()) {
        (status ? status : Label2)->setText(quillon::address::refusedText(scheme));
        return false;
    }
    Edit1->setEditText(address);
    if (pageName) CURWIN_URLNAME = *pageName;
    GoBtnClick();
    return true;
}
