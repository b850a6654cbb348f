// The error trap of a procedure: runs its statements step by step, reports a failing step to the error
// component and follows the user's answer.
//
//   bool clsX::Foo() {
//       kp::ErrTrap trap(oErrPtnr.get(), "clsX", "Foo");
//       if (!trap.step([&] { ... })) return false;   // answer 0 runs the step again,
//       if (!trap.step([&] { ... })) return false;   // 1 goes on after it, anything else leaves
//       return true;
//   }
//
// Before reporting, the trap restores the default mouse pointer and runs the optional onError hook
// (the place where a procedure sets its failure result or closes what it opened).
#pragma once

#include "platform/core/Fehlermelder.h"
#include "platform/core/RuntimeError.h"

#include <QString>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kp {

class ErrTrap {
public:
    ErrTrap(Fehlermelder* reporter, QString modul, QString proc, short contBits = 255)
        : m_reporter(reporter), m_modul(std::move(modul)), m_proc(std::move(proc)), m_contBits(contBits)
    {
    }

    // Runs f. True when the procedure goes on: f succeeded or the answer was 1 (continue after the step).
    // False when the procedure must leave with its failure result (answer 2, 3 or any other).
    template <class F>
    bool step(F&& f)
    {
        for (;;) {
            // Made only on a failure: the loads and walks run steps per element.
            std::optional<RuntimeError> e;
            try {
                f();
                return true;
            } catch (const RuntimeError& re) {
                e = re;
            } catch (const std::bad_alloc&) {
                e = RuntimeError(err::OutOfMemory, m_modul);
            } catch (const std::out_of_range&) {
                e = RuntimeError(err::Subscript, m_modul);
            } catch (const std::exception& ex) {
                e = RuntimeError(err::InvalidCall, m_modul, QString::fromLocal8Bit(ex.what()));
            }
            if (weiterreichen && weiterreichen(*e))
                gibWeiter(*e);
            const short answer = report(*e);
            if (answer == 0)
                continue;
            if (answer == 1)
                return true;
            m_failed = true;
            return false;
        }
    }

    // Reports err (also one with number 0, a condition that is no run-time error) and returns the raw answer.
    short report(const RuntimeError& err);

    // Runs before every report.
    std::function<void()> onError;
    // A failure it returns true for is not reported: the step raises it again to the procedure's caller,
    // which tells the user itself (a full disk met by a save). The mouse pointer and onError run as before
    // a report.
    std::function<bool(const RuntimeError&)> weiterreichen;

    bool failed() const { return m_failed; }
    // Reports so far, program-wide, whose answer was not "retry": a step was skipped or a procedure left.
    // A caller compares the count before and after a walk to know whether the walk saw everything.
    static long unresolvedReports();
    short lastAnswer() const { return m_lastAnswer; }
    const QString& modul() const { return m_modul; }
    const QString& proc() const { return m_proc; }

private:
    [[noreturn]] void gibWeiter(const RuntimeError& err);

    Fehlermelder* m_reporter;
    QString m_modul;
    QString m_proc;
    short m_contBits;
    short m_lastAnswer = -1;
    bool m_failed = false;
};

} // namespace kp
