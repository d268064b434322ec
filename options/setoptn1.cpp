/*
 * Builds a plain options window: the style list, the Connect button, the device combo and a
 * disabled Send button, stacked in one column. The constructor records the window in the global
 * SetOptn1 pointer. Connect turns on the main window's TethMangr1 and TetheringAppProfile1 if
 * either is off, then calls FindList.
 */
#include "options/setoptn1.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/quillon1.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "tables/opener.h"

// Set by the constructor, so it points to the window constructed last.
TSetOptn1* SetOptn1 = nullptr;

TSetOptn1::TSetOptn1(QWidget* parent) : QWidget(parent, Qt::Window) {
    SetOptn1 = this;
    setObjectName("SetOptn1");
    setWindowTitle("Set Options");

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Styles");
    // A fixed list with "None" last.
    ListBox1->addItems({"Air.Style", "Amakrits.Style", "AquaGraphite.style", "Blend.Style",
                        "Dark.style", "FMX.Platform.iOS.style", "FMX.Platform.Mac.style",
                        "FMX.Platform.Win.style", "GoldenGraphite.style", "iOS.Style",
                        "iOSNative.Style", "Light.Style", "Mac.Style", "MacBlue.Style",
                        "MacGraphite.Style", "RubyGraphite.style", "Windows7.Style", "None"});

    ConnectBtn = new QPushButton("Connect", this);
    ConnectBtn->setObjectName("ConnectBtn");
    CMBUSERS = new QComboBox(this);
    CMBUSERS->setObjectName("CMBUSERS");
    CMBUSERS->setAccessibleName("Devices");
    CMBUSERS->setEditable(true);
    CMBUSERS->setInsertPolicy(QComboBox::NoInsert);
    SendBtn = new QPushButton("Send", this);
    SendBtn->setObjectName("SendBtn");
    // Starts disabled, and no code in this file enables it.
    SendBtn->setEnabled(false);
    connect(ConnectBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { ConnectBtnClick(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(ConnectBtn);
    layout->addWidget(CMBUSERS);
    layout->addWidget(SendBtn);
}

void TSetOptn1::ConnectBtnClick() {
    // Each one is enabled only when it is off, and both are enabled before FindList runs.
    if (!Quillon1->TethMangr1->isEnabled()) Quillon1->TethMangr1->setEnabled(true);
    if (!Quillon1->TetheringAppProfile1->isEnabled())
        Quillon1->TetheringAppProfile1->setEnabled(true);
    Quillon1->FindList();
}
