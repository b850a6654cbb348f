// KorvalPro host: creates one object of each component, initialises them in order, hands them to the
// plan editor and runs until the error component raises ExitProgram (or SIGINT/SIGTERM arrive).
//
//   KorvalPro [--debug]     --debug: the plan editor traces its start-up into KorvalPro.log
#include "Lintaro/Lintaro.h"
#include "Projekt/Projekt.h"
#include "QuenraErrPtnr/QuenraErrPtnr.h"
#include "Schutz/QuenraSchutz.h"
#include "SpgFall/QuenraSpgFall.h"
#include "Strombelastbarkeit/Strombelastbarkeit.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraSpgFall.h"
#include "interfaces/IQuenraStrBel.h"
#include "platform/core/Befehl.h"
#include "platform/core/Uebersetzung.h"

#include <QDir>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGINT/SIGTERM end the event loop: the handler only writes a byte, the loop reads it and quits.
int g_signalFd[2] = {-1, -1};

void signalHandler(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalFd[0], &c, 1);
}

void beendeBeiSignal(QObject* parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFd) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalFd[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_signalFd[1], &c, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = signalHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    kp::Programm app(argc, argv);
    QCoreApplication::setApplicationName("KorvalPro");
    QCoreApplication::setApplicationVersion("1.0.12");
    // Qt's own dialogs (files, printing, standard buttons) in the program's language.
    kp::LadeQtUebersetzung();
    const QString programDir = QCoreApplication::applicationDirPath();
    int exitCode = 0;

    // The error component first: every later component reports through it.
    std::shared_ptr<kp::IObject> errObj = CreateQuenraErrPtnr();
    std::shared_ptr<IQuenraErrPtnr> errPtnr = kp::query<IQuenraErrPtnr>(errObj);
    errPtnr->Initialize(programDir, QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    errPtnr->addExitProgramHandler([] { QCoreApplication::exit(0); });
    // Whatever a handler lets through goes to the error component, not out of the event loop.
    kp::setLetzteBarriere(errPtnr.get());

    // The cable catalogue stays open for the whole run.
    std::shared_ptr<kp::IObject> kabelObj = CreateLintaro();
    std::shared_ptr<ILintaro> kabel = kp::query<ILintaro>(kabelObj);
    if (!kabel->OpenDatabase(QDir(programDir).filePath("Datenbank"))) {
        std::fprintf(stderr, "KorvalPro: Kabeldatenbank nicht gefunden (%s)\n",
                     qPrintable(QDir(programDir).filePath("Datenbank")));
        exitCode = 1;
    }

    std::shared_ptr<kp::IObject> projektObj = CreateProjekt();

    std::shared_ptr<clsKPSchutz> schutz = CreateKPSchutz();
    if (!schutz->Init(errObj, projektObj))
        exitCode = 1;

    std::shared_ptr<kp::IObject> strBelObj = CreateQuenraStrBel();

    bool blnDebug = QCoreApplication::arguments().contains(QStringLiteral("--debug"));
    {
        std::shared_ptr<kp::IObject> spgFallObj = CreateQuenraSpgFall();
        std::shared_ptr<IQuenraSpgFall> spgFall = kp::query<IQuenraSpgFall>(spgFallObj);
        std::shared_ptr<kp::IObject> schutzObj = schutz;
        if (exitCode == 0 && spgFall->Init(errObj, kabelObj, projektObj, schutzObj, strBelObj)) {
            // The user's data from the store's "KORVAL.INI".
            if (auto projekt = kp::query<IQuenraProjekt>(projektObj)) {
                projekt->CheckBenutzerDaten({}, {}, {}, {}, {}, {}, {});
                spgFall->BenutzerDaten(projekt->BenutzerFirma(), projekt->BenutzerName(), projekt->BenutzerStrasse(),
                                       projekt->BenutzerOrt(), projekt->BenutzerTelefon(), projekt->BenutzerFax(),
                                       projekt->BenutzerEmail());
            }
            if (spgFall->FormularSpannungsfall(blnDebug)) {
                beendeBeiSignal(&app);
                exitCode = app.exec();
            } else {
                exitCode = 1;
            }
        } else {
            exitCode = 1;
        }
        // The plan editor's window and values go before the components and the application object.
    }

    kabel->CloseDatabase();
    kp::setLetzteBarriere(nullptr);
    return exitCode;
}
