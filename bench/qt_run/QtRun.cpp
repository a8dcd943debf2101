// zvbench_qt_run [zvhost batch options] DATABASE: the generation run of
// zvhost's batch mode with the Qt backend instead of the headless one.
//
// The process makes a QApplication (offscreen unless QT_QPA_PLATFORM says
// otherwise), so the forms toolkit picks its Qt backend and every control of
// the plug-in's dialog and of the progress dialog is a real widget. The real
// plug-in library and the real host services run as in zvhost; the user's
// steps (choose the database and the table, tick the fields, enter their
// rules, set the count, click "&Generate") are played from a zero timer in
// the dialog's own modal loop, then both dialogs are closed. Takes the
// options of zvhost's batch mode that the benchmark uses: --table, --field,
// --min, --max, --min-length, --length, --with-time and --count.
#include "CommandLine.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "rtl/CodePage.h"
#include "FbClient.h"
#include "forms/headless/UserAction.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zv;

const std::string FormName = "PluginForm";
const std::string ProgressFormName = "fmProgressDlg";

TTarget On(const char* control) {
    return {FormName, control};
}

// The user's steps for the options, in the order zvhost's batch mode plays
// them.
std::vector<TUserAction> Steps(const THostOptions& options, const TDatabaseSpec& database) {
    std::vector<TUserAction> steps;
    steps.push_back(TUserAction::ChooseText(
        On("cbDatabases"), Utf8ToAnsi(database.Title + " [" + database.Connection + "]")));
    steps.push_back(TUserAction::ChooseText(On("cb"), Utf8ToAnsi(options.Table)));
    for (const TFieldRules& rules : options.Fields)
        steps.push_back(TUserAction::TickText(On("lv"), Utf8ToAnsi(rules.Name), true));
    for (const TFieldRules& rules : options.Fields) {
        if (rules.StartChar || rules.MinDate || rules.MinTime || rules.Digits || rules.Precision ||
            !rules.Values.empty())
            throw std::runtime_error("zvbench_qt_run takes only --min, --max, --min-length, "
                                     "--length and --with-time as field rules");
        if (!rules.MinInt && !rules.MaxInt && !rules.MinLen && !rules.MaxLen && !rules.IncludeTime)
            continue;
        steps.push_back(TUserAction::SelectText(On("lv"), Utf8ToAnsi(rules.Name)));
        auto type = [&steps](const char* control, std::int32_t value) {
            steps.push_back(TUserAction::TypeText(On(control), std::to_string(value)));
        };
        if (rules.MinInt) type("seMinInt", *rules.MinInt);
        if (rules.MaxInt) type("seMaxInt", *rules.MaxInt);
        if (rules.MinLen) type("seLen1", *rules.MinLen);
        if (rules.MaxLen) type("seLen2", *rules.MaxLen);
        if (rules.IncludeTime) steps.push_back(TUserAction::Tick(On("deIncludeTime"), true));
        steps.push_back(TUserAction::Focus(On("seNumGen")));
    }
    steps.push_back(TUserAction::TypeText(On("seNumGen"), std::to_string(options.Count)));
    steps.push_back(TUserAction::Click(On("buGenerate")));
    steps.push_back(TUserAction::CloseForm(ProgressFormName));
    steps.push_back(TUserAction::CloseForm(FormName));
    return steps;
}

// A message box would wait for a user who is not there: report its text and
// end the process instead.
void FailOnMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible()) {
            std::fprintf(stderr, "zvbench_qt_run: the dialog showed \"%s\"\n",
                         box->text().toStdString().c_str());
            std::_Exit(1);
        }
    }
}

int Run(int argc, char** argv) {
    const THostOptions options = ParseCommandLine(argc, argv);
    if (options.Databases.size() != 1 || options.Table.empty())
        throw std::runtime_error("usage: zvbench_qt_run --table T [--field F [rules]]... "
                                 "--count N DATABASE");
    THostSession session;
    const TDatabaseSpec spec = TDatabaseSpec::Parse(options.Databases.front());
    const int db = session.AddDatabase(spec);
    if (!session.Available(db)) throw std::runtime_error(session.AttachError(db));
    const TPluginLibrary plugin(TPluginLibrary::DefaultPath());

    std::uint64_t committed = 0;
    bool didCommit = false;
    session.Hooks.OnCommit = [&](std::uint64_t count) {
        committed = count;
        didCommit = true;
    };
    const std::vector<TUserAction> steps = Steps(options, session.Database(db));
    std::string failure;
    QTimer::singleShot(0, [&] {
        try {
            for (const TUserAction& step : steps)
                step.Perform();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &FailOnMessageBox);
    watchdog.start(1000);

    THostApplication application{};
    plugin.Execute(session, application);
    watchdog.stop();
    if (!failure.empty()) throw std::runtime_error(failure);
    if (!didCommit) throw std::runtime_error("the run committed nothing");
    std::printf("%llu records committed into %s (Qt backend, platform %s).\n",
                static_cast<unsigned long long>(committed), options.Table.c_str(),
                QApplication::platformName().toStdString().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    int status;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvbench_qt_run: %s\n", error.what());
        status = 1;
    }
    zv::FbShutdown();
    return status;
}
