// The cable component's dialog members: each makes a fresh dialog, initialises it, shows it modally, reads
// its result and deletes it. Without an open catalogue they answer as if nothing was chosen.
#include "Lintaro/clsLintaro.h"

#include "Lintaro/frmBauart.h"
#include "Lintaro/frmHaeufung.h"
#include "Lintaro/frmKabelparamauswahl.h"
#include "Lintaro/frmQuerschnitte.h"
#include "Lintaro/frmTempUmg.h"
#include "Lintaro/modDialoge.h"
#include "Lintaro/modLintaro.h"

namespace {

// The component's own reference, through which the dialogs fill their lists (this object when there is
// none).
ILintaro& eigeneReferenz(ILintaro& ich)
{
    const std::shared_ptr<ILintaro>& o = Lintaro_State().oLintaro;
    return o ? *o : ich;
}

bool kabelwahl(ILintaro& lintaro, QString& strBauartID, const QString& strRefVA, const QString& strIsoMat,
               const QString& strLeitungsArt, const QString& strLeitermat)
{
    if (!lintarodlg::KatalogOffen()) {
        strBauartID.clear();
        return false;
    }
    frmBauart frm(lintaro);
    frm.Init(strRefVA, strBauartID, strIsoMat, strLeitungsArt, strLeitermat);
    kp::ShowModal(frm);
    strBauartID = frm.BauartID();
    return !strBauartID.isEmpty();
}

} // namespace

bool clsLintaro::FormularKabelVorausWahl(QString& strBauartID, const QString& strRefVA, const QString& strIsoMat,
                                         const QString& strLeitungsArt, const QString& strLeitermat)
{
    return kabelwahl(eigeneReferenz(*this), strBauartID, strRefVA, strIsoMat, strLeitungsArt, strLeitermat);
}

bool clsLintaro::FormularKabelwahl(QString& strBauartID, const QString& strRefVA)
{
    return kabelwahl(eigeneReferenz(*this), strBauartID, strRefVA, QString(), QString(), QString());
}

bool clsLintaro::FormularHaeufung()
{
    frmHaeufung frm;
    kp::ShowModal(frm);
    return false;
}

double clsLintaro::FormularQuerschnitte()
{
    if (!lintarodlg::KatalogOffen())
        return -1;
    frmQuerschnitte frm;
    frm.Init(Kabelparam().strBauartID);
    kp::ShowModal(frm);
    return frm.Querschnitt();
}

int32_t clsLintaro::FormularTempUmg()
{
    if (!lintarodlg::KatalogOffen())
        return -1;
    frmTempUmg frm;
    frm.Init(Kabelparam().lngIsoMaterialID);
    kp::ShowModal(frm);
    return frm.TempUmgID();
}

bool clsLintaro::FormularKabelparamauswahl(QString& strBauartID, double& dblQuerschnitt, double& dblL,
                                           double& dblRStrich, double& dblXStrich, double& dblR0Strich,
                                           double& dblX0Strich, QString& strVerlegeArtID, int32_t& lngTempUmgID,
                                           int32_t& lngAnzahlStromkreise, int32_t& lngAnordnungId,
                                           double& dblStrom_zul, int32_t& lngAnzahl, int16_t intBetriebsart,
                                           int16_t intAdernBelastet, bool blnCalcOnly)
{
    if (!lintarodlg::KatalogOffen())
        return false;
    frmKabelparamauswahl frm(eigeneReferenz(*this));
    frm.Init(strBauartID, dblQuerschnitt, dblL, strVerlegeArtID, lngTempUmgID, lngAnzahlStromkreise, lngAnordnungId,
             lngAnzahl, intBetriebsart, intAdernBelastet);
    bool ok;
    if (blnCalcOnly) {
        // Only a real take-over counts: without a cross-section row there is nothing to hand back, and a
        // zero-impedance cable would replace the caller's. A type the catalogue does not hold would come
        // back as the first listed one, so the type taken over must be the one asked for.
        const QString strGefragt = strBauartID;
        ok = frm.DatenUebernahme() && !frm.BauartID().isEmpty() && frm.BauartID() == strGefragt;
    } else {
        kp::ShowModal(frm);
        ok = !frm.BauartID().isEmpty();
    }
    if (!ok)
        return false;
    strBauartID = frm.BauartID();
    frm.GetParameter(dblL, dblQuerschnitt, dblRStrich, dblXStrich, dblR0Strich, dblX0Strich, strVerlegeArtID,
                     lngTempUmgID, lngAnzahlStromkreise, lngAnordnungId, dblStrom_zul, lngAnzahl);
    return true;
}
