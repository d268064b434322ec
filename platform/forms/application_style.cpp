#include "platform/forms/application_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace quillon {

namespace {

// An icon that asks for the real one the first time anything about it is wanted.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> load)
        : state_(std::make_shared<State>(State{std::move(load), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State iconState) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, iconState);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State iconState) override {
        return icon().pixmap(size, mode, iconState);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State iconState,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, iconState);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State iconState) override {
        return icon().actualSize(size, mode, iconState);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State iconState) override {
        return icon().availableSizes(mode, iconState);
    }
    QString iconName() override { return icon().name(); }
    // Known without reading: the style's tool bar arrows always have an image.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("quillon-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State {
        std::function<QIcon()> load;
        std::optional<QIcon> loaded;
    };

    QIcon icon() {
        if (!state_->loaded) state_->loaded = state_->load();
        return *state_->loaded;
    }

    // Shared by the copies an icon makes of its engine: the image is read once.
    std::shared_ptr<State> state_;
};

}  // namespace

QIcon ApplicationStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The option is only borrowed for the call: what the arrow depends on is the direction.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), which, direction] {
        if (!base) return QIcon();
        QStyleOption directed;
        directed.direction = direction;
        return base->standardIcon(which, &directed);
    }));
}

}  // namespace quillon
