#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace quillon {
class ListStore;
class WebView;
}  // namespace quillon

// The run list: a URL list shown as a slide show. The first address opens in a new browser
// tab; on every tick of the timer the tab's view moves on to the next address of the list.
class ListRunner : public QWidget {
    Q_OBJECT

public:
    explicit ListRunner(QWidget* parent = nullptr);
    // The list choice shows this store's lists and follows them from now on.
    void setListStore(quillon::ListStore& store);

    QComboBox* CMBLIST = nullptr;  // its text names the list to run
    QComboBox* CMBTIME = nullptr;
    QCheckBox* CHKLOOP = nullptr;
    QPushButton* OKBtn = nullptr;  // "Run", or "Stop" during a run
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    // Says why a run did not start and which addresses a run passed over.
    QLabel* statusLabel = nullptr;
    QTimer* Timer1 = nullptr;  // ticks Timer1Timer from creation on, every interval

    // Seconds per page for each item of CMBTIME.
    std::array<int, 21> RUNTIME_ARR{};
    // The addresses of the running list, page 0 first.
    QStringList WEBPAGE_ARR;
    int INDX_POS = 0;

    void OKBtnClick();
    // One tick of the timer: the next page, the first page again, or the end of the run.
    void Timer1Timer();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Fills the list choice again, keeping the chosen name when it is still there.
    void refillListChoice();
    // Takes the main window's style (and the grid colour that goes with it).
    void wearMainStyle();
    // Sets the timer's interval; an unchanged interval keeps its countdown running.
    void setInterval(int seconds);
    // The seconds of the time box's selected item; false when no item is selected.
    bool selectedTime(int& seconds) const;
    // The first page from `from` on that may be opened, or -1; every page passed over because
    // it would run script is named in the status line.
    int nextOpenablePage(int from);
    void endRun();

    quillon::ListStore* listStore = nullptr;
    // The web view of the tab the run opened; it knows when that tab closed.
    QPointer<quillon::WebView> drivenView;
    // The name of the running list, as the status line shows it.
    QString runningList;
};

extern ListRunner* RunList1;
