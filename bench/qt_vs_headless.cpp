// zvbench_qt_vs_headless [RECORDS] [REPETITIONS]: what real windows cost a
// generation run. The same run (the generator dialog against the recording
// host, four ticked fields of mixed types, the progress dialog updated once
// per record) is made on the headless backend and on the Qt backend
// (offscreen unless QT_QPA_PLATFORM says otherwise), alternately, in one
// process; the median records per second of each and their ratio are
// printed, by the wall clock and by the process's processor time (which a
// busy machine disturbs less). Defaults: 200000 records, 5 repetitions.
#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "PluginF.h"
#include "ProgressF.h"
#include "RecordingHost.h"
#include "forms/Application.h"
#include "forms/UserInput.h"
#include "forms/headless/HeadlessBackend.h"
#include "forms/qt/QtBackend.h"
#include "forms/qt/QtPeer.h"

namespace {

using namespace zv;
using Clock = std::chrono::steady_clock;

std::vector<TFakeDatabase> Databases() {
    TFakeTable T{"T",
                 {{"ID", 8, 4, 0, "INTEGER"},
                  {"NAME", 37, 20, 0, "VARCHAR(20)"},
                  {"BORN", 12, 4, 0, "DATE"},
                  {"PRICE", 27, 8, 0, "DOUBLE PRECISION"}}};
    return {{"Bench", "/bench.fdb", true, {T}}};
}

double CpuSeconds() {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

struct TRate {
    double Wall;
    double Cpu;
};

// One run of Records records; returns records per second. Click starts the
// run as the backend's user does (a real button click on Qt).
TRate RunOnce(std::int32_t Records, bool Qt) {
    TRecordingHost Host;
    Host.KeepLog = false; // constant memory, as a long run needs
    Host.Databases = Databases();
    THostApplication App{};
    auto* Form = new TPluginForm(&App);
    Form->FServices = Host.Services(&App);
    Form->Show();
    for (int I = 0; I < Form->lv->Items().Count(); ++I) TUserInput::TickItem(*Form->lv, I, true);
    Form->seNumGen->SetValue(Records);

    const auto Start = Clock::now();
    const double CpuStart = CpuSeconds();
    if (Qt) {
        TQtBackend::Instance()->FlushAll();
        auto* Button = static_cast<TQtPeer*>(Form->buGenerate->Peer())->Widget();
        static_cast<QPushButton*>(Button)->click();
    } else {
        TUserInput::Click(*Form->buGenerate);
    }
    const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
    const double Cpu = CpuSeconds() - CpuStart;

    if (Host.Executed() != std::size_t(Records) || Host.Committed() != std::size_t(Records)) {
        std::fprintf(stderr, "run on %s inserted %zu of %d records\n", Qt ? "qt" : "headless",
                     Host.Executed(), Records);
        std::exit(1);
    }
    if (fmProgressDlg) fmProgressDlg->Free();
    Form->Free();
    Application->ProcessMessages();
    // What an event loop does between two user actions: the widgets of the
    // freed forms go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {Records / Seconds, Records / Cpu};
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const std::int32_t Records = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int Repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (Records <= 0) {
        std::fprintf(stderr, "usage: %s [RECORDS] [REPETITIONS]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication QtApp(argc, argv);

    std::vector<double> HeadlessWall, HeadlessCpu, QtWall, QtCpu;
    for (int R = 0; R < Repetitions; ++R) {
        UseBackend(std::make_unique<THeadlessBackend>());
        const TRate H = RunOnce(Records, false);
        UseBackend(std::make_unique<TQtBackend>());
        const TRate Q = RunOnce(Records, true);
        HeadlessWall.push_back(H.Wall);
        HeadlessCpu.push_back(H.Cpu);
        QtWall.push_back(Q.Wall);
        QtCpu.push_back(Q.Cpu);
    }
    UseBackend(std::make_unique<THeadlessBackend>());

    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("%d records per run, median of %d runs each, recording host, Qt on %s\n",
                Records, Repetitions, Platform.constData());
    std::printf("%-22s %14s %14s\n", "records/s", "wall clock", "processor");
    std::printf("%-22s %14.0f %14.0f\n", "headless backend", Median(HeadlessWall),
                Median(HeadlessCpu));
    std::printf("%-22s %14.0f %14.0f\n", "Qt backend", Median(QtWall), Median(QtCpu));
    std::printf("%-22s %14.3f %14.3f   (target >= 0.9)\n", "ratio Qt / headless",
                Median(QtWall) / Median(HeadlessWall), Median(QtCpu) / Median(HeadlessCpu));
    return 0;
}
