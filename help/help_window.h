#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;
class QToolBar;

namespace quillon {
class WebView;
}

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The help window: the help pages in a web view of its own, the topic list with type-ahead,
// back and forward through the pages shown, and About.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    // What every Help button asks for: shows this window on page, also when it is already open
    // on another page. Asked for from a modal window, the help window opens as its companion
    // and takes clicks while the modal window stays open.
    void showTopic(const QString& page);
    // The page asked for last (by a Help button, Index or a topic), as it was asked for.
    const QString& requestedPage() const { return page_; }
    // About opens the store's address in the main window through this.
    void setAddressOpener(std::function<void(const QString&)> opener);

    // Showing the window while it is open runs the showing steps again, so that help asked for
    // while the window is open always gets its page.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareShowing();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    void buildToolBar();
    void buildTopicPanel();
    void createPageView();
    void returnToPageView();
    void placeTopicPanel();
    QPushButton* addToolButton(const QString& name, const QString& caption);

    void showIndex();
    void goForward();
    void goBack();
    void toggleTopicPanel();
    void openStorePage();
    void selectTypedTopic();
    void searchBoxKeyPressed(int key);
    void openChosenTopic();
    void loadTopicPages();
    void showRequestedPage();

    QToolBar* toolBar_ = nullptr;
    QPushButton* indexButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* priorButton_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QPushButton* aboutButton_ = nullptr;
    QWidget* pageArea_ = nullptr;
    // Made the first time the window is shown, so that the web engine starts only when needed.
    quillon::WebView* pageView_ = nullptr;
    QWidget* topicPanel_ = nullptr;
    QComboBox* searchBox_ = nullptr;
    QListWidget* topicList_ = nullptr;

    // The page of each topic, by row of the topic list.
    QStringList topicPages_;
    // True while Find shows the topic panel.
    bool searching_ = false;
    QString page_;
    std::function<void(const QString&)> openAddress_;
};
