/*
 * Hands a web engine profile's download requests to Downloads. Each request first gets a reserved
 * place, or is cancelled when none can be had, in which case reserve has already announced the
 * failure. Otherwise its folder and name are set and a handler on isFinishedChanged gives the
 * place back with the outcome. Only then is the request accepted.
 */
#include "platform/web/engine_downloads.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "platform/web/downloads.h"

namespace quillon {

namespace {

QString failureReason(const QWebEngineDownloadRequest* request) {
    // Any interrupt is reported in the engine's own words. A download that ended without
    // completing and without an interrupt is called cancelled.
    if (request->interruptReason() != QWebEngineDownloadRequest::NoReason) {
        return request->interruptReasonString();
    }
    return QStringLiteral("cancelled");
}

void startDownload(QWebEngineDownloadRequest* request) {
    const Downloads::Place place = Downloads::instance().reserve(request->suggestedFileName());
    if (place.folder.isEmpty()) {
        request->cancel();
        return;
    }
    request->setDownloadDirectory(place.folder);
    request->setDownloadFileName(place.name);
    // The request is the connection's context, so the handler lives only as long as the request;
    // it keeps its own copy of the place.
    QObject::connect(request, &QWebEngineDownloadRequest::isFinishedChanged, request,
                     [request, place] {
                         // The handler acts only on the change to finished.
                         if (!request->isFinished()) return;
                         if (request->state() == QWebEngineDownloadRequest::DownloadCompleted) {
                             Downloads::instance().complete(place);
                         } else {
                             Downloads::instance().fail(place, failureReason(request));
                         }
                     });
    // Accepting comes last, so the download starts with its folder, name and handler already in
    // place.
    request->accept();
}

}  // namespace

void saveDownloads(QWebEngineProfile* profile) {
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &startDownload);
}

}  // namespace quillon
