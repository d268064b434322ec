/*
 * Checks the toolbar's site store against a file written beforehand. Opening announces the file's
 * rows through reset. An added site is announced and written to the file at once. A removed site
 * is announced, but it reaches the file only when the store is destroyed at the end of the inner
 * block.
 */
#include "collections/site_store.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "tables/schemas.h"
#include "tests/support/stored_rows.h"

using quillon::testing::readRows;
using quillon::testing::writeRows;
using quillon::toolbar::Site;
using quillon::toolbar::SiteStore;

namespace {

QStringList namesOf(const QList<Site>& sites) {
    QStringList names;
    for (const Site& site : sites) names << site.name;
    return names;
}

TEST(SiteStore, AddsAtOnceRemovesAtClosingAndAnnouncesEachChange) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Toolbar.cds");
    writeRows(quillon::schemas::toolbar(), path,
              {{"Zeta", "http://127.0.0.1/z"}, {"Dup", "http://127.0.0.1/dup"}});
    // Reads the file's rows back as two columns, name then address.
    const auto stored = [&path] { return readRows(quillon::schemas::toolbar(), path, 2); };
    {
        SiteStore store;
        QStringList atOpening;
        QObject::connect(&store, &SiteStore::reset, [&] { atOpening = namesOf(store.sites()); });
        store.open(path);
        EXPECT_EQ(atOpening, QStringList({"Zeta", "Dup"})) << "the file's order at opening";

        QSignalSpy added(&store, &SiteStore::siteAdded);
        QSignalSpy removed(&store, &SiteStore::siteRemoved);
        store.addSite("Again", "http://127.0.0.1/dup");
        ASSERT_EQ(added.count(), 1);
        EXPECT_EQ(added[0][0].value<Site>().name, "Again");
        EXPECT_EQ(stored().size(), 3) << "an addition is saved at once";
        // Both dup addresses sort before the /z one, and on the shared address Dup stays ahead of
        // Again.
        EXPECT_EQ(namesOf(store.sites()), QStringList({"Dup", "Again", "Zeta"}));

        EXPECT_FALSE(store.removeSite("http://127.0.0.1/none"));
        // Only the first site with this address, Dup, goes; Again shares the address and stays.
        EXPECT_TRUE(store.removeSite("http://127.0.0.1/dup"));
        EXPECT_EQ(removed.count(), 1);
        EXPECT_EQ(removed[0][0].toString(), "http://127.0.0.1/dup");
        EXPECT_EQ(namesOf(store.sites()), QStringList({"Again", "Zeta"}));
        EXPECT_EQ(stored().size(), 3) << "a removal waits for the closing";
    }
    EXPECT_EQ(stored(), QList<QStringList>(
                            {{"Zeta", "http://127.0.0.1/z"}, {"Again", "http://127.0.0.1/dup"}}));
}

}  // namespace
