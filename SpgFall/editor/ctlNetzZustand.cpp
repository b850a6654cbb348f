// The editor control's state: its record for reading, Init of a new plan, the result state and its
// display in the status bar and the result palettes, the check-result palette, the measurement window,
// the walk visitor and the inverter-import event.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/editor/EditorBilder.h"
#include "SpgFall/editor/PalettenZellen.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/Formular.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "shared/modFPButton.h"
#include "shared/modVmGlobal.h"

#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <cmath>

using kp::gdi::kTwipsPerPixel;

void ctlNetz::AktualisiereTooltip()
{
    editorPartner().FuelleDeckblattDaten(grdDeckblatt, Umgebung());
    InfoErneuern();
}

const EditorUmgebung& ctlNetz::Umgebung() const
{
    static const EditorUmgebung keine;
    return m_umgebung ? *m_umgebung : keine;
}

void ctlNetz::setInhaltPicBox(const QVariant&) {}

ctlNetz::EditorZustand ctlNetz::Zustand() const
{
    return {lngSelectID,    lngSelectClassID, lngZusatz,      sngSelectX,    sngSelectY, lngMarkiertID,
            lngEditorModus, blnInitLaeuft,    lngSichtBreite, lngSichtHoehe, udtHover,   oMessen.get()};
}

void ctlNetz::Init(bool blnStart)
{
    blnInitLaeuft = true;
    lngMarkiertID = -1;
    if (!oNetz)
        oNetz = std::make_shared<clsNetz>();
    else
        Netz().DeleteAll();
    const bool trace = blnStart && Umgebung().blnDebugMode;
    if (trace)
        LogMeldung(QStringLiteral("ctlNetz.Init"), 22, QStringLiteral("New clsNetz"));
    oNetzGlobal = oNetz;
    pbNetz->setRahmenSichtbar(false);
    // A new plan is shown at zoom 1 from the corner, drawn into the control's surface.
    m_zeichner->Init();
    m_zeichner->setTempDrawDc(m_hdcTemp);
    Netz().setZeichner(m_zeichner.get());
    sngSelectX = -1000.0f;
    sngSelectY = -1000.0f;
    lngSelectID = -1;
    lngSelectClassID = -1;
    VScroll->lower();
    HScroll->lower();
    pbNetz->lower();
    if (Netz().Create()) {
        Ansicht().SetzeBildgroesse(pbNetz->width(), pbNetz->height());
        NetzZeichnen();
    }
    if (trace)
        LogMeldung(QStringLiteral("ctlNetz.Init"), 23, QStringLiteral("oNetz.Create"));
    fpbMenu->setCellIndex(menuZelle::ZweigBearbeiten);
    fpbMenu->setValue(true);
    HScroll->setValue(0);
    VScroll->setValue(0);
    emit ZoomChange(100);
    setStatusAktuell(false);
    m_blnChanged = false;
    blnInitLaeuft = false;

    PlatziereInfofenster(pbNetz->width(), true);
    if (trace)
        LogMeldung(QStringLiteral("ctlNetz.Init"), 24, QStringLiteral("InitGrid"));
    CheckParvionImportEnabled();
    if (trace)
        LogMeldung(QStringLiteral("ctlNetz.Init"), 25, QStringLiteral("CheckParvionImportEnabled"));
}

void ctlNetz::PlatziereInfofenster(int lngBildBreite, bool blnGridsNeu)
{
    // The panel stands on the status bar, from the palette column's edge across the plan's view. Measured
    // from the control's own size as it now is: the main window's outer height less an allowance for its
    // caption and menu depended on the window manager's frame, and a size taken before the window was
    // first laid out left a small panel with the plan showing around and below it.
    const int tipHoehe = 1770;
    const int links = pbMenu->width() * kTwipsPerPixel + 50;
    const int oben = (height() - statBar->height()) * kTwipsPerPixel - tipHoehe;
    const int breite = lngBildBreite * kTwipsPerPixel - 50;
    const QRect soll(kp::tw(links), kp::tw(oben), std::max(0, kp::tw(breite)), kp::tw(tipHoehe));
    const bool neueGroesse = soll.size() != picToolTip->size();
    picToolTip->setGeometry(soll);
    if (!blnGridsNeu && !neueGroesse)
        return;
    EditorPartner& p = editorPartner();
    p.InitProjektGrid(grdDeckblatt);
    p.InitToolTipGrid(grdInfo, picToolTip->width(), picToolTip->height(),
                      grdDeckblatt->x() + grdDeckblatt->width(), grdDeckblatt->y());
    // The grids' layout took their labels: the element under the mouse is shown again.
    if (!blnGridsNeu)
        InfoErneuern();
}

void ctlNetz::setStatusAktuell(bool v)
{
    if (!v && oNetz && Ansicht().Labeltyp() > Planzeichner::LabelKeine) {
        Ansicht().setLabeltyp(Planzeichner::LabelKeine);
        NetzZeichnen();
    }
    m_blnStatusAktuell = v;
    if (v)
        return;
    if (oNetz)
        Netz().setErgebnisStatus(ergebnis::Keine);
    if (lngMarkiertID > 0 && IstImMarkiertenTeilnetz()) {
        pbNetz->Refresh();
        MarkiereTeilnetz(Netz().GetObjectByID(lngMarkiertID));
        NetzZeichnen();
    }
    ZeigeStatus();
}

