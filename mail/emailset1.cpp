/*
 * Builds the EMail Setup window with a single Send button in a vertical layout, and records the
 * window in EMailSet1.
 */
#include "mail/emailset1.h"

#include <QPushButton>
#include <QVBoxLayout>

TEMailSet1* EMailSet1 = nullptr;

TEMailSet1::TEMailSet1(QWidget* parent) : QWidget(parent, Qt::Window) {
    EMailSet1 = this;
    setObjectName("EMailSet1");
    setWindowTitle("EMail Setup");

    SendBtn = new QPushButton("Send", this);
    SendBtn->setObjectName("SendBtn");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SendBtn);
}
