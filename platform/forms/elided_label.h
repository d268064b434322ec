#pragma once

#include <QLabel>

// A one-line label whose text, however long, never widens its window: it asks for no width of
// its own and shows what does not fit as an ellipsis. text() stays the whole text.
namespace quillon::forms {

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon::forms
