#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "platform/link/connection.h"
#include "platform/link/link_state.h"
#include "platform/link/types.h"

namespace quillon::link {

// Takes one resource from an authenticated resource connection: a "resource" header with the
// description and the size, then data frames with exactly that many bytes, all within one
// time limit. The connection already counts against the budget; the announced bytes are taken
// from it at the header ("busy" when they do not fit) and given back when the resource is
// dropped, or by whoever handles it once delivered. Only a whole resource is acknowledged and
// reported; anything else closes the connection. Deletes itself.
class ResourceReceiver : public QObject {
    Q_OBJECT
public:
    ResourceReceiver(std::shared_ptr<LinkState> state, Connection* connection,
                     QString targetProfileId, ReceivedResource sender,
                     std::chrono::milliseconds limit, QObject* parent = nullptr);
    ~ResourceReceiver() override;

    QString senderManagerId() const { return resource_.senderManagerId; }
    // Ends the connection without delivering anything.
    void drop();

signals:
    void completed(const QString& targetProfileId, const quillon::link::ReceivedResource& resource);

private:
    void onFrame(const Frame& frame);
    bool takeHeader(const Frame& frame);
    void complete();

    std::shared_ptr<LinkState> state_;
    Connection* connection_;
    QString targetProfileId_;
    ReceivedResource resource_;
    qint64 expectedBytes_ = -1;
    qint64 reservedBytes_ = 0;
    bool done_ = false;
    bool busy_ = false;
    QTimer deadline_;
};

}  // namespace quillon::link
