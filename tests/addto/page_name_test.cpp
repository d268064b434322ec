/*
 * Checks that a page typed into the address box and opened is named by its own address once a
 * second page is opened after it. The check covers the history table, the Add To dialog's status
 * line, the stored sites and the toolbar's site button. The pages are local files with no title.
 */
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/forms.h"
#include "tables/schemas.h"
#include "tests/addto/add_to_fixture.h"
#include "tests/support/stored_rows.h"
#include "tests/support/wait_until.h"

namespace quillon::testing {
namespace {

using PageNameTest = AddToFixture;

// Two pages without a title of their own, typed one after the other: everything that names
// the current page names the second one by its own address.
TEST_F(PageNameTest, ATypedPageIsAddedUnderItsOwnNameNotThePreviousPages) {
    const QString index = "File:" + writeDataFile("index.html", "<html><body>1</body></html>");
    const QString second = "File:" + writeDataFile("page2.html", "<html><body>2</body></html>");
    startApp();
    // Reads the first two fields after field 0 of each history row; for a page with no title both
    // fields are expected to hold its address.
    const auto historyRows = [this] {
        return readRows(schemas::history(), dataPath("History.cds"), 2);
    };
    for (const QString& page : {index, second}) {
        mainWindow().addressBox()->setEditText(page);
        mainWindow().button("GoBtn")->click();
        // Each load adds one history row, so the first pass waits for 1 row and the second for 2.
        const qsizetype loads = historyRows().size() + 1;
        ASSERT_TRUE(waitUntil([&] { return historyRows().size() == loads; }));
    }
    EXPECT_EQ(historyRows(), QList<QStringList>({{index, index}, {second, second}}));

    showDialog();
    QTest::mouseClick(AddFav1->RDTOOLBAR, Qt::LeftButton);
    EXPECT_EQ(status(), "Add to ToolBar " + second);
    clickOK();
    EXPECT_EQ(status(), "Added to ToolBar " + second);
    EXPECT_EQ(storedSites(), QList<QStringList>({{second, second}}));
    ASSERT_EQ(mainWindow().siteButtons()->count(), 1);
    // The site button's text is expected to be the address after fourteen spaces.
    EXPECT_EQ(mainWindow().siteButtons()->item(0)->text(), QString(14, u' ') + second);
}

}  // namespace
}  // namespace quillon::testing
