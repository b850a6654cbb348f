// A test's own program folder: what the program writes beside itself (trace log, bitmaps, exports) goes
// into a fresh temporary folder, so that tests running at the same time never share those files.
#pragma once

#include "shared/modVmGlobal.h"
#include "tests/TestSupport.h"

namespace kptest {

// Points the program folder and the folder globals at a temporary folder for the object's life.
class EigenerProgrammOrdner {
public:
    EigenerProgrammOrdner()
    {
        SetProgrammOrdner(m_dir.path());
        InitGlobal(true);
    }
    ~EigenerProgrammOrdner()
    {
        SetProgrammOrdner({});
        strApplPfad = m_saved[0];
        strBilderPfad = m_saved[1];
        strDatenPfad = m_saved[2];
        strDatenbankPfad = m_saved[3];
        strDokumentePfad = m_saved[4];
    }
    EigenerProgrammOrdner(const EigenerProgrammOrdner&) = delete;
    EigenerProgrammOrdner& operator=(const EigenerProgrammOrdner&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.file(name); }

private:
    QString m_saved[5] = {strApplPfad, strBilderPfad, strDatenPfad, strDatenbankPfad, strDokumentePfad};
    TempDir m_dir;
};

} // namespace kptest
