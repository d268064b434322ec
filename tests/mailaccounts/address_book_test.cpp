// The EMail Contacts window over real EMailAddr.cds files, and its hand-over to the mail
// window's To box.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "mail/address_handover.h"
#include "options/options_dialog.h"
#include "tables/schemas.h"
#include "tests/mailaccounts/mail_fixture.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

class AddressBook : public MailFixture {
protected:
    void showBook() { book().show(); }
    // Name and address of every stored contact, in stored order.
    QList<QStringList> contacts() {
        QList<QStringList> rows;
        for (const QStringList& row : readRows(schemas::emailAddr(), dataPath("EMailAddr.cds"), 3))
            rows << QStringList{row[0], row[2]};
        return rows;
    }
};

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

TEST_F(AddressBook, SelectHandsOverTheTypedAddressAndCloses) {
    startApp();
    mail().toBox()->setText("b@y.org");
    showBook();
    type(book().nameBox(), "Ann");
    type(book().addressBox(), "a@x.org");
    book().press("SelectBtn");
    EXPECT_EQ(mail().toBox()->text(), "b@y.org;a@x.org");
    EXPECT_FALSE(book().isShown());
    EXPECT_TRUE(contacts().isEmpty()) << "the unsaved contact is dropped at closing";

    showBook();
    book().press("SelectBtn");  // an empty address box appends nothing but the ";"
    EXPECT_EQ(mail().toBox()->text(), "b@y.org;a@x.org;");
}

TEST_F(AddressBook, SavedContactsReachTheFileWhenTheWindowClosesAndComeBackWhole) {
    const QString longAddress = QString(60, 'a') + "@example.org";
    const QString longestAddress = QString(242, 'b') + "@example.org";
    startApp();
    showBook();
    type(book().nameBox(), "Zed");
    type(book().addressBox(), longAddress);
    book().press("SaveBtn");
    book().press("AddBtn");
    type(book().nameBox(), "Amy");
    type(book().addressBox(), longestAddress);
    book().press("SaveBtn");
    book().press("SaveBtn");  // nothing typed since: nothing happens
    book().press("AddBtn");
    type(book().nameBox(), "Not saved");
    EXPECT_TRUE(contacts().isEmpty()) << "Save only posts";
    book().press("CancelBtn");
    EXPECT_EQ(contacts(), (QList<QStringList>{{"Zed", longAddress}, {"Amy", longestAddress}}));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    showBook();
    EXPECT_EQ(book().nameBox()->text(), "Amy") << "the first name in order";
    EXPECT_EQ(book().addressBox()->text(), longestAddress);
    EXPECT_TRUE(book().contactsGrid()->isColumnHidden(0));
    EXPECT_TRUE(book().contactsGrid()->isColumnHidden(3));
    EXPECT_EQ(book().contactsGrid()->columnWidth(1), 150);
    book().press("DelBtn");
    book().window().close();
    EXPECT_EQ(contacts(), (QList<QStringList>{{"Zed", longAddress}}));
}

TEST_F(AddressBook, TypingReachesTheBookEveryTimeItIsShown) {
    startApp();
    for (const QString name : {"Ann", "Bob"}) {
        showBook();
        book().press("AddBtn");
        type(book().nameBox(), name);
        type(book().addressBox(), name.toLower() + "@x.org");
        book().press("SaveBtn");
        book().press("CancelBtn");
    }
    EXPECT_EQ(contacts(), (QList<QStringList>{{"Ann", "ann@x.org"}, {"Bob", "bob@x.org"}}));
}

// The style's grid colours suit the style's own grid background; this window shows the plain
// one, whatever style row the options list has selected.
TEST_F(AddressBook, ContactsAreReadableWhateverStyleRowIsSelected) {
    startApp();
    for (const int styleRow : {-1, 0, 15}) {
        WindowDriver(app->optionsDialog()).find<QListWidget>("ListBox1")->setCurrentRow(styleRow);
        showBook();
        const QAbstractItemModel* model = book().contactsGrid()->model();
        const QVariant chosen = model->data(model->index(0, 1), Qt::ForegroundRole);
        const QPalette palette = book().contactsGrid()->palette();
        const QColor text =
            chosen.isValid() ? chosen.value<QColor>() : palette.color(QPalette::Text);
        EXPECT_NE(text.rgb(), palette.color(QPalette::Base).rgb()) << styleRow;
        book().window().close();
    }
}

TEST_F(AddressBook, DeleteWithoutARowDoesNothing) {
    startApp();
    showBook();
    book().press("DelBtn");  // drops the new row the empty book started
    book().press("DelBtn");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    book().window().close();
    EXPECT_TRUE(contacts().isEmpty());
}

}  // namespace
}  // namespace quillon::testing
