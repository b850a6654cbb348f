// The plan editor library's entry object.
#include "SpgFall/anwendung/clsQuenraSpgFall.h"

#include "SpgFall/QuenraSpgFall.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/frmSpannungsfall.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraSchutz.h"
#include "interfaces/IQuenraStrBel.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVmGlobal.h"

std::shared_ptr<kp::IObject> CreateQuenraSpgFall()
{
    return std::make_shared<clsQuenraSpgFall>();
}

clsQuenraSpgFall::clsQuenraSpgFall() : m_anwendung(std::make_unique<Anwendung>())
{
}

clsQuenraSpgFall::~clsQuenraSpgFall()
{
    m_frm.reset();
    m_anwendung->Freigeben();
}

void* clsQuenraSpgFall::QueryInterface(std::string_view iid)
{
    KP_QUERY_INTERFACE_BEGIN(iid)
    KP_QUERY_INTERFACE_ENTRY(iid, IQuenraSpgFall)
    return nullptr;
}

bool clsQuenraSpgFall::Init(std::shared_ptr<kp::IObject>& oInitErrPtnr, std::shared_ptr<kp::IObject>& oInitLintaro,
                            std::shared_ptr<kp::IObject>& oInitProjekt, std::shared_ptr<kp::IObject>& oInitSchutz,
                            std::shared_ptr<kp::IObject>& oInitStrBel)
{
    auto falsch = [](const char* name) {
        kp::MsgBox(QStringLiteral("Falscher Objekttyp '%1'!").arg(QString::fromLatin1(name)),
                   kp::mb::OKOnly | kp::mb::Critical, QStringLiteral("QuenraSpgFall"));
        return false;
    };
    // The fixed test order, not the order of the parameters.
    auto err = kp::query<IQuenraErrPtnr>(oInitErrPtnr);
    if (!err)
        return falsch("QuenraErrPtnr");
    oErrPtnr = err;
    if (!kp::query<ILintaro>(oInitLintaro))
        return falsch("Lintaro");
    Anwendung& a = *m_anwendung;
    a.oLintaro = oInitLintaro;
    if (!kp::query<IQuenraSchutz>(oInitSchutz))
        return falsch("Schutz");
    oSchutz = oInitSchutz;
    auto projekt = kp::query<IQuenraProjekt>(oInitProjekt);
    if (!projekt)
        return falsch("QuenraProjekt");
    a.oProjekt = projekt;
    auto strBel = kp::query<IQuenraStrBel>(oInitStrBel);
    if (!strBel)
        return falsch("IQuenraStrBel");
    a.oStrBel = strBel;

    // The calculator works with the same three components; keep what comes back.
    std::shared_ptr<kp::IObject> e = oInitErrPtnr;
    std::shared_ptr<kp::IObject> p = oInitProjekt;
    std::shared_ptr<kp::IObject> l = a.oLintaro;
    strBel->Init(e, p, l);
    if (auto e2 = kp::query<IQuenraErrPtnr>(e))
        oErrPtnr = e2;
    if (auto p2 = kp::query<IQuenraProjekt>(p))
        a.oProjekt = p2;
    if (kp::query<ILintaro>(l))
        a.oLintaro = l;
    return true;
}

bool clsQuenraSpgFall::FormularSpannungsfall(bool& blnDebug)
{
    const Anwendung& a = *m_anwendung;
    m_anwendung->blnDebugMode = blnDebug;
    try {
        if (a.blnDebugMode)
            LogMeldung(QStringLiteral("FormularSpannungsfall"), 20, QStringLiteral("Start"));
        if (!m_frm)
            m_frm = std::make_unique<frmSpannungsfall>(*m_anwendung);
        // The type lives in the plan: the load's new plan is a commercial-building plan.
        m_frm->SetGewerbeVersion(true);
        if (a.blnDebugMode)
            LogMeldung(QStringLiteral("FormularSpannungsfall"), 30, QStringLiteral("Load frmSpannungsfall"));
        m_frm->Init(this);
        if (a.blnDebugMode)
            LogMeldung(QStringLiteral("FormularSpannungsfall"), 31, QStringLiteral("frmSpannungsfall.Init"));
        m_frm->show();
        // Brought to the front, so that its first activation comes also without a window manager.
        m_frm->activateWindow();
        if (a.blnDebugMode)
            LogMeldung(QStringLiteral("FormularSpannungsfall"), 32, QStringLiteral("frmSpannungsfall.Show"));
    } catch (const kp::RuntimeError& e) {
        kp::MsgBox(e.Description, kp::mb::OKOnly);
        return false;
    } catch (const std::exception& e) {
        kp::MsgBox(QString::fromLocal8Bit(e.what()), kp::mb::OKOnly);
        return false;
    }
    if (a.blnDebugMode)
        LogMeldung(QStringLiteral("Korval Pro"), 99, QStringLiteral("Start"));
    return true;
}

void clsQuenraSpgFall::BenutzerDaten(const QString& strFirma, const QString& strName, const QString& strAdresse3,
                                     const QString& strAdresse2, const QString& strTelefon, const QString& strFax,
                                     const QString& strEmail)
{
    Anwendung& a = *m_anwendung;
    a.strBenutzerFirma = strFirma;
    a.strBenutzerName = strName;
    a.strBenutzerStrasse = strAdresse3;
    a.strBenutzerOrt = strAdresse2;
    a.strBenutzerTelefon = strTelefon;
    a.strBenutzerFax = strFax;
    a.strBenutzerEmail = strEmail;
}
