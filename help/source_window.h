#pragma once

#include <QString>
#include <QThreadPool>
#include <memory>

#include "help/abstract_source_window.h"
#include "help/page_source.h"
#include "platform/jobs/background_job.h"

class QProgressBar;
class QPushButton;
class QToolBar;

namespace quillon::net {
class CookieJar;
}
namespace quillon::text {
class SourceView;
class SourceLines;
}  // namespace quillon::text

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The page-source window: the HTML source of an address, fetched again and shown as plain
// text; E-Mail asks for it to be forwarded by mail, Help for its help page.
class SourceWindow : public AbstractSourceWindow {
    Q_OBJECT

public:
    explicit SourceWindow(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~SourceWindow() override;

    void fetchSource(const QString& address, const QString& captionPrefix) override;
    bool fetching() const { return fetching_; }
    // The source shown, exactly as received and decoded.
    const QString& sourceText() const { return source_; }
    // Limits for the fetches started from now on.
    void setFetchLimits(const quillon::pagesource::FetchLimits& limits) { limits_ = limits; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window gives up the fetch under way.
    void hideEvent(QHideEvent* event) override;

signals:
    // The source arrived and the window shows it under the new caption.
    void sourceShown();
    // A fetch ended: the whole source shown, or the failure reported.
    void fetchFinished();

private:
    struct Request {
        QString address;
        QString captionPrefix;
    };
    void start(const Request& request);
    void finish(const Request& request, const quillon::pagesource::FetchResult& result,
                const std::shared_ptr<quillon::text::SourceLines>& lines);
    void setBusy(bool busy);
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;

    QToolBar* toolBar_ = nullptr;
    QPushButton* mailButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QProgressBar* busyBar_ = nullptr;  // runs while a fetch is under way
    quillon::text::SourceView* sourceView_ = nullptr;

    quillon::pagesource::FetchLimits limits_;
    std::unique_ptr<quillon::net::CookieJar> cookies_;
    QThreadPool pool_;
    quillon::jobs::CancelToken cancel_;
    bool fetching_ = false;
    std::unique_ptr<Request> waiting_;  // asked for while another fetch ran
    QString source_;
};
