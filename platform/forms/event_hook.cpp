/*
 * The hook is a child of its target, so it is deleted along with the target, and install() needs
 * to return nothing.
 */
#include "platform/forms/event_hook.h"

namespace quillon {

EventHook::EventHook(QObject* target, Handler onEvent)
    : QObject(target), handler_(std::move(onEvent)) {
    target->installEventFilter(this);
}

void EventHook::install(QObject* target, Handler handler) {
    new EventHook(target, std::move(handler));
}

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    return handler_(event) || QObject::eventFilter(watched, event);
}

}  // namespace quillon
