#pragma once

#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <memory>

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
// text, and handed to the mail window as the text of a forward.
class SourceWindow : public QWidget {
    Q_OBJECT

public:
    explicit SourceWindow(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~SourceWindow() override;

    QToolBar* ToolBar1 = nullptr;
    QPushButton* EMailBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QProgressBar* Busy = nullptr;  // runs while a fetch is under way
    quillon::text::SourceView* Memo1 = nullptr;

    // Fetches the address in the background; when it arrives the memo shows it and the caption
    // becomes captionPrefix + address. A failure is reported and changes neither. A fetch
    // asked for while one runs replaces it.
    void FetchSource(const QString& address, const QString& captionPrefix);
    bool fetching() const { return fetching_; }
    // The source shown, exactly as received and decoded.
    const QString& SourceText() const { return source_; }

    void EMailBtnClick();
    void HelpBtnClick();

    quillon::pagesource::FetchLimits Limits;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window gives up the fetch under way.
    void hideEvent(QHideEvent* event) override;

signals:
    // The source arrived and the memo shows it under the new caption.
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

    std::unique_ptr<quillon::net::CookieJar> cookies_;
    QThreadPool pool_;
    quillon::jobs::CancelToken cancel_;
    bool fetching_ = false;
    std::unique_ptr<Request> waiting_;  // asked for while another fetch ran
    QString source_;
};

extern SourceWindow* HTMLView1;
