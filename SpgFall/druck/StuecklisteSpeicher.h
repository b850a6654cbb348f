// The free lines of one plan's parts lists in table STUECKLISTE of the project file. Every command runs in
// one transaction with bound values: it is stored whole or not at all, and its result says which. A line
// is identified by its plan and its position (its row in the parts-list grid); positions of a plan are
// kept unique.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/FreieZeilen.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// A stored line moved to another position (its row after an insertion or deletion above it), with the
// texts of that row.
struct ZeilenUmzug {
    int32_t lngAltNr = 0;
    FreieZeile zeile; // zeile.lngPositionNr is the new position
};

class KP_SPGFALL_TEST_EXPORT StuecklisteSpeicher : public FreieZeilenLeser {
public:
    // The table's text columns hold at most this many characters.
    static constexpr int MaxTextLaenge = 255;

    StuecklisteSpeicher(kp::ado::ConnectionPtr cnn, int32_t lngProjektID);

    // Lines can be stored only for a saved plan (ProjektID above 0) in an open project file.
    bool KannSpeichern() const;

    // The plan's lines by position; stored positions are renumbered to their rows (lngSonstigesZeile + k).
    // False without an open project file or for a plan never saved: lines under 0 are never listed.
    bool LeseSonstiges(int32_t lngSonstigesZeile, std::vector<FreieZeile>& zeilen) override;

    // Appends a line under z.lngPositionNr.
    bool SpeichereNeueZeile(const FreieZeile& z);
    // Rewrites the texts of the line at lngPositionNr; false when there is none.
    bool AktualisiereZeile(int32_t lngPositionNr, const FreieZeile& z);
    // Moves the plan's lines from z.lngPositionNr down one row further, then stores the new line there.
    bool FuegeZeileEin(const FreieZeile& z);
    // Deletes the line at lngPositionNr and moves the plan's lines below it one row up.
    bool LoescheZeile(int32_t lngPositionNr);

    // German reason of the last failed command.
    QString fehlerText() const { return m_fehler; }

private:
    bool pruefeTexte(const FreieZeile& z);
    bool bereit();
    // rowid of the plan's line at that position; -1 when none.
    long long zeilenRowid(int32_t lngPositionNr) const;
    void fuegeEin(const FreieZeile& z);
    void ziehUm(const std::vector<ZeilenUmzug>& umzuege);
    // Adds lngUm to the position of every line of the plan from lngAb on, in one statement.
    void verschiebe(int32_t lngAb, int32_t lngUm);
    // Runs the steps in one transaction; false with the reason when any step fails (nothing kept).
    bool inTransaktion(const std::function<void()>& schritte);

    kp::ado::ConnectionPtr m_cnn;
    int32_t m_lngProjektID;
    QString m_fehler;
};
