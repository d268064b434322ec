#pragma once

#include <QObject>
#include <functional>

class QEvent;

namespace quillon {

// Hands every event of one object to a function before the object sees it; the function
// returns true to keep the event from the object. Lives as long as the object.
class EventHook : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(QEvent*)>;

    static void install(QObject* target, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventHook(QObject* target, Handler onEvent);

    Handler handler_;
};

}  // namespace quillon
