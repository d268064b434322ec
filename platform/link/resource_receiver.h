#pragma once

#include <QObject>
#include <QTimer>

#include "platform/link/connection.h"
#include "platform/link/types.h"

namespace quillon::link {

// Takes one resource from an authenticated resource connection: a "resource" header with the
// description and the size, then data frames with exactly that many bytes. Only a whole
// resource is acknowledged and reported; anything else closes the connection. Deletes itself.
class ResourceReceiver : public QObject {
    Q_OBJECT
public:
    ResourceReceiver(Connection* connection, QString targetProfileId, ReceivedResource sender,
                     std::chrono::milliseconds idleLimit, QObject* parent = nullptr);

signals:
    void completed(const QString& targetProfileId, const quillon::link::ReceivedResource& resource);

private:
    void onFrame(const Frame& frame);
    bool takeHeader(const Frame& frame);
    void complete();
    void drop();

    Connection* connection_;
    QString targetProfileId_;
    ReceivedResource resource_;
    qint64 expectedBytes_ = -1;
    QTimer idleTimer_;
};

}  // namespace quillon::link
