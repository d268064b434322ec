/*
 * Tests how pages' script dialogs (alert, confirm and prompt) appear as panels inside their tab
 * instead of as modal windows. ScriptDialogRun's counting is tested directly. The other tests load
 * a page written to a data file and drive its panels through Steps, a timer-driven queue. They
 * find the visible panel by searching the view's children and click its buttons by object name.
 * Answers come back through the page title, which each script sets from the dialogs' results.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"
#include "platform/web/script_dialog_panel.h"
#include "platform/web/script_dialog_run.h"
#include "tests/support/qt_printers.h"
#include "tests/tabs/tabs_fixture.h"

using quillon::ScriptDialogPanel;
using quillon::ScriptDialogRun;
using quillon::WebView;
using quillon::testing::TabsFixture;
using quillon::testing::waitUntil;

namespace {

// Consecutive dialogs are counted per page. The first three show plainly and the fourth onward
// offer the stop. A different page starts a new row. After stop() the stopped page is refused
// while other pages still show.
TEST(ScriptDialogRun, OffersTheStopAfterThreeInARowAndRefusesOnceStopped) {
    const QUrl page("http://127.0.0.1:1");
    const QUrl other("http://127.0.0.1:2");
    using Verdict = ScriptDialogRun::Verdict;
    ScriptDialogRun run;
    for (const Verdict expected : {Verdict::Show, Verdict::Show, Verdict::Show,
                                   Verdict::ShowWithStop, Verdict::ShowWithStop}) {
        EXPECT_EQ(run.next(page), expected);
    }
    // Another origin starts a row of its own, and coming back starts again.
    EXPECT_EQ(run.next(other), Verdict::Show);
    EXPECT_EQ(run.next(page), Verdict::Show);
    // With the call above this makes four in a row, the point where the stop is on offer, before
    // stop() is called.
    for (int shown = 0; shown < 3; ++shown) run.next(page);
    run.stop();
    EXPECT_EQ(run.next(page), Verdict::Refuse);
    EXPECT_EQ(run.next(page), Verdict::Refuse);
    EXPECT_EQ(run.next(other), Verdict::Show) << "the stop belongs to the page that was stopped";
}

// A page's dialog waits inside the engine's call, so a test cannot wait for it and then act:
// its own wait would return only after the dialog's. The steps run from a timer instead, which
// fires inside any wait; each step runs once its condition holds, in order.
class Steps : public QObject {
public:
    // Steps run in the order added, and a step's act never runs before its ready returns true.
    void add(std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(ready), std::move(act)});
    }
    bool done() const { return next == steps.size(); }
    void start() {
        connect(&timer, &QTimer::timeout, this, [this] {
            // At most one step acts per tick. A later step's condition is therefore tested only
            // after the earlier one has acted, on a later tick.
            if (!done() && steps[next].ready()) steps[next++].act();
        });
        // The timer is never stopped. Ticks after the last step find done() true and do nothing
        // until the Steps object is destroyed.
        timer.start(10);
    }

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    // Index of the step waiting to run. It equals steps.size() once every step has acted.
    size_t next = 0;
    QTimer timer;
};

class ScriptDialogsTest : public TabsFixture {
protected:
    // Writes the script into a page file in the data directory, opens it through go with the
    // "File:" prefix and returns whatever view is active right after.
    WebView* openPage(const QString& name, const QByteArray& script) {
        const QString path =
            writeDataFile(name, "<html><head><title>dialogs</title></head><body><script>" + script +
                                    "</script></body></html>");
        go("File:" + path);
        return mainWindow().activeView();
    }
    // Hidden panels are skipped, so only one actually showing counts. The result is null when none
    // is.
    static ScriptDialogPanel* shownDialog(WebView* view) {
        for (auto* panel : view->findChildren<ScriptDialogPanel*>()) {
            if (panel->isVisible()) return panel;
        }
        return nullptr;
    }
    // findChild returns null for an absent name, so these helpers assume the panel has the named
    // label and buttons.
    static QString message(ScriptDialogPanel* panel) {
        return panel->findChild<QLabel*>("ScriptDialogMessage")->text();
    }
    static void press(ScriptDialogPanel* panel, const char* button) {
        panel->findChild<QPushButton*>(button)->click();
    }
    static QString title(WebView* view) { return engineViewOf(view)->title(); }
};

// The script alerts forever. The first three dialogs are answered with OK and their messages
// recorded. The fourth is left open while its tab is closed.
TEST_F(ScriptDialogsTest, AnAlertLoopHoldsOnlyItsTabAndCloseEndsIt) {
    WebView* looping = openPage("loop.htm", "for (var i = 0;; i++) alert(i);");
    QStringList seen;
    WebView* other = nullptr;
    Steps steps;
    // steps is declared after the locals its lambdas capture. It is destroyed first, so its timer
    // cannot fire into them.
    for (int answered = 0; answered < 3; ++answered) {
        steps.add([&] { return shownDialog(looping) != nullptr; },
                  [&] {
                      seen << message(shownDialog(looping));
                      // Nothing of the program is held: no window is modal, the page's view
                      // alone takes no input.
                      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                      EXPECT_FALSE(engineViewOf(looping)->isEnabled());
                      press(shownDialog(looping), "ScriptDialogOk");
                  });
    }
    // While the fourth waits, the main window opens another tab and closes the looping one.
    steps.add([&] { return shownDialog(looping) != nullptr; },
              [&] {
                  go("http://" + server.host() + "/other");
                  // An ASSERT inside a lambda returns only from that lambda. The step still counts
                  // as done, but the failure is recorded.
                  ASSERT_EQ(tabCount(), 2);
                  other = activeTab()->view();
                  // Switching back to the looping tab, whose dialog must still be showing, makes
                  // the delete button act on that tab rather than on the new one.
                  mainWindow().browserTabs()->setCurrentIndex(0);
                  ASSERT_NE(shownDialog(looping), nullptr);
                  mainWindow().button("DeleteBtn")->click();
              });
    steps.start();

    ASSERT_TRUE(waitUntil([&] { return steps.done(); }));
    // Only three messages are recorded because the fourth step closes the tab instead of reading
    // its message.
    EXPECT_EQ(seen, QStringList({"0", "1", "2"}));
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(activeTab()->view(), other);
    EXPECT_TRUE(waitUntil([&] { return title(other) == "Page /other"; }));
    // The closed page shows no more dialogs and is let go.
    EXPECT_TRUE(waitUntil([&] {
        return engineViewOf(looping)->page()->lifecycleState() ==
               QWebEnginePage::LifecycleState::Discarded;
    }));
    EXPECT_EQ(shownDialog(looping), nullptr);
    // The closed page's view is enabled again, which shows the input block taken for the dialog
    // was lifted.
    EXPECT_TRUE(engineViewOf(looping)->isEnabled());
}

// Fifty alerts run before a confirm and a prompt. The stop box appears first on the fourth panel
// and is ticked there. Every later dialog, including the confirm and the prompt, is then answered
// without a panel.
TEST_F(ScriptDialogsTest, StopDialogsFromThisPageIsOfferedAfterThreeAndAnswersTheRestAtOnce) {
    WebView* view = openPage("many.htm",
                             "for (var i = 0; i < 50; i++) alert(i);"
                             "document.title = 'after ' + confirm('c') + ' ' + prompt('p', 'd');");
    QList<bool> offered;
    Steps steps;
    for (int shown = 0; shown < 4; ++shown) {
        steps.add([&] { return shownDialog(view) != nullptr; },
                  [&] {
                      ScriptDialogPanel* panel = shownDialog(view);
                      auto* stop = panel->findChild<QCheckBox*>("StopDialogsBox");
                      offered << (stop != nullptr);
                      if (stop) {
                          EXPECT_EQ(stop->text(), "Stop dialogs from this page");
                          stop->setChecked(true);
                      }
                      press(panel, "ScriptDialogOk");
                  });
    }
    steps.start();
    ASSERT_TRUE(waitUntil([&] { return steps.done(); }));
    // Exactly four panels are shown, and only the last carries the stop box.
    EXPECT_EQ(offered, QList<bool>({false, false, false, true}));
    // A stopped confirm answers false and a stopped prompt answers null, so the title reads "after
    // false null".
    EXPECT_TRUE(waitUntil([&] { return title(view) == "after false null"; }))
        << title(view).toStdString();
    EXPECT_EQ(shownDialog(view), nullptr);
}

// The script takes OK on the first confirm, Cancel on the second and a typed name on the prompt.
// The title "true false Ann" shows each answer reached the script.
TEST_F(ScriptDialogsTest, ConfirmAndPromptGiveTheUsersAnswers) {
    WebView* view = openPage("ask.htm",
                             "var first = confirm('sure?');"
                             "var second = confirm('really?');"
                             "var typed = prompt('name?', 'default');"
                             "document.title = first + ' ' + second + ' ' + typed;");
    Steps steps;
    steps.add([&] { return shownDialog(view) != nullptr; },
              [&] { press(shownDialog(view), "ScriptDialogOk"); });
    // Each later step waits for its own message, so it cannot act on the previous panel while that
    // panel is still visible.
    steps.add([&] { return shownDialog(view) && message(shownDialog(view)) == "really?"; },
              [&] { press(shownDialog(view), "ScriptDialogCancel"); });
    steps.add([&] { return shownDialog(view) && message(shownDialog(view)) == "name?"; },
              [&] {
                  auto* text = shownDialog(view)->findChild<QLineEdit*>("ScriptDialogText");
                  // The prompt's line edit starts out holding the script's default text.
                  EXPECT_EQ(text->text(), "default");
                  text->setText("Ann");
                  press(shownDialog(view), "ScriptDialogOk");
              });
    steps.start();
    ASSERT_TRUE(waitUntil([&] { return steps.done(); }));
    EXPECT_TRUE(waitUntil([&] { return title(view) == "true false Ann"; }))
        << title(view).toStdString();
}

// The alert fires 500 ms after load, by which time another tab is in front. The tab that asks
// should be brought forward before its panel appears.
TEST_F(ScriptDialogsTest, APageBehindAnotherTabThatAsksIsBroughtToTheFront) {
    WebView* behind = openPage("later.htm", "setTimeout(function () { alert('behind'); }, 500);");
    go("http://" + server.host() + "/front");
    ASSERT_EQ(tabCount(), 2);
    ASSERT_NE(activeTab()->view(), behind);
    bool shownInFront = false;
    Steps steps;
    steps.add([&] { return shownDialog(behind) != nullptr; },
              [&] {
                  // Recorded when the panel is first seen, so it shows the tab had already been
                  // switched by the time the dialog appeared.
                  shownInFront = activeTab()->view() == behind;
                  press(shownDialog(behind), "ScriptDialogOk");
              });
    steps.start();
    ASSERT_TRUE(waitUntil([&] { return steps.done(); }));
    EXPECT_TRUE(shownInFront);
    // Index 0 is the first tab, the one holding the page that asked.
    EXPECT_EQ(mainWindow().browserTabs()->currentIndex(), 0);
}

}  // namespace
