// The row of positions of the branch dialog without any widget: positions 1 to n (n 1..6) holding working
// copies of the branch's devices, the insert / move / remove engine behind drag and drop and the count
// field, the rules of which palette cells are offered, and the drop rules. Questions, messages, redraws
// and writes into the count field go out through callbacks, so the engine runs in tests on its own.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "SpgFall/elemente/KlassenIds.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsNetz;

// Values of one cable, exchanged with the cable dialog.
struct udtKabelWerte {
    QString strBauartID;
    double dblLaenge = 0.0;
    double dblQuerschnitt = 0.0;
    double dblR = 0.0;
    double dblX = 0.0;
    double dblR0 = 0.0;
    double dblX0 = 0.0;
    int16_t intAdernBelastet = 0;
    QString strVerlegeArtID;
    int32_t lngTempUmgID = 0;
    int32_t lngAnzahlStromkreise = 0;
    int32_t lngAnordnungID = 0;
    int32_t lngAnzahl = 0;
    double dblStrom_zul = 0.0;
};

class KP_SPGFALL_TEST_EXPORT ZweigZeile {
public:
    static constexpr int MaxPositionen = 6;
    static constexpr int AnzahlZellen = 11;
    static constexpr int16_t KlasseLeitung = klasse::Leitung;
    static constexpr int16_t KlassePlatzhalter = klasse::Zweig;
    // Class id of palette cell 0..10.
    static constexpr std::array<int16_t, AnzahlZellen> PaletteKlasse = {
        klasse::Zaehler,
        klasse::Fehlerstromschutzschalter,
        klasse::Schalter,
        klasse::Klemme,
        klasse::Motorschutzschalter,
        klasse::Zweig,
        klasse::Hausanschlusskasten,
        klasse::Sicherung,
        klasse::Sicherungslasttrenner,
        klasse::Leitungsschutzschalter,
        klasse::SelektiverHauptschalter,
    };
    static constexpr int ZelleMotorschutz = 4;
    static constexpr int ZellePlatzhalter = 5;

    struct Rueckrufe {
        // Yes/No question with the question icon; true for Yes.
        std::function<bool(const QString& text, const QString& titel)> frage;
        // Message with an OK button only (exclamation icon where exclamation is true).
        std::function<void(const QString& text, const QString& titel, bool exclamation)> meldung;
        std::function<void(int k)> positionZeichnen;
        // Which cells are offered changed (or may have): the dialog shows, hides and draws them.
        std::function<void()> paletteGeaendert;
        // Writes n into the count field without running AnzahlAendern again.
        std::function<void(int n)> anzahlSchreiben;
        std::function<void(bool an)> anzahlFeldAktiv;
        // Positions 1..n are shown, the others hidden, the end preview after position n.
        std::function<void(int n)> zeileZeigen;
        // More than one cable: the dialog's OK button goes off.
        std::function<void()> okSperren;
    };

    ZweigZeile(std::shared_ptr<clsNetz> netz, bool blnGewerbebau);

    Rueckrufe rueckruf;

    // --- state
    // Number of positions (the length of both arrays).
    int Anzahl() const { return static_cast<int>(m_id.size()); }
    // The number the count field shows.
    int AnzahlFeld() const { return m_anzahlFeld; }
    // The count field's number as it was written there without AnzahlAendern (at load).
    void setAnzahlFeld(int n) { m_anzahlFeld = n; }
    int32_t ElementID(int k) const;
    NetzObjekt Element(int k) const;
    // Class of the position's working object, -1 for an empty position.
    int16_t Klasse(int k) const;
    bool IstLeer(int k) const { return ElementID(k) == -1; }
    const std::vector<int32_t>& ElementIDs() const { return m_id; }
    // Every position empty, n = 6 (the state after load).
    void AlleLeeren();
    // Puts a working object into position k without a question or a redraw (a copy of a stored device).
    void Setzen(int k, const NetzObjekt& o);
    // Drops every working object (the dialog was cancelled).
    void Verwerfen();

    // --- row routines
    bool PositionBelegen(int16_t intKlasse, int k);
    bool PositionLeeren(int k);
    void PositionVerschieben(int a, int b, bool blnFragen, bool& blnOk);
    bool HatFreiePosition() const;
    int FreiePositionen() const;
    void LueckenLinksSchliessen(int p, bool& blnOk);
    void LueckenRechtsSchliessen(int p, bool& blnOk);
    // Insert from the palette (target and class), move within the row (source and target) or remove
    // positions down to the count field's number (nothing given).
    bool ElementEinfuegen(std::optional<int> quelle, std::optional<int> ziel, std::optional<int16_t> klasse);
    // The count field now shows nNeu (typed by the user or written from code).
    void AnzahlAendern(int nNeu);
    // Writes n into the count field and runs AnzahlAendern, as a change of the field would.
    void AnzahlSetzen(int n);

    // --- palette
    void PaletteAktualisieren();
    bool ZelleAngeboten(int i) const { return m_angeboten.at(static_cast<size_t>(i)); }
    // Counts the cables and copies the last one's values into udtKabel; warns when there are several.
    int LeitungAnzeigen();
    udtKabelWerte udtKabel;

    // --- drag and drop
    // Whether position picture i (position i + 1) may be dragged.
    bool KannZiehen(int bild) const;
    // The one drop rule: the dragged control (quelle "pbE" palette cell or "pb" position picture, with its
    // index) is dropped onto position picture zielBild, or onto the palette when zielBild is empty. True
    // when the row changed. A run-time error ends the drop without a message.
    bool Ablegen(const QString& quelle, int quelleIndex, std::optional<int> zielBild);

    // --- element dialogs
    // The class whose dialog a double click on position p opens (9 for an empty position) and the working
    // object it edits: for an empty position the cable of the last position. Nothing (empty object) when
    // p is outside the row or an empty position finds no cable in the last position.
    NetzObjekt DialogObjekt(int p, int16_t& intKlasse) const;

private:
    void leeren(int k);
    void zeichnen(int k) const;
    void melden(const QString& text, const QString& titel, bool exclamation = false) const;
    bool entfernen();

    std::shared_ptr<clsNetz> m_netz;
    bool m_blnGewerbebau;
    std::vector<int32_t> m_id;
    std::vector<NetzObjekt> m_obj;
    int m_anzahlFeld = 1;
    std::array<bool, AnzahlZellen> m_angeboten{};
};
