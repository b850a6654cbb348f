// The library's own editor partner: real dialogs and result views (see StandardPartner.h).
#include "SpgFall/editor/StandardPartner.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/ansichten/frmMessen.h"
#include "SpgFall/ansichten/modToolTipModul.h"
#include "SpgFall/dialoge/frmRefSpannung.h"
#include "SpgFall/dialoge/frmVerbraucher.h"
#include "SpgFall/dialoge/frmVerteilung.h"
#include "SpgFall/dialoge/frmZaehler.h"
#include "SpgFall/dialoge/frmZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/Formular.h"
#include "platform/controls/Grid.h"
#include "platform/gdi/Gdi.h"

namespace {

class MessFenster : public IMessFenster {
public:
    void Init(const std::array<double, 4>& U_re, const std::array<double, 4>& U_im, const std::array<double, 4>& I_re,
              const std::array<double, 4>& I_im) override
    {
        m_form.Init(U_re, U_im, I_re, I_im);
    }
    void ShowModal() override { kp::ShowModal(m_form); }

private:
    frmMessen m_form;
};

long twips(int px)
{
    return long(px) * kp::gdi::kTwipsPerPixel;
}

} // namespace

std::unique_ptr<IMessFenster> StandardPartner::NeuesMessFenster()
{
    return std::make_unique<MessFenster>();
}

void StandardPartner::InitProjektGrid(kp::Grid* grd)
{
    ::InitProjektGrid(*grd, 0, 0, 0, 0);
}

void StandardPartner::InitToolTipGrid(kp::Grid* grd, int lngWidth, int lngHeight, int lngLeft, int lngTop)
{
    ::InitToolTipGrid(*grd, twips(lngWidth), twips(lngHeight), twips(lngLeft), twips(lngTop));
}

void StandardPartner::FuelleDeckblattDaten(kp::Grid* grd)
{
    DeckblattQuelle q;
    q.cnn = cnnProjektdatei;
    q.lngAktProjektID = lngAktProjektID;
    q.blnGewerbebau = blnGewerbebau;
    ::FuelleDeckblattDaten(*grd, q);
}

void StandardPartner::FuelleToolTip(kp::Grid* grd, const udtObjektAuswahl& u)
{
    udtToolTip rec;
    rec.sngX = u.sngX;
    rec.sngY = u.sngY;
    rec.lngID = u.lngID;
    rec.oObjekt = u.oObjekt;
    rec.lngClassID = u.lngClassID;
    rec.lngZusatz = u.lngZusatz;
    ToolTipKontext k;
    k.netz = oNetzGlobal.get();
    k.intErgebnisStatus = k.netz ? k.netz->ErgebnisStatus() : int16_t(ergebnis::Keine);
    k.blnGewerbebau = blnGewerbebau;
    ::FuelleToolTip(*grd, rec, k);
}

void StandardPartner::FuelleNameStatus(kp::Grid* grd, const QString& strName, int16_t intStatus)
{
    ::FuelleNameStatus(*grd, strName, intStatus);
}

void StandardPartner::LoescheBeschriftung(kp::Grid* grd)
{
    ::LoescheBeschriftung(*grd);
}

void StandardPartner::LoescheGridInfo(kp::Grid* grd)
{
    FuelleGridInfo(*grd, InfoWerte{});
}

bool StandardPartner::VerteilungDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& element,
                                       bool blnIsVerteilung)
{
    frmVerteilung f;
    f.Init(netz, element, blnIsVerteilung);
    kp::ShowModal(f);
    return f.blnChanged;
}

bool StandardPartner::ZaehlerDialog(int16_t& intTyp)
{
    frmZaehler f;
    if (!f.Init(intTyp))
        return false;
    kp::ShowModal(f);
    frmZaehler::FetchData(intTyp);
    return true;
}

bool StandardPartner::EinstellungenDialog(const std::shared_ptr<clsNetz>& netz)
{
    frmRefSpannung f;
    f.Init(netz);
    kp::ShowModal(f);
    return f.blnExitOk;
}

bool StandardPartner::VerbraucherDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& knoten,
                                        int32_t lngAbgangNr, int32_t& lngVerbraucherID)
{
    frmVerbraucher f;
    f.Init(netz, knoten, lngAbgangNr);
    kp::ShowModal(f);
    if (f.blnChanged)
        lngVerbraucherID = f.VerbraucherID();
    return f.blnChanged;
}

bool StandardPartner::ZweigDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& knoten, int32_t lngAbgangNr)
{
    frmZweig f;
    f.Init(netz, knoten, lngAbgangNr);
    kp::ShowModal(f);
    return f.blnChanged;
}
