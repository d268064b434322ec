// Building the history tree from 100 000 records: at start-up (file order) and after a
// deletion (the Delete key: question, removal, save, rebuild in key order).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/application.h"
#include "app/guarded_application.h"
#include "mainwindow/quillon1.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace {

constexpr int kRecords = 100000;

// Says Yes to every question, so that each Delete goes ahead.
class AlwaysYes : public quillon::DialogService {
public:
    Answer askWarning(QWidget*, const QString&) override { return Answer::Yes; }
    Answer askConfirmation(QWidget*, const QString&) override { return Answer::Yes; }
    void showError(QWidget*, const QString&) override {}
    void showWarning(QWidget*, const QString&) override {}
    void showMessage(QWidget*, const QString&) override {}
    QString chooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

// 100 000 records over 120 days, a day's records not all adjacent in the file.
void writeHistory(const QString& path) {
    quillon::Table history(quillon::schemas::history());
    history.setFileName(path);
    history.createDataSet();
    for (int i = 0; i < kRecords; ++i) {
        history.append();
        history.setField(1, QString("Page %1").arg(i));
        history.setField(2, QString("http://127.0.0.1/page/%1").arg(i));
        const int day = (i / 800 + (i % 7 == 0 ? 3 : 0)) % 120;
        history.setField(3, QString("2026%1%2%3")
                                .arg(1 + day / 28, 2, 10, QChar('0'))
                                .arg(1 + day % 28, 2, 10, QChar('0'))
                                .arg(i % 86400, 6, 10, QChar('0')));
        history.post();
    }
    history.close();
}

struct Program {
    QTemporaryDir folder;
    QString previous = QDir::currentPath();
    std::unique_ptr<quillon::Application> app;

    Program() {
        writeHistory(folder.filePath("History.cds"));
        QDir::setCurrent(folder.path());
        app = std::make_unique<quillon::Application>();
        app->showMainWindow();
        if (!QTest::qWaitForWindowExposed(Quillon1)) qFatal("the main window was not shown");
    }
    ~Program() {
        app.reset();
        QDir::setCurrent(previous);
    }
};

void BM_HistoryTreeAtStartUp(benchmark::State& state) {
    Program program;
    quillon::Table& history = Quillon1->ClientDataSet5;
    history.setIndexFieldNames("");  // the file order, as at start-up
    for (auto _ : state) Quillon1->LoadHistory();
    state.counters["items"] = Quillon1->TreeView2->model()->rowCount();
}

void BM_HistoryTreeAfterDeletion(benchmark::State& state) {
    Program program;
    AlwaysYes yes;
    quillon::DialogService::install(&yes);
    QTreeView* tree = Quillon1->TreeView2;
    const QAbstractItemModel* model = tree->model();
    for (auto _ : state) {
        state.PauseTiming();
        const QModelIndex dateNode = model->index(model->rowCount() / 2, 0);
        tree->setCurrentIndex(model->index(0, 0, dateNode));
        state.ResumeTiming();
        Quillon1->TreeView2KeyDown(Qt::Key_Delete);
    }
    state.counters["records"] = Quillon1->ClientDataSet5.recordCount();
    quillon::DialogService::install(nullptr);
}

BENCHMARK(BM_HistoryTreeAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HistoryTreeAfterDeletion)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillon::GuardedApplication app(argc, argv);
    quillon::prepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
