/*
 * Runs each test with a fresh temporary folder as the current directory and restores the old one
 * in TearDown. startApp builds the Application and waits until the main window is exposed. stopApp
 * closes that window as a user would before destroying everything, and destroyApp flushes deferred
 * deletes so no widget survives into the next start. The file helpers read and write inside the
 * data folder.
 */
#include "tests/support/app_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "collections/list_store.h"
#include "mainwindow/history_store.h"
#include "mainwindow/main_window.h"

namespace quillon::testing {

void AppFixture::SetUp() {
    ASSERT_TRUE(dataFolder.isValid());
    // Saved so that TearDown can put back the directory later tests expect.
    previousFolder = QDir::currentPath();
    QDir::setCurrent(dataFolder.path());
}

void AppFixture::TearDown() {
    // An app still running at the end is destroyed without the close, so no test leaves windows
    // behind.
    if (app) destroyApp();
    QDir::setCurrent(previousFolder);
}

void AppFixture::startApp() {
    app = std::make_unique<Application>();
    app->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->mainWindow()));
    // The panels filled right after the first painting; the history and the lists read on
    // workers are taken over as soon as their stores are used.
    QCoreApplication::processEvents();
    app->historyStore().count();
    app->listStore().openOnce();
}

void AppFixture::stopApp() {
    app->mainWindow().close();
    // Runs events so the close is handled while the windows still exist.
    QCoreApplication::processEvents();
    destroyApp();
}

void AppFixture::destroyApp() {
    app.reset();
    // Widgets queued with deleteLater are deleted now instead of on a later event-loop pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString AppFixture::dataPath(const QString& name) const { return dataFolder.filePath(name); }

QByteArray AppFixture::fileBytes(const QString& name) const {
    QFile file(dataPath(name));
    // A file that is absent or unreadable gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString AppFixture::writeDataFile(const QString& name, const QByteArray& bytes) const {
    QFile file(dataPath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        << name.toStdString();
    return file.fileName();
}

}  // namespace quillon::testing
