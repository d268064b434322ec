#pragma once

#include <QString>
#include <QWidget>

// The page-source window as the rest of the program sees it. The window itself, with the
// client that fetches, lives in the engine module (engine().newPageSourceWindow()).
class AbstractSourceWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Fetches the address in the background; when it arrives the window shows it and the
    // caption becomes captionPrefix + address. A failure is reported and changes neither. A
    // fetch asked for while one runs replaces it.
    virtual void fetchSource(const QString& address, const QString& captionPrefix) = 0;

signals:
    void helpRequested(const QString& page);
    // E-Mail: the source shown, to be forwarded by mail.
    void forwardRequested(const QString& source);
};
