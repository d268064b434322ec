/*
 * Builds the device-link profile text from a user name and a number.
 */
#include "mainwindow/profile_text.h"

namespace quillon {

QString profileText(const QString& userName, int number) {
    const QString user = userName.trimmed().isEmpty() ? QString() : userName + " ";
    return "QuillonApp1:" + user + QString::number(number);
}

}  // namespace quillon
