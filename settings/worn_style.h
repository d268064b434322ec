#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

namespace quillon {

class SettingsStore;

// The styles the user chooses from, in the order the options dialog lists them; the last,
// "None", stands for no style.
const QStringList& styleNames();

// The grid text colour (ARGB) for a position of the style list; positions past the last style
// ("None") keep the current colour.
quint32 gridColorForStyle(int position, quint32 current);

// The text of a style file; nothing when the file cannot be read.
std::optional<QString> readStyleSheet(const QString& path);

// The window wears the store's style when it shows (dress is called then by the window itself)
// and, through this, again at once when the worn style changes while it is shown.
void followStyle(SettingsStore& settings, QWidget* window, const std::function<void()>& dress);

}  // namespace quillon
