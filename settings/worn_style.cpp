/*
 * Gives the list of style names, maps a position in that list to a grid text colour, reads a style
 * file's text, and re-dresses a shown window whenever the settings store emits styleChanged.
 */
#include "settings/worn_style.h"

#include <QFile>
#include <QWidget>

#include "settings/settings_store.h"

namespace quillon {

const QStringList& styleNames() {
    // Built once on first call and handed out by reference; gridColorForStyle's positions count in
    // this order.
    static const QStringList names = {"Air.Style",
                                      "Amakrits.Style",
                                      "AquaGraphite.style",
                                      "Blend.Style",
                                      "Dark.style",
                                      "FMX.Platform.iOS.style",
                                      "FMX.Platform.Mac.style",
                                      "FMX.Platform.Win.style",
                                      "GoldenGraphite.style",
                                      "iOS.Style",
                                      "iOSNative.Style",
                                      "Light.Style",
                                      "Mac.Style",
                                      "MacBlue.Style",
                                      "MacGraphite.Style",
                                      "RubyGraphite.style",
                                      "Windows7.Style",
                                      "None"};
    return names;
}

// The ranges are tested in rising order, so each branch covers the positions above the previous
// bound: position 6 (FMX.Platform.Mac.style) fails the first test and returns at the second.
// Negative positions take the first branch, and 17 ("None") and above keep current.
quint32 gridColorForStyle(int position, quint32 current) {
    if (position < 5) return 0xFFFFFFFF;
    if (position <= 7) return 0xFF0000FF;
    if (position == 8) return 0xFFFFA500;
    if (position <= 11) return 0xFF000000;
    if (position <= 14) return 0xFF000080;
    if (position == 15) return 0xFFF0FBFF;
    if (position == 16) return 0xFF8A2BE2;
    return current;
}

std::optional<QString> readStyleSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

void followStyle(SettingsStore& settings, QWidget* window, const std::function<void()>& dress) {
    // The window is the connection's context, so the connection ends with it; a hidden window is
    // skipped here and is dressed when it shows.
    QObject::connect(&settings, &SettingsStore::styleChanged, window, [window, dress] {
        if (window->isVisible()) dress();
    });
}

}  // namespace quillon
