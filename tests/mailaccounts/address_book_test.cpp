// The EMail Contacts window over real EMailAddr.cds files, and its hand-over to the To box.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/forms.h"
#include "mail/address_handover.h"
#include "options/options_dialog.h"
#include "tables/schemas.h"
#include "tests/mailaccounts/mail_fixture.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

class AddressBook : public MailFixture {
protected:
    // Clears the receiver so nothing later appends into this fixture's toBox once the fixture is
    // gone.
    void TearDown() override {
        mail::setAddressReceiver({});
        MailFixture::TearDown();
    }
    // Stands in for the mail window, which registers itself when the program starts.
    void showBook() {
        // Each handed-over address replaces toBox with the appended result, so several selects add
        // up.
        mail::setAddressReceiver(
            [this](const QString& address) { toBox = mail::appendAddress(toBox, address); });
        EMailAddr1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(EMailAddr1));
    }
    // Name and address of every stored contact, in stored order.
    QList<QStringList> contacts() {
        QList<QStringList> rows;
        // Of the fields readRows gives for each row, the first is the name and the third the
        // address.
        for (const QStringList& row : readRows(schemas::emailAddr(), dataPath("EMailAddr.cds"), 3))
            rows << QStringList{row[0], row[2]};
        return rows;
    }

    QString toBox;
};

// A semicolon goes in only when the To text holds more than spaces; neither side is trimmed, and
// an empty or blank address is still appended after the semicolon.
TEST(AddressHandOver, AppendsWithASemicolonOnlyAfterText) {
    const struct {
        QString to;
        QString address;
        QString after;
    } cases[] = {{"", "a@x.org", "a@x.org"},
                 {"b@y.org", "a@x.org", "b@y.org;a@x.org"},
                 {"   ", "a@x.org", "   a@x.org"},
                 {"b@y.org", "   ", "b@y.org;   "},
                 {"b@y.org ", "", "b@y.org ;"}};
    for (const auto& c : cases)
        EXPECT_EQ(mail::appendAddress(c.to, c.address), c.after) << c.to.toStdString();
}

// Select hands over the Address box text, whether or not it was saved, and then closes the window.
TEST_F(AddressBook, SelectHandsOverTheTypedAddressAndCloses) {
    startApp();
    toBox = "b@y.org";
    showBook();
    type(EMailAddr1->Edit1, "Ann");
    type(EMailAddr1->Edit2, "a@x.org");
    EMailAddr1->SelectBtn->click();
    EXPECT_EQ(toBox, "b@y.org;a@x.org");
    EXPECT_FALSE(EMailAddr1->isVisible());
    EXPECT_TRUE(contacts().isEmpty()) << "the unsaved contact is dropped at closing";

    showBook();
    EMailAddr1->SelectBtn->click();  // an empty address box appends nothing but the ";"
    EXPECT_EQ(toBox, "b@y.org;a@x.org;");
}

// Save only posts to the table, and closing the window writes the file; the longest address is 254
// characters in all and must come back whole.
TEST_F(AddressBook, SavedContactsReachTheFileWhenTheWindowClosesAndComeBackWhole) {
    const QString longAddress = QString(60, 'a') + "@example.org";
    const QString longestAddress = QString(242, 'b') + "@example.org";
    startApp();
    showBook();
    type(EMailAddr1->Edit1, "Zed");
    type(EMailAddr1->Edit2, longAddress);
    EMailAddr1->SaveBtn->click();
    EMailAddr1->AddBtn->click();
    type(EMailAddr1->Edit1, "Amy");
    type(EMailAddr1->Edit2, longestAddress);
    EMailAddr1->SaveBtn->click();
    EMailAddr1->SaveBtn->click();  // nothing typed since: nothing happens
    EMailAddr1->AddBtn->click();
    type(EMailAddr1->Edit1, "Not saved");
    EXPECT_TRUE(contacts().isEmpty()) << "Save only posts";
    // Cancel closes the window: both posted contacts are written and the one never saved is
    // dropped.
    EMailAddr1->CancelBtn->click();
    EXPECT_EQ(contacts(), (QList<QStringList>{{"Zed", longAddress}, {"Amy", longestAddress}}));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Shown again, the book goes to the first contact in name order, so Amy comes before Zed.
    showBook();
    EXPECT_EQ(EMailAddr1->Edit1->text(), "Amy") << "the first name in order";
    EXPECT_EQ(EMailAddr1->Edit2->text(), longestAddress);
    EXPECT_TRUE(EMailAddr1->Grid1->isColumnHidden(0));
    EXPECT_TRUE(EMailAddr1->Grid1->isColumnHidden(3));
    EXPECT_EQ(EMailAddr1->Grid1->columnWidth(1), 150);
    // Deletes Amy, the current row, and closing writes the deletion.
    EMailAddr1->DelBtn->click();
    EMailAddr1->close();
    EXPECT_EQ(contacts(), (QList<QStringList>{{"Zed", longAddress}}));
}

// Two rounds of show, add, save and cancel must each reach the table, so both contacts end up in
// the file.
TEST_F(AddressBook, TypingReachesTheBookEveryTimeItIsShown) {
    startApp();
    for (const QString name : {"Ann", "Bob"}) {
        showBook();
        EMailAddr1->AddBtn->click();
        type(EMailAddr1->Edit1, name);
        type(EMailAddr1->Edit2, name.toLower() + "@x.org");
        EMailAddr1->SaveBtn->click();
        EMailAddr1->CancelBtn->click();
    }
    EXPECT_EQ(contacts(), (QList<QStringList>{{"Ann", "ann@x.org"}, {"Bob", "bob@x.org"}}));
}

// The style's grid colours suit the style's own grid background; this window shows the plain
// one, whatever style row the options list has selected.
TEST_F(AddressBook, ContactsAreReadableWhateverStyleRowIsSelected) {
    startApp();
    // Row -1 leaves no style selected in the list; rows 0 and 15 select one.
    for (const int styleRow : {-1, 0, 15}) {
        app->optionsDialog().findChild<QListWidget*>("ListBox1")->setCurrentRow(styleRow);
        showBook();
        const QAbstractItemModel* model = EMailAddr1->Grid1->model();
        // A foreground colour from the model wins; without one the palette's text colour is used,
        // and either must differ from the grid's base colour.
        const QVariant chosen = model->data(model->index(0, 1), Qt::ForegroundRole);
        const QPalette palette = EMailAddr1->Grid1->palette();
        const QColor text =
            chosen.isValid() ? chosen.value<QColor>() : palette.color(QPalette::Text);
        EXPECT_NE(text.rgb(), palette.color(QPalette::Base).rgb()) << styleRow;
        EMailAddr1->close();
    }
}

// Delete on a book left with no row raises no error and writes no contact.
TEST_F(AddressBook, DeleteWithoutARowDoesNothing) {
    startApp();
    showBook();
    EMailAddr1->DelBtn->click();  // drops the new row the empty book started
    EMailAddr1->DelBtn->click();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EMailAddr1->close();
    EXPECT_TRUE(contacts().isEmpty());
}

}  // namespace
}  // namespace quillon::testing
