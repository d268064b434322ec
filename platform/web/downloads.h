#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

namespace quillon {

// A file received from a page is saved under its suggested name made harmless: only the part
// after the last "/" or "\", without control and formatting characters, without blanks and
// dots at either end, at most kMaxDownloadNameBytes in UTF-8 (the extension is kept);
// "download" when nothing is left.
constexpr int kMaxDownloadNameBytes = 200;
QString cleanDownloadName(const QString& suggested);

// `name` when neither the folder nor `busy` holds it, otherwise the first free
// "base (n).ext" from n = 2: an existing file is never written over.
QString freeDownloadName(const QString& folder, const QString& name, const QSet<QString>& busy);

// Where downloads are saved and what became of them. The web engine asks for a place for each
// download and reports how it ended; the main window shows what is announced.
class Downloads : public QObject {
    Q_OBJECT

public:
    static Downloads& instance();

    // The folder files are saved in, asked anew for every download.
    void setFolderSource(std::function<QString()> source);

    struct Place {
        QString folder;
        QString name;
        QString path() const { return folder + u'/' + name; }
    };
    // A free place for a file suggested under `suggested`, kept for it until it ends. Without
    // a folder that exists or can be made the failure is announced and the folder is empty.
    Place reserve(const QString& suggested);
    // The download at `place` ended: the place is given back and the outcome announced.
    void complete(const Place& place);
    void fail(const Place& place, const QString& reason);

signals:
    void arrived(const QString& path);
    void failed(const QString& name, const QString& reason);

private:
    std::function<QString()> folderSource_;
    QSet<QString> busy_;  // full paths of downloads still running
};

}  // namespace quillon
