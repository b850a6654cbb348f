// Reporting half of the error trap.
#include "platform/core/ErrTrap.h"

#include "platform/core/MousePointer.h"

#include <QDebug>

namespace kp {

namespace {
long g_unresolvedReports = 0;
}

long ErrTrap::unresolvedReports()
{
    return g_unresolvedReports;
}

void ErrTrap::gibWeiter(const RuntimeError& err)
{
    setMousePointer(MousePointer::Default);
    if (onError)
        onError();
    throw err;
}

short ErrTrap::report(const RuntimeError& err)
{
    setMousePointer(MousePointer::Default);
    if (onError)
        onError();
    if (!m_reporter) {
        // No error component to ask: the error cannot be shown, so the procedure leaves with its failure.
        qWarning().noquote() << "unreported error in" << m_modul << m_proc << err.Number << err.Description;
        m_lastAnswer = 2;
        ++g_unresolvedReports;
        return m_lastAnswer;
    }
    QString modul = m_modul;
    QString proc = m_proc;
    m_lastAnswer = m_reporter->OnError(err, modul, proc, m_contBits);
    if (m_lastAnswer != 0)
        ++g_unresolvedReports;
    return m_lastAnswer;
}

} // namespace kp
