/*
 * Declares the page-source window class and its global instance pointer.
 */
#pragma once

#include <QWidget>

class THTMLView1 : public QWidget {
    Q_OBJECT

public:
    explicit THTMLView1(QWidget* parent = nullptr);
};

extern THTMLView1* HTMLView1;
