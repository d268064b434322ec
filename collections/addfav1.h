#pragma once

#include <QWidget>

class QComboBox;

class TAddFav1 : public QWidget {
    Q_OBJECT

public:
    explicit TAddFav1(QWidget* parent = nullptr);

    // The list names of ListDefs.cds in key order, each as stored.
    QComboBox* CMBLIST = nullptr;
    // Refills CMBLIST; the selected position stays and no selection change is reported.
    void LoadCMBLIST();

    // The bookmark folders, filled by TBookMarks1::OpenDataFile7. Each item carries its
    // folder row's names, so a name holding the delimiter is never split wrongly.
    QComboBox* CMBBOOKMARKS = nullptr;
    static constexpr int ParentFldrRole = Qt::UserRole;
    static constexpr int FolderRole = Qt::UserRole + 1;
};

extern TAddFav1* AddFav1;