void ctlNetz::ZeigeStatus()
{
    if (lngEditorModus != ModusLaden)
        pbNetz->setVisible(true);
    switch (lngEditorModus) {
    case ModusBearbeiten:
        statBarPanel1->setText(QStringLiteral("Netz bearbeiten"));
        pbNetz->unsetCursor();
        break;
    case ModusLaden: statBarPanel1->setText(QStringLiteral("Anlagenplan wird geladen...")); break;
    default: break;
    }
    switch (oNetz ? Netz().ErgebnisStatus() : int16_t(ergebnis::Keine)) {
    case ergebnis::Keine:
        fpBerechnung->setVisible(false);
        fpPruefung->setVisible(false);
        break;
    case ergebnis::Berechnet:
        fpBerechnung->setVisible(true);
        fpPruefung->setVisible(false);
        break;
    case ergebnis::Geprueft:
        fpBerechnung->setVisible(false);
        InitPruefungPalette();
        fpPruefung->setVisible(true);
        break;
    default: break;
    }
}

void ctlNetz::InitPruefungPalette()
{
    InitFPButton(fpPruefung, 2, 2, false, ButtonBackcolor());
    const bool tt = oNetz && Netz().NetzSystem() == QStringLiteral("TT");
    auto zelle = [&](int i, int bild, const QString& tip) {
        fpPruefung->setCellIndex(i);
        fpPruefung->setPicture(bild > 0 ? EditorBilder::Bitmap(bild) : kp::gdi::Picture());
        fpPruefung->setToolTipText(tip);
    };
    zelle(pruefungZelle::Spannungsfall, 157, QStringLiteral("Spannungsfall in %"));
    zelle(pruefungZelle::Strombegrenzung, 158, QStringLiteral("Strombegrenzung"));
    if (!tt) {
        zelle(pruefungZelle::Kurzschlussstrom, 161, QStringLiteral("minimaler Kurzschlussstrom"));
        zelle(pruefungZelle::Abschaltzeit, 162, QStringLiteral("Minimum der max. Auslösezeit"));
        fpPruefung->setCellEnabled(true);
    } else {
        zelle(pruefungZelle::Kurzschlussstrom, 163, QStringLiteral("Minimum des max. Auslösestroms"));
        zelle(pruefungZelle::Abschaltzeit, 0, QString());
        fpPruefung->setCellEnabled(false);
    }
}

void ctlNetz::Messen()
{
    if (lngSelectID < 1)
        return;
    if (lngSelectClassID != klasse::Verteilung && lngSelectClassID != klasse::Verbraucher) {
        kp::MsgBox(QStringLiteral("Wählen Sie zunächst eine Verteilung oder einen Verbraucher aus!"),
                   kp::mb::Information, QStringLiteral("Hinweis"));
        return;
    }
    std::array<double, 4> U_re{}, U_im{}, I_re{}, I_im{};
    for (int16_t i = 0; i <= 3; ++i) {
        oSelectObject->Get_U(i, U_re[size_t(i)], U_im[size_t(i)]);
        oSelectObject->Get_I(i, I_re[size_t(i)], I_im[size_t(i)]);
    }
    if (!oMessen)
        oMessen = editorPartner().NeuesMessFenster();
    if (!oMessen)
        kp::raise(kp::err::NoObject, QStringLiteral("ctlNetz"));
    oMessen->Init(U_re, U_im, I_re, I_im);
    oMessen->ShowModal();
}

// The visitor of a walk over a subtree: it runs what it does with each element on its own, so that an
// element it cannot handle is reported and the walk goes on.
void ctlNetz::BesucheTeilnetz(const NetzObjekt& oWurzel, const std::function<void(NetzObjekt)>& tun)
{
    Netz().CollectSubtree(oWurzel, [&](int32_t lngID, int16_t intClassID, int32_t) {
        try {
            tun(Netz().GetObjectByID(lngID));
        } catch (const kp::RuntimeError& e) {
            kp::MsgBox(QStringLiteral("ObjectFound: %1 / %2\n%3").arg(lngID).arg(intClassID).arg(e.Description));
        }
    });
}

void ctlNetz::MarkiereTeilnetz(const NetzObjekt& oWurzel)
{
    BesucheTeilnetz(oWurzel, [](NetzObjekt o) { o->blnSelected = true; });
}

std::vector<NetzObjekt> ctlNetz::SammleTeilnetz(const NetzObjekt& oWurzel)
{
    std::vector<NetzObjekt> aoSammlung;
    BesucheTeilnetz(oWurzel, [&](NetzObjekt o) { aoSammlung.push_back(std::move(o)); });
    return aoSammlung;
}

void ctlNetz::CheckParvionImportEnabled()
{
    bool blnValue = false;
    if (lngSelectClassID == klasse::Verteilung) {
        blnValue = true;
        int32_t lngOut = -1;
        if (auto k = std::dynamic_pointer_cast<clsVerteilung>(oSelectObject.shared()))
            if (k->Get_ConnectionAbgang(lngZusatz, lngOut) && lngOut > 0)
                blnValue = false;
    }
    emit ParvionImportEnabled(blnValue);
}
