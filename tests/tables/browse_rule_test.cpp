/*
 * Pins down the Table's browse rule: a pending insert or edit is posted when the user changed it
 * and dropped when not, whichever navigation, filter, ordering or save step settles it. Each
 * fixture test starts on a file-backed table with rows a and b and a new-row handler that sets
 * Name to default, which must not count as a change. Further tests cover delete in each state,
 * handler call counts, a throwing before-post handler, field write checks, navigation flags and an
 * inactive table that ignores everything.
 */
#include <functional>

#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

class BrowseRuleTest : public TableTest {
protected:
    void SetUp() override {
        table.setFileName(path());
        table.createDataSet();
        addRows(table, {"a", "b"});
        table.onNewRecord = [](Table& t) { t.setField(Name, QStringLiteral("default")); };
    }

    Table table{sampleSchema()};
};

struct SettlingStep {
    const char* name;
    std::function<void(Table&)> run;
};

// Every step runs once on an untouched pending row and once on a changed one. locate looks for a,
// which the fixture always holds.
const SettlingStep settlingSteps[] = {
    {"first", [](Table& t) { t.first(); }},
    {"next", [](Table& t) { t.next(); }},
    {"prior", [](Table& t) { t.prior(); }},
    {"last", [](Table& t) { t.last(); }},
    {"locate", [](Table& t) { t.locate("Name", "a"); }},
    {"append", [](Table& t) { t.append(); }},
    {"filter", [](Table& t) { t.setFilter({}); }},
    {"key order", [](Table& t) { t.setIndexFieldNames("Name"); }},
    {"save", [](Table& t) { t.saveToFile(); }},
};

TEST_F(BrowseRuleTest, UntouchedNewRowIsDroppedAndChangedOneIsPostedByEverySettlingStep) {
    for (const SettlingStep& step : settlingSteps) {
        SCOPED_TRACE(step.name);
        table.append();
        EXPECT_EQ(table.field(Name).toString(), "default");
        EXPECT_FALSE(table.modified()) << "the new-row handler's values do not count";
        step.run(table);
        EXPECT_EQ(table.recordCount(), 2);
        // Clears whatever is still pending, such as the fresh row that the append step itself
        // opens.
        table.cancel();

        table.append();
        table.setField(Count, 7);
        EXPECT_TRUE(table.modified());
        step.run(table);
        EXPECT_EQ(table.recordCount(), 3);
        // The posted row is found by its Count of 7 and removed. The save puts the file back to a
        // and b before the next step, as the final query checks.
        EXPECT_TRUE(table.locate("Count", 7));
        table.remove();
        table.saveToFile();
    }
    EXPECT_EQ(query(path(), "select Name from Sample order by rowid"), QStringList({"a", "b"}));
}

TEST_F(BrowseRuleTest, UnchangedEditIsDroppedAndChangedEditIsPostedOnMove) {
    table.first();
    table.edit();
    EXPECT_EQ(table.state(), Table::State::Edit);
    table.next();
    // Leaving an edit with no changes drops it instead of posting it.
    EXPECT_EQ(table.state(), Table::State::Browse);

    table.first();
    table.edit();
    table.setField(Name, QStringLiteral("changed"));
    table.next();
    EXPECT_EQ(names(table), QStringList({"changed", "b"}));
}

TEST_F(BrowseRuleTest, EditWhileRowIsPendingDoesNothing) {
    table.append();
    table.setField(Count, 3);
    table.edit();
    // edit() during an insert keeps the pending row and the Count already set on it.
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(table.field(Count), QVariant(3));
}

TEST_F(BrowseRuleTest, EditOnEmptyTableStartsNewRowWithItsAutoIncValue) {
    Table empty(sampleSchema());
    empty.createDataSet();
    empty.onNewRecord = [](Table& t) { t.setField(Count, 1); };
    empty.edit();
    EXPECT_EQ(empty.state(), Table::State::Insert);
    // On an empty table, edit() opens a new row whose auto-increment ID starts at 1.
    EXPECT_EQ(empty.field(ID), QVariant(1));
    EXPECT_EQ(empty.field(Count), QVariant(1));
    // The ID and the handler's Count come from the table, not the user, so the row still counts as
    // unmodified.
    EXPECT_FALSE(empty.modified());
}

TEST_F(BrowseRuleTest, ExplicitPostStoresEvenAnUntouchedNewRow) {
    table.append();
    table.post();
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.field(Name).toString(), "default");
    // The stored row follows a and b, so its zero-based position is 2.
    EXPECT_EQ(table.recNo(), 2);
}

