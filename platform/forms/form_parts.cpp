/*
 * Builds the named controls that every form uses. Each function allocates a fresh widget with no
 * parent, so the layout or widget the caller adds it to becomes its owner.
 */
#include "platform/forms/form_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillon::forms {

QLineEdit* newBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

QLineEdit* addLabelledBox(QGridLayout* grid, int row, const QString& name, const QString& caption) {
    QLineEdit* box = newBox(name);
    auto* label = new QLabel(caption);
    // The buddy link lets the label's caption, and any mnemonic in it, move focus to the box.
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

QCheckBox* newCheckBox(const QString& name, const QString& caption) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

QPushButton* newButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

}  // namespace quillon::forms
