// Command guard and the application's last barrier.
#include "platform/core/Befehl.h"

#include "platform/core/MsgBox.h"

#include <QMetaObject>
#include <exception>

namespace kp {

namespace {
Fehlermelder* g_barriere = nullptr;

void zeige(const QString& text)
{
    MsgBox(text, mb::Exclamation | mb::OKOnly, QStringLiteral("KorvalPro"));
}
} // namespace

bool Befehl(Fehlermelder* melder, const QString& modul, const QString& proc, const std::function<void()>& handler)
{
    try {
        if (!melder) {
            try {
                handler();
                return true;
            } catch (const RuntimeError& e) {
                zeige(e.Description);
            } catch (const std::exception& e) {
                zeige(QString::fromLocal8Bit(e.what()));
            }
            return false;
        }
        ErrTrap trap(melder, modul, proc);
        bool ok = true;
        trap.step([&] {
            try {
                handler();
            } catch (...) {
                ok = false;
                throw;
            }
            ok = true;
        });
        return ok && !trap.failed();
    } catch (...) {
        // Not even the report went through (the error component itself failed): keep the program running.
        MeldeUnbehandelt(modul + QLatin1Char('.') + proc);
        return false;
    }
}

void setLetzteBarriere(Fehlermelder* melder)
{
    g_barriere = melder;
}

void MeldeUnbehandelt(const QString& wo)
{
    RuntimeError e(err::InvalidCall, wo);
    try {
        throw;
    } catch (const RuntimeError& re) {
        e = re;
    } catch (const std::exception& ex) {
        e = RuntimeError(err::InvalidCall, wo, QString::fromLocal8Bit(ex.what()));
    } catch (...) {
    }
    try {
        if (g_barriere) {
            QString modul = wo;
            QString proc;
            g_barriere->OnError(e, modul, proc, 255);
        } else {
            zeige(e.Description);
        }
    } catch (...) {
        // The last barrier never throws.
    }
}

Programm::Programm(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool Programm::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        MeldeUnbehandelt(receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString());
        return false;
    }
}

} // namespace kp
