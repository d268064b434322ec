/*
 * Creates the top-level EMail window and records it in EMail1.
 */
#include "mail/email1.h"

TEMail1* EMail1 = nullptr;

TEMail1::TEMail1(QWidget* parent) : QWidget(parent, Qt::Window) {
    EMail1 = this;
    setObjectName("EMail1");
    setWindowTitle("EMail");
}
