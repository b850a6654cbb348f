// A stand-in error component for tests: it records every report and answers from a queue (then with
// `fallback`), so that error traps can be driven without the dialog.
#pragma once

#include "interfaces/IQuenraErrPtnr.h"

#include <deque>
#include <functional>
#include <vector>

namespace kptest {

struct ErrReport {
    long number = 0;
    QString modul;
    QString proc;
    QString description;
    short contBits = 255;
    // "modul.proc", the place the report came from.
    QString ort() const { return modul + QLatin1Char('.') + proc; }
};

class FakeErrPtnr : public IQuenraErrPtnr {
public:
    std::vector<ErrReport> reports;
    std::deque<short> answers;
    short fallback = 2; // leave the procedure
    // Runs on each report before the answer (e.g. takes a fault away before a retry).
    std::function<void()> vorher;
    int exitProgramRaised = 0;

    void* QueryInterface(std::string_view iid) override
    {
        KP_QUERY_INTERFACE_BEGIN(iid)
        KP_QUERY_INTERFACE_ENTRY(iid, IQuenraErrPtnr)
        return nullptr;
    }
    bool Initialize(const QString&, const QString&, const QString&) override { return true; }
    QString VersionInfo() const override { return {}; }
    void setApplicationVersioninfo(const QString&) override {}
    short OnError(const kp::RuntimeError& err, QString& modul, QString& proc, short contBits) override
    {
        reports.push_back({err.Number, modul, proc, err.Description, contBits});
        if (vorher)
            vorher();
        if (answers.empty())
            return fallback;
        const short a = answers.front();
        answers.pop_front();
        return a;
    }
    void ProgrammBeenden() override { ++exitProgramRaised; }
    void addExitProgramHandler(std::function<void()>) override {}
};

} // namespace kptest
