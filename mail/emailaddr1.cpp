#include "mail/emailaddr1.h"

TEMailAddr1* EMailAddr1 = nullptr;

TEMailAddr1::TEMailAddr1(QWidget* parent) : QWidget(parent, Qt::Window) {
    EMailAddr1 = this;
    setObjectName("EMailAddr1");
    setWindowTitle("EMail Contacts");
}
