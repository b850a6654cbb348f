// The pages a plan can produce, as a plain list in the order the page tree adds them, and the print run
// over that list. The run decides which pages are produced, in which order, with which numbers and
// captions; the page routines themselves are reached through ISeitenDrucker.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>
#include <cstdint>
#include <vector>

class clsNetz;

// One node of the page tree.
struct SeitenKnoten {
    QString strText;
    QString strKey; // "Z"/"G"/"T" & branch ID; empty for the three fixed pages
    QString strTag; // the page key: "Deck", "Stk0", "Stk1", "G"/"T" & branch ID; "X" for a branch heading
    int parent = -1; // index of the parent node, -1 at the root
    bool blnChecked = false;
    bool IstSeite() const { return strTag != QLatin1String("X"); }
};
using SeitenListe = std::vector<SeitenKnoten>;

// The three fixed pages and, per branch leaving the supply's first element and per deeper branch whose
// end node feeds further branches, a heading with its plan page "P" and tables page "T".
KP_SPGFALL_TEST_EXPORT SeitenListe BaueSeitenbaum(clsNetz& netz);

// Check rules of the tree: a page toggles, a heading does not.
KP_SPGFALL_TEST_EXPORT void KlickeKnoten(SeitenListe& seiten, int index);
// cmdOpt 0 ticks every page, 1 unticks every page, 2 ticks exactly the pages whose Tag is strPageID.
KP_SPGFALL_TEST_EXPORT void WaehleSeiten(SeitenListe& seiten, int intOpt, const QString& strPageID);

// What a run calls: page routines, the model's print members, the branch's feeding outlet.
class ISeitenDrucker {
public:
    virtual ~ISeitenDrucker() = default;
    virtual int DruckeDeckblatt() = 0;
    virtual int DruckeStueckliste(const QString& strTyp, int intSeite) = 0;
    // The branch's start node and outlet (Get_ConnectionIN).
    virtual void ZweigAnschluss(int32_t lngZweigID, int32_t& lngStartID, int32_t& lngKlemme) = 0;
    virtual void setPrintRun(bool blnPrintRun) = 0;
    virtual void setPrintModus(int32_t lngModus) = 0;
    virtual bool PrintNetzTeil(int32_t lngStartID, int32_t lngStartKlemme, int32_t lngXLeft, int32_t lngYTop) = 0;
    virtual int DruckeTeilbaum(const QString& strName, const QString& strBeschriftung, int intNummer) = 0;
    virtual void TabellenVorbereiten() = 0;
    virtual void TabellenAbschliessen() = 0;
    virtual int DruckeTabellen(const QString& strTitel, int intSeite) = 0;
    // Lets waiting window messages run before each node.
    virtual void Nachrichten() {}
};

// 1 when at least one page was produced, 0 when none, -1 when the run stopped on an error (its
// description then in *fehler).
KP_SPGFALL_TEST_EXPORT int DruckeSeiten(const SeitenListe& seiten, ISeitenDrucker& drucker, QString* fehler = nullptr);

// The name of sheet i of a plan page: the page key, "_", i.
QString TeilbaumName(const QString& strKey, int i);
