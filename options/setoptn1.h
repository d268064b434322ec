#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

class TSetOptn1 : public QWidget {
    Q_OBJECT

public:
    explicit TSetOptn1(QWidget* parent = nullptr);

    QListWidget* ListBox1 = nullptr;  // the style list
    QPushButton* ConnectBtn = nullptr;
    QComboBox* CMBUSERS = nullptr;  // the device list, filled by the main window
    QPushButton* SendBtn = nullptr;

    void ConnectBtnClick();
};

extern TSetOptn1* SetOptn1;
