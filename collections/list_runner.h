#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace quillon {
class ListStore;
class WebView;
}  // namespace quillon

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The run list: a URL list shown as a slide show. The first address opens in a new browser
// tab; on every tick of the timer the tab's view moves on to the next address of the list.
class ListRunner : public QWidget {
    Q_OBJECT

public:
    // What a run needs of the main window, where its pages show.
    struct MainWindowHooks {
        // Opens a stored address in a new tab and gives the tab's view; nullptr when the
        // address was refused, with the reason in `status`.
        std::function<QPointer<quillon::WebView>(const QString& address, QLabel* status)> openPage;
        std::function<void(const QString& text)> showStatus;
        // Whether a list runs, kept by the main window.
        std::function<void(bool running)> setListRunning;
        std::function<bool()> listRunning;
    };

    explicit ListRunner(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    // The list choice shows this store's lists and follows them from now on.
    void setListStore(quillon::ListStore& store);
    void setMainWindowHooks(MainWindowHooks hooks) { mainWindow_ = std::move(hooks); }

    // The run as it stands: whether a list runs, the view its pages show in, its addresses and
    // the position of the page shown.
    bool running() const;
    QPointer<quillon::WebView> runView() const { return runView_; }
    const QStringList& pages() const { return pages_; }
    int pagePosition() const { return pagePosition_; }

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void prepareToShow();
    // "Run" starts the chosen list; "Stop" ends the run.
    void runOrStop();
    void startRun(const QString& name);
    // One tick of the timer: the next page, the first page again, or the end of the run.
    void turnPage();
    // Fills the list choice again, keeping the chosen name when it is still there.
    void refillListChoice();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // Sets the timer's interval; an unchanged interval keeps its countdown running.
    void setInterval(int seconds);
    // The seconds of the time box's selected item; false when no item is selected.
    bool selectedTime(int& seconds) const;
    // The first page from `from` on that may be opened, or -1; every page passed over because
    // it would run script is named in the status line.
    int nextOpenablePage(int from);
    void setListRunning(bool running);
    void endRun();

    QComboBox* listChoice_ = nullptr;  // its text names the list to run
    QComboBox* timeChoice_ = nullptr;
    QCheckBox* repeatBox_ = nullptr;
    QPushButton* runButton_ = nullptr;  // "Run", or "Stop" during a run
    // Says why a run did not start and which addresses a run passed over.
    QLabel* statusLabel_ = nullptr;
    QTimer* pageTimer_ = nullptr;  // ticks from creation on, every interval

    quillon::ListStore* listStore_ = nullptr;
    MainWindowHooks mainWindow_;
    // The web view of the tab the run opened; it knows when that tab closed.
    QPointer<quillon::WebView> runView_;
    // The addresses of the running list, page 0 first.
    QStringList pages_;
    int pagePosition_ = 0;
    // The name of the running list, as the status line shows it.
    QString runningList_;
};
