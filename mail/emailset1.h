#pragma once

#include <QWidget>

class QPushButton;

class TEMailSet1 : public QWidget {
    Q_OBJECT

public:
    explicit TEMailSet1(QWidget* parent = nullptr);

    QPushButton* SendBtn = nullptr;  // sends the account to the paired device
};

extern TEMailSet1* EMailSet1;
