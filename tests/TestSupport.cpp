// Test helpers.
#include "tests/TestSupport.h"

#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kptest {

TempDir::TempDir() = default;

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString AusgabeOrdner(const char* variable, const QString& sonst)
{
    const QString genannt = qEnvironmentVariable(variable);
    const QString ziel = genannt.isEmpty() ? sonst : genannt;
    QDir().mkpath(ziel);
    return ziel;
}

long errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const kp::RuntimeError& e) {
        return e.Number;
    }
    return 0;
}

KindErgebnis MitDateiGrenze(long grenze, const std::function<bool(QString&)>& schreibe)
{
    KindErgebnis e;
    int rohr[2];
    if (pipe(rohr) != 0)
        return e;
    const pid_t kind = fork();
    if (kind == 0) {
        close(rohr[0]);
        const rlimit r{rlim_t(grenze), rlim_t(grenze)};
        signal(SIGXFSZ, SIG_IGN);
        QString text;
        const bool ok = setrlimit(RLIMIT_FSIZE, &r) == 0 && schreibe(text);
        const QByteArray antwort = (ok ? "1" : "0") + text.toUtf8();
        // A pipe is no file: the limit does not apply to it.
        const bool gesendet = write(rohr[1], antwort.constData(), size_t(antwort.size())) == antwort.size();
        _exit(gesendet ? 0 : 1);
    }
    close(rohr[1]);
    QByteArray antwort;
    char puffer[4096];
    for (ssize_t n; kind > 0 && (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
        antwort.append(puffer, n);
    close(rohr[0]);
    int status = 0;
    if (kind > 0 && waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        !antwort.isEmpty()) {
        e.beendet = true;
        e.ok = antwort.startsWith('1');
        e.text = QString::fromUtf8(antwort.mid(1));
    }
    return e;
}

KindErgebnis MitDateiGrenzeHier(long grenze, const std::function<bool(QString&)>& schreibe)
{
    KindErgebnis e;
    rlimit alt{};
    if (getrlimit(RLIMIT_FSIZE, &alt) != 0 || (alt.rlim_max != RLIM_INFINITY && alt.rlim_max < rlim_t(grenze)))
        return e;
    // Only the soft limit: it goes back up afterwards.
    const rlimit neu{rlim_t(grenze), alt.rlim_max};
    const auto signalVorher = signal(SIGXFSZ, SIG_IGN);
    struct Zurueck {
        const rlimit& r;
        decltype(signalVorher) s;
        ~Zurueck()
        {
            setrlimit(RLIMIT_FSIZE, &r);
            signal(SIGXFSZ, s);
        }
    } zurueck{alt, signalVorher};
    if (setrlimit(RLIMIT_FSIZE, &neu) != 0)
        return e;
    e.ok = schreibe(e.text);
    e.beendet = true;
    return e;
}

} // namespace kptest
