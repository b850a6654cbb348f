// The component's main object and the host's factory for it.
#include "Schutz/KPSchutz.h"

#include "interfaces/ISchutzKennlinie.h"

#include "Schutz/QuenraSchutz.h"
#include "Schutz/Schutzkennlinie.h"
#include "Schutz/frmMotorschutz.h"
#include "Schutz/frmSicherung.h"
#include "Schutz/modSchutzGlobal.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "interfaces/IQuenraProjekt.h"
#include "platform/core/MsgBox.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace schutz {

KPSchutz::KPSchutz() : m_kennlinien(std::make_shared<Schutzkennlinie>())
{
}

void* KPSchutz::QueryInterface(std::string_view iid)
{
    KP_QUERY_INTERFACE_BEGIN(iid)
    KP_QUERY_INTERFACE_ENTRY(iid, IQuenraSchutz)
    // The plan editor asks its trip questions, and opens the database for them, through the main object.
    if ((iid == ISchutzKennlinie::IID || iid == ISchutzDatenbank::IID || iid == ISchutzParvion::IID) && m_kennlinien)
        return m_kennlinien->QueryInterface(iid);
    return nullptr;
}

QString KPSchutz::ProgrammOrdner()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&KPSchutz::ProgrammOrdner), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}

bool KPSchutz::Init(const std::shared_ptr<kp::IObject>& oErrPtnr, const std::shared_ptr<kp::IObject>& oProjekt)
{
    auto errPtnr = kp::query<IQuenraErrPtnr>(oErrPtnr);
    if (!errPtnr) {
        kp::MsgBox(QStringLiteral("Falscher Objekttyp 'QuenraErrPtnr'!"), kp::mb::Critical, QStringLiteral("QuenraSchutz"));
        return false;
    }
    setErrPtnr(errPtnr);
    if (!kp::implements<IQuenraProjekt>(oProjekt.get())) {
        kp::MsgBox(QStringLiteral("Falscher Objekttyp 'QuenraProjekt'!"), kp::mb::Critical, QStringLiteral("QuenraSchutz"));
        return false;
    }
    return true;
}

bool KPSchutz::FormularSicherung(const QString& strGeraetekennung, QString& strBauform, QString& strChrakteristik,
                                 long& lngSicherungID, double& dblNennstrom)
{
    if (!m_kennlinien->OpenKennlinienDatabase(ProgrammOrdner()))
        return false;
    bool antwort = false;
    frmSicherung dlg;
    if (dlg.Init(*this, *m_kennlinien, strGeraetekennung, strBauform, strChrakteristik, lngSicherungID, dblNennstrom)) {
        dlg.ShowModal();
        antwort = dlg.FetchData(strBauform, strChrakteristik, lngSicherungID, dblNennstrom);
    }
    m_kennlinien->CloseKennlinienDatabase();
    return antwort;
}

bool KPSchutz::FormularMotorSchutz(QString& strKlasse, float& sngMin, float& sngMax, float& sngWert)
{
    frmMotorschutz dlg;
    if (dlg.Init(strKlasse, sngMin, sngMax, sngWert)) {
        dlg.ShowModal();
        dlg.FetchData(strKlasse, sngMin, sngMax, sngWert);
    } else {
        strKlasse = QString();
    }
    return !strKlasse.isEmpty();
}

} // namespace schutz

std::shared_ptr<clsKPSchutz> CreateKPSchutz()
{
    return std::make_shared<schutz::KPSchutz>();
}
