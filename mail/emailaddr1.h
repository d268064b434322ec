/*
 * Declares the EMail Contacts window and a global pointer to it.
 */
#pragma once

#include <QWidget>

class TEMailAddr1 : public QWidget {
    Q_OBJECT

public:
    explicit TEMailAddr1(QWidget* parent = nullptr);
};

extern TEMailAddr1* EMailAddr1;
