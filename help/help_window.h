#pragma once

#include <QStringList>
#include <QWidget>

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

    // What every Help button does: stores page in the main window's HELP_FILE and shows this
    // window on it, also when it is already open on another page.
    static void ShowHelp(const QString& page);

    // Showing the window while it is open runs the showing steps again, so that a Help button
    // that stores HELP_FILE and shows this window always gets its page.
    void setVisible(bool visible) override;

    QToolBar* ToolBar1 = nullptr;
    QPushButton* IndexBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* PriorBtn = nullptr;
    QPushButton* FindBtn = nullptr;
    QPushButton* About = nullptr;
    // Made the first time the window is shown, so that the web engine starts only when needed.
    quillon::WebView* WebBrowser1 = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* CMBINDEX = nullptr;
    QListWidget* ListBox1 = nullptr;

    // The page of each topic, by row of ListBox1.
    QStringList HTML_FILE_ARR;
    // True while Find shows the topic panel.
    bool SEARCHON_FLG = false;

    void IndexBtnClick();
    void NextBtnClick();
    void PriorBtnClick();
    void FindBtnClick();
    void AboutClick();
    void CMBINDEXChange();
    void CMBINDEXKeyDown(int key);
    void ListBox1DblClick();
    void LoadHTMLArray();
    void NewPage();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    void buildToolBar();
    void buildTopicPanel();
    void createWebBrowser();
    void returnToPageView();
    void placeTopicPanel();
    QPushButton* addToolButton(const QString& name, const QString& caption);

    QWidget* pageArea = nullptr;
};

extern HelpWindow* HelpWin1;
