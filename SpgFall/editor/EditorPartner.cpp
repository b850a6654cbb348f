// The installed editor partner, and the library's own (real dialogs and views) used as long as none is set.
#include "SpgFall/editor/EditorPartner.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/ansichten/frmMessen.h"
#include "SpgFall/ansichten/modToolTipModul.h"
#include "SpgFall/dialoge/frmPruefung.h"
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

// The library's own partner: the real element dialogs, the check dialog, the measurement window and the
// information grids of the result views.
class Dialoge : public EditorPartner {
public:
    std::unique_ptr<IMessFenster> NeuesMessFenster() override;

    void InitProjektGrid(kp::Grid* grd) override;
    void InitToolTipGrid(kp::Grid* grd, int lngWidth, int lngHeight, int lngLeft, int lngTop) override;
    void FuelleDeckblattDaten(kp::Grid* grd, const EditorUmgebung& umgebung) override;
    void FuelleToolTip(kp::Grid* grd, const udtObjektAuswahl& udtObjekt) override;
    void FuelleNameStatus(kp::Grid* grd, const QString& strName, int16_t intStatus) override;
    void LoescheBeschriftung(kp::Grid* grd) override;
    void LoescheGridInfo(kp::Grid* grd) override;

    bool VerteilungDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& element,
                          bool blnIsVerteilung) override;
    bool ZaehlerDialog(int16_t& intTyp) override;
    bool EinstellungenDialog(const std::shared_ptr<clsNetz>& netz) override;
    bool VerbraucherDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& knoten, int32_t lngAbgangNr,
                           int32_t& lngVerbraucherID) override;
    bool ZweigDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& knoten, int32_t lngAbgangNr,
                     const EditorUmgebung& umgebung) override;
    void PruefungsErgebnisse(modZkCalc::Pruefliste& liste) override;

private:
    DeckblattMeldung m_deckblattGemeldet;
};

std::shared_ptr<EditorPartner>& partner()
{
    static std::shared_ptr<EditorPartner> p = std::make_shared<Dialoge>();
    return p;
}

} // namespace

std::unique_ptr<IMessFenster> Dialoge::NeuesMessFenster()
{
    return std::make_unique<MessFenster>();
}

void Dialoge::InitProjektGrid(kp::Grid* grd)
{
    ::InitProjektGrid(*grd, 0, 0, 0, 0);
}

void Dialoge::InitToolTipGrid(kp::Grid* grd, int lngWidth, int lngHeight, int lngLeft, int lngTop)
{
    ::InitToolTipGrid(*grd, twips(lngWidth), twips(lngHeight), twips(lngLeft), twips(lngTop));
}

void Dialoge::FuelleDeckblattDaten(kp::Grid* grd, const EditorUmgebung& umgebung)
{
    DeckblattQuelle q;
    q.cnn = umgebung.cnnProjektdatei;
    q.lngAktProjektID = umgebung.lngAktProjektID;
    q.blnGewerbebau = blnGewerbebau;
    q.gemeldet = &m_deckblattGemeldet;
    ::FuelleDeckblattDaten(*grd, q);
}

void Dialoge::FuelleToolTip(kp::Grid* grd, const udtObjektAuswahl& u)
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

void Dialoge::FuelleNameStatus(kp::Grid* grd, const QString& strName, int16_t intStatus)
{
    ::FuelleNameStatus(*grd, strName, intStatus);
}

void Dialoge::LoescheBeschriftung(kp::Grid* grd)
{
    ::LoescheBeschriftung(*grd);
}

void Dialoge::LoescheGridInfo(kp::Grid* grd)
{
    FuelleGridInfo(*grd, InfoWerte{});
}

bool Dialoge::VerteilungDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& element,
                                       bool blnIsVerteilung)
{
    frmVerteilung f;
    f.Init(netz, element, blnIsVerteilung);
    kp::ShowModal(f);
    return f.blnChanged;
}

bool Dialoge::ZaehlerDialog(int16_t& intTyp)
{
    frmZaehler f;
    if (!f.Init(intTyp))
        return false;
    kp::ShowModal(f);
    frmZaehler::FetchData(intTyp);
    return true;
}

bool Dialoge::EinstellungenDialog(const std::shared_ptr<clsNetz>& netz)
{
    frmRefSpannung f;
    f.Init(netz);
    kp::ShowModal(f);
    return f.blnExitOk;
}

bool Dialoge::VerbraucherDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& knoten,
                                        int32_t lngAbgangNr, int32_t& lngVerbraucherID)
{
    frmVerbraucher f;
    f.Init(netz, knoten, lngAbgangNr);
    kp::ShowModal(f);
    if (f.blnChanged)
        lngVerbraucherID = f.VerbraucherID();
    return f.blnChanged;
}

bool Dialoge::ZweigDialog(const std::shared_ptr<clsNetz>& netz, const NetzObjekt& knoten, int32_t lngAbgangNr,
                          const EditorUmgebung& umgebung)
{
    frmZweig f;
    f.setLintaro(umgebung.oLintaro);
    f.Init(netz, knoten, lngAbgangNr);
    kp::ShowModal(f);
    return f.blnChanged;
}

void Dialoge::PruefungsErgebnisse(modZkCalc::Pruefliste& liste)
{
    frmPruefung f(liste);
    if (f.Init(true))
        kp::ShowModal(f);
}

EditorPartner& editorPartner()
{
    return *partner();
}

void setEditorPartner(std::shared_ptr<EditorPartner> p)
{
    partner() = p ? std::move(p) : std::make_shared<Dialoge>();
}
