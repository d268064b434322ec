#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "tables/table.h"

namespace quillon::toolbar {

// One site of the site toolbar.
struct Site {
    QString name;
    QString address;
};

// The sites of the site toolbar (Toolbar.cds), owned by the application and shown as the
// buttons under the main toolbar; the add-to dialog adds to it.
//
// open() reads the file once and emits reset(), during which sites() gives the file's order;
// at every other time sites() gives them by address. addSite() saves the file at once (a save
// that fails throws TableError after the site is added and announced); removeSite() leaves the
// file to be written when the store closes. The destructor writes back what is unsaved,
// reporting a failure instead of throwing.
class SiteStore : public QObject {
    Q_OBJECT

public:
    explicit SiteStore(QObject* parent = nullptr);
    ~SiteStore() override;

    // Opens the file, or starts it empty when it does not exist; a file that cannot be read is
    // reported and left untouched, and the store stays empty.
    void open(const QString& path);

    int count() const;
    // Walking the sites moves the table's current row, which no operation relies on.
    QList<Site> sites();

    void addSite(const QString& name, const QString& address);
    // Removes the first site by address order that has this address; false when none has.
    bool removeSite(const QString& address);

signals:
    // Every site may have changed: read them again.
    void reset();
    // A site was added after the others.
    void siteAdded(const quillon::toolbar::Site& site);
    // One site with this address was removed.
    void siteRemoved(const QString& address);

private:
    Table table_;
};

}  // namespace quillon::toolbar
