#pragma once

#include <QString>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The small parts every window builds its controls from. Each part carries its object name,
// which tests and the accessibility checks find it by; a captioned box gets a buddy label, so
// assistive technology announces it by its caption.
namespace quillon::forms {

QLineEdit* newBox(const QString& name);
// The label in column 0 and the box in column 1 of `row`.
QLineEdit* addLabelledBox(QGridLayout* grid, int row, const QString& name, const QString& caption);
QCheckBox* newCheckBox(const QString& name, const QString& caption);
QPushButton* newButton(const QString& name, const QString& caption);

}  // namespace quillon::forms