TEST_F(BrowseRuleTest, CloseDropsPendingRowWithoutPostingIt) {
    table.saveToFile();
    table.append();
    table.setField(Name, QStringLiteral("lost"));
    table.close();
    // Reopening reads the file as it was saved before the append, without the lost row.
    table.open();
    EXPECT_EQ(names(table), QStringList({"a", "b"}));
}

TEST_F(BrowseRuleTest, DeleteRules) {
    // A pending new row is dropped; the current row stays.
    table.first();
    table.append();
    table.setField(Name, QStringLiteral("new"));
    table.remove();
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(names(table), QStringList({"a", "b"}));

    // A row in edit mode is deleted itself, even with unposted changes.
    table.first();
    table.edit();
    table.setField(Name, QStringLiteral("edited"));
    table.remove();
    EXPECT_EQ(names(table), QStringList({"b"}));

    // In browse mode the current row goes; the next one becomes current.
    addRows(table, {"c"});
    table.first();
    table.remove();
    EXPECT_EQ(table.field(Name).toString(), "c");
    // Removing the only row left makes the table empty and puts it at eof.
    table.remove();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.eof());

    // An empty table ignores a delete.
    EXPECT_NO_THROW(table.remove());
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(BrowseRuleTest, HandlersRunForEveryAppendAndPostIncludingSettlingPosts) {
    int newRows = 0;
    int posts = 0;
    table.onNewRecord = [&](Table&) { ++newRows; };
    table.onBeforePost = [&](Table& t) {
        ++posts;
        t.setField(Count, posts);
    };
    table.append();
    table.setField(Name, QStringLiteral("x"));
    // Settling the changed new row is the first post, so its Count becomes 1.
    ASSERT_TRUE(table.locate("Name", "x"));  // posts through the browse rule
    table.edit();
    table.post();
    // This append raises newRows to 2; first() then drops the row without calling onBeforePost.
    table.append();  // untouched: dropped, not posted
    table.first();
    EXPECT_EQ(newRows, 2);
    EXPECT_EQ(posts, 2);
    ASSERT_TRUE(table.locate("Name", "x"));
    // The explicit post after edit() was the second post, so Count now holds 2.
    EXPECT_EQ(table.field(Count), QVariant(2));
}

TEST_F(BrowseRuleTest, FailingBeforePostKeepsTheRowPending) {
    table.onBeforePost = [](Table&) { throw TableError("refused"); };
    table.append();
    table.setField(Name, QStringLiteral("x"));
    EXPECT_THROW(table.next(), TableError);
    // The exception escapes next(), and the row stays pending in insert state, not yet counted by
    // recordCount.
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(table.recordCount(), 2);
}

TEST_F(BrowseRuleTest, WritingOutsideEditModeOrToAutoIncThrows) {
    table.first();
    EXPECT_THROW(table.setField(Name, "x"), TableError);
    table.edit();
    EXPECT_THROW(table.setField(ID, 99), TableError);
    EXPECT_THROW(table.setField("Missing", 1), TableError);
    EXPECT_THROW(table.setField(Count, "not a number"), TableError);
    // 40000 lies outside what the Small field accepts, so the write throws even in edit mode.
    EXPECT_THROW(table.setField(Small, 40000), TableError);
}

TEST_F(BrowseRuleTest, NavigationFlags) {
    table.first();
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    table.next();
    EXPECT_EQ(table.field(Name).toString(), "b");
    EXPECT_FALSE(table.bof());
    EXPECT_FALSE(table.eof());
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.field(Name).toString(), "b") << "running past the end keeps the last row";
    table.prior();
    EXPECT_EQ(table.field(Name).toString(), "a");
    EXPECT_FALSE(table.eof());
    table.prior();
    EXPECT_TRUE(table.bof());
    table.last();
    // Positions are zero-based: the last of two rows is 1.
    EXPECT_EQ(table.recNo(), 1);
}

TEST(InactiveTableTest, IgnoresEveryOperation) {
    Table table(sampleSchema());
    table.append();
    table.setField(Name, "x");
    table.edit();
    table.post();
    table.remove();
    table.first();
    table.next();
    table.saveToFile();
    table.close();
    EXPECT_FALSE(table.active());
    EXPECT_EQ(table.state(), Table::State::Inactive);
    EXPECT_FALSE(table.field(Name).isValid());
    EXPECT_EQ(table.recordCount(), 0);
    // An inactive table reports -1 as its position and eof as true.
    EXPECT_EQ(table.recNo(), -1);
    EXPECT_TRUE(table.eof());
    EXPECT_FALSE(table.locate("Name", "x"));
}

}  // namespace
}  // namespace quillon::testing
