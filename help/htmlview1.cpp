#include "help/htmlview1.h"

THTMLView1* HTMLView1 = nullptr;

THTMLView1::THTMLView1(QWidget* parent) : QWidget(parent, Qt::Window) {
    HTMLView1 = this;
    setObjectName("HTMLView1");
    setWindowTitle("View Web Page Source");
}
