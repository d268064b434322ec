/*
 * Declares the EMail window and a global pointer to its instance.
 */
#pragma once

#include <QWidget>

class TEMail1 : public QWidget {
    Q_OBJECT

public:
    explicit TEMail1(QWidget* parent = nullptr);
};

extern TEMail1* EMail1;
