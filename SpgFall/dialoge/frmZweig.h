// The branch dialog "Netzzweig": builds a new branch on a free outlet of a node or edits the branch on
// an outlet: its name, its conductor assignment and its row of up to six devices, filled by dragging
// kinds from a palette. The row works on copies (ZweigZeile); the plan changes only on "&Übernehmen"
// (GetDaten). The caller loads it, calls Init, shows it modally, reads blnChanged and deletes it.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/dialoge/ZweigZeile.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "interfaces/IObject.h"
#include "platform/controls/Formular.h"

#include <array>
#include <memory>
#include <vector>

class clsNetz;
class clsVerteilung;
class ctlAnschluss;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
namespace kp {
class FpLongInteger;
namespace gdi {
class PictureBox;
}
} // namespace kp

class KP_SPGFALL_TEST_EXPORT frmZweig : public kp::Formular {
    Q_OBJECT
public:
    explicit frmZweig(QWidget* parent = nullptr);
    ~frmZweig() override;

    void Init(const std::shared_ptr<clsNetz>& oInitNetz, const NetzObjekt& oInitVerteilung, int32_t lngInitAbgangNr);
    // The cable component (ILintaro) the cable position's dialog asks; without one its edit reports "no
    // object".
    void setLintaro(std::shared_ptr<kp::IObject> lintaro) { oLintaro = std::move(lintaro); }
    // The commit of "&Übernehmen".
    void GetDaten();
    void cmdCancel_Click();
    // Element dialog of position picture i (position i + 1).
    void pb_DblClick(int i);

    // True only after a complete commit.
    bool blnChanged = false;
    // True while the count is written back from code.
    bool blnSetAnzahl = false;

    // A drop of the dragged data onto a position picture or a part of the palette (the drop event's
    // handler; QDrag::exec blocks, so tests call it directly).
    bool Ablage(QObject* ziel, const QMimeData* daten);

    // The row, for the drop events and for tests.
    ZweigZeile& Zeile() { return *m_zeile; }
    // The branch being edited (none for a new branch until the commit creates it).
    NetzObjekt Zweig() const { return oZweig; }

protected:
    bool SchliessFeld() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLayout();
    void AnzahlAendern();
    void PbLoeschen(kp::gdi::PictureBox* pb);
    void PositionZeichnen(int k);
    void PaletteZeichnen(int i);
    void PaletteAnzeigen();
    void ZeileZeigen(int n);
    void PhasenChange();
    void AnzahlSchreiben(int n);
    // Drag sources and drop targets.
    bool ZiehenStarten(QObject* watched, QEvent* event);
    bool AblegenEreignis(QObject* watched, QEvent* event);
    // Takes out what a failed commit of a new branch created.
    void NeuenZweigEntfernen(int32_t lngZweigID, int32_t lngKnotenID);

    std::shared_ptr<clsNetz> oNetz;
    ObjRef<clsVerteilung> oVerteilung;
    int32_t lngAbgangNr = 0;
    NetzObjekt oZweig;
    std::shared_ptr<kp::IObject> oLintaro;
    NetzObjekt oVorschauLinks;
    NetzObjekt oVorschauRechts;
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    std::array<int32_t, ZweigZeile::AnzahlZellen> alngPaletteClassID{};
    std::array<NetzObjekt, ZweigZeile::AnzahlZellen> aoPalette{};
    std::array<QString, ZweigZeile::AnzahlZellen> astrTitel{};
    bool m_blnGewerbebau = true;
    std::unique_ptr<ZweigZeile> m_zeile;
    QPoint m_ziehStart;

    ctlAnschluss* ctlAnschluss_;
    QLabel* lblBez;
    QLineEdit* txtBez;
    QGroupBox* fraElemente;
    std::array<kp::gdi::PictureBox*, ZweigZeile::AnzahlZellen> pbE{};
    std::array<QWidget*, ZweigZeile::AnzahlZellen> pbDummy{};
    std::vector<QLabel*> lblTitel;
    QWidget* fraPb;
    kp::gdi::PictureBox* pbL;
    std::array<kp::gdi::PictureBox*, ZweigZeile::MaxPositionen> pb{};
    kp::gdi::PictureBox* pbR;
    QWidget* fraFrame;
    QLabel* lblAnz;
    kp::FpLongInteger* fpAnzahl;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
