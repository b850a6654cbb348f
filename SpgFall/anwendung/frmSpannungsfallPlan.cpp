// The main window's plan commands: save query, save, save as, load, new plan, plan management, the
// recent-plans menu, the plan type, plan information, printing, the extras and leaving.
//
// Every road that loads a plan takes over the record's ID, name and caption only when the editor
// loaded it: a record without a plan row or a failed load leaves the editor's plan and its record as
// they were, so the next save cannot write the editor's plan over another record. Likewise a save takes
// over the record's ID, name and type only once the record and the plan were committed together.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/ansichten/frmListen.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/Speicherhindernis.h"
#include "SpgFall/anwendung/frmDeckblatt.h"
#include "SpgFall/anwendung/frmInformation.h"
#include "SpgFall/anwendung/frmNetzInfo.h"
#include "SpgFall/anwendung/frmSpannungsfall.h"
#include "SpgFall/anwendung/modParvion.h"
#include "SpgFall/dialoge/frmPruefung.h"
#include "SpgFall/druck/DruckBefehle.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraStrBel.h"
#include "platform/ado/Transaktion.h"
#include "platform/controls/Formular.h"
#include "platform/core/Befehl.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

const QString kTitel = QStringLiteral("KorvalPro - Anlagenplanung");
const QString kModul = QStringLiteral("SPGFALL");

} // namespace

void frmSpannungsfall::SpeichernAbfrage(bool& blnAbbruch)
{
    blnAbbruch = false;
    if (!m_ctlNetz->Changed())
        return;
    if (ProjektdateiOffen()) {
        const QString frage = m_anwendung.lngAktProjektID <= 0
                                  ? QStringLiteral("Wollen Sie den aktuellen Anlagenplan speichern?")
                                  : QStringLiteral("Wollen Sie den Anlagenplan '") + m_anwendung.strPlanBezeichnung
                                        + QStringLiteral("' speichern?");
        if (kp::MsgBox(frage, kp::mb::YesNo, kTitel) != kp::mb::Yes)
            return;
        // A plan that was to be saved and is not (cancelled or failed) stays in the editor.
        if (!AnlagenplanSpeichern())
            blnAbbruch = true;
        return;
    }
    if (kp::MsgBox(QStringLiteral("Wollen Sie die Änderungen als neues Projekt speichern?"), kp::mb::YesNo, kTitel) !=
        kp::mb::Yes)
        return;
    if (DeckblattSpeichernUnter(m_anwendung))
        AnlagenplanSpeichern();
    // The command that asked is not carried out, saved or not.
    blnAbbruch = true;
}

bool frmSpannungsfall::SchemaAngenommen(const QString& strVorhaben)
{
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("modZkNetz"), QStringLiteral("Datenbankprüfung"));
    return ::SchemaAngenommen(trap, m_anwendung.cnnProjektdatei,
                              QStringLiteral("der Anlagenplan wird nicht %1.").arg(strVorhaben), true);
}

namespace {

// A save kept from the file by a full disk or another program using it: the user is told once and tries
// again (true) or goes back to the plan, which stays marked changed (false).
bool NochEinmal(const kp::RuntimeError& e)
{
    return SpeicherhindernisWiederholen(e, QStringLiteral("Der Anlagenplan wurde nicht gespeichert"),
                                        QStringLiteral("zum Anlagenplan"), kTitel);
}

} // namespace

bool frmSpannungsfall::Speichere(int32_t lngID)
{
    if (KeineProjektdatei())
        return false;
    bool blnGespeichert = false;
    for (bool blnNochmal = true; blnNochmal;) {
        blnNochmal = false;
        try {
            blnGespeichert = SpeichereEinmal(lngID);
        } catch (const kp::RuntimeError& e) {
            // A fault goes to the error window; what the user can mend is told here.
            if (!IstSpeicherhindernis(e))
                throw;
            blnNochmal = NochEinmal(e);
        }
    }
    InitAnlagenplanMenu();
    return blnGespeichert;
}

bool frmSpannungsfall::SpeichereEinmal(int32_t lngID)
{
    // The plan record (and the cover sheet's date) and the plan are one write: a save that fails or is
    // cancelled anywhere leaves the file as it was. The write lock is taken before the store's dialog,
    // which writes the record on its OK, so that no other program changes the file or its schema
    // between the check and the commit.
    kp::ado::Transaktion t(m_anwendung.cnnProjektdatei);
    if (!SchemaAngenommen(QStringLiteral("gespeichert")))
        return false;
    QString name = m_anwendung.strPlanBezeichnung;
    bool typ = blnGewerbebau;
    const int32_t id = m_anwendung.oProjekt->Speichern(kModul, lngID, name, m_anwendung.cnnProjektdatei, typ, -1);
    if (id <= 0)
        return false;
    const bool blnGeaendert = m_ctlNetz->Changed();
    for (;;) {
        try {
            if (!m_ctlNetz->Speichern(id))
                return false;
            t.commit();
            break;
        } catch (const kp::RuntimeError& e) {
            m_ctlNetz->setChanged(blnGeaendert);
            // While the transaction lasts (a reader blocked the commit, a statement found no room), the
            // record stays written in it and the plan is written again; else the whole save is repeated.
            if (!IstSpeicherhindernis(e) || t.verloren())
                throw;
            if (!NochEinmal(e))
                return false;
        }
    }
    m_anwendung.strPlanBezeichnung = name;
    blnGewerbebau = typ;
    m_anwendung.lngAktProjektID = id;
    SetzeCaption(true);
    m_ctlNetz->AktualisiereTooltip();
    return true;
}

bool frmSpannungsfall::AnlagenplanSpeichern()
{
    return Speichere(m_anwendung.lngAktProjektID);
}

void frmSpannungsfall::mnuAnlagenplanSpeichern_Click()
{
    AnlagenplanSpeichern();
}

void frmSpannungsfall::mnuAnlagenplanSpeichernUnter_Click()
{
    // A new record always: the record the plan came from keeps its stored plan.
    Speichere(-1);
}

bool frmSpannungsfall::AnlagenplanLaden(int32_t lngProjektID, const QString& strName)
{
    if (!SchemaAngenommen(QStringLiteral("geladen")))
        return false;
    const int32_t lngSpgFallID = m_anwendung.oProjekt->ModulRecordId(kModul, lngProjektID, m_anwendung.cnnProjektdatei);
    if (lngSpgFallID < 0)
        return false;
    m_ctlNetz->setToolTip(QStringLiteral("Laden Anlagenplan..."));
    m_blnTypGemeldet = false;
    if (!m_ctlNetz->Laden(lngSpgFallID))
        return false;
    m_anwendung.lngAktProjektID = lngProjektID;
    m_anwendung.strPlanBezeichnung = strName;
    SetzeCaption(true);
    return true;
}

void frmSpannungsfall::mnuAnlagenplanNeu_Click()
{
    if (KeineProjektdatei())
        return;
    bool blnAbbruch = false;
    SpeichernAbfrage(blnAbbruch);
    if (blnAbbruch)
        return;
    NeuerPlan();
}

void frmSpannungsfall::mnuAnlagenplanVerwaltung_Click()
{
    if (KeineProjektdatei())
        return;
    bool blnAbbruch = false;
    SpeichernAbfrage(blnAbbruch);
    if (!blnAbbruch) {
        QString name = m_anwendung.strPlanBezeichnung;
        QString kommentar;
        bool typ = blnGewerbebau;
        const int32_t id = m_anwendung.oProjekt->Laden(kModul, name, kommentar, m_anwendung.cnnProjektdatei, typ);
        if (id > 0) {
            if (AnlagenplanLaden(id, name)) {
                if (!m_blnTypGemeldet)
                    SetGewerbeVersion(typ);
                m_ctlNetz->AktualisiereTooltip();
            }
        } else if (m_anwendung.lngAktProjektID > 0) {
            // The plan in the editor may have been renamed or removed in the dialog.
            QString gelesen;
            if (LeseAnlagenplanBezeichnung(m_anwendung.lngAktProjektID, gelesen)) {
                m_anwendung.strPlanBezeichnung = gelesen;
                SetzeCaption(true);
            } else {
                m_anwendung.strPlanBezeichnung = gelesen;
                mnuAnlagenplanNeu_Click();
            }
        }
    }
    InitAnlagenplanMenu();
}

bool frmSpannungsfall::LeseAnlagenplanBezeichnung(int32_t lngID, QString& strName)
{
    strName = QStringLiteral("undefiniert");
    if (!ProjektdateiOffen())
        return false;
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("modZkNetz"), QStringLiteral("PruefeDB"));
    kp::ado::RecordsetPtr rs;
    auto schliessen = [&] {
        if (rs && rs->State() == kp::ado::adStateOpen)
            rs->Close();
    };
    if (!trap.step([&] {
            rs = ADO_Open_Recordset(m_anwendung.cnnProjektdatei, QStringLiteral("Projekt"),
                                    QStringLiteral("BEZEICHNUNG"),
                                    QStringLiteral("PROJEKTID=") + QString::number(lngID), {}, false);
        })) {
        schliessen();
        return false;
    }
    if (!rs || rs->State() != kp::ado::adStateOpen)
        return false;
    bool gefunden = false;
    if (!trap.step([&] {
            if (!rs->Eof()) {
                strName = Auslesen(rs->value(QStringLiteral("Bezeichnung")));
                gefunden = true;
            }
        })) {
        schliessen();
        return false;
    }
    schliessen();
    return gefunden;
}

void frmSpannungsfall::InitAnlagenplanMenu()
{
    mnuAnlagenplanGewerbebau->setEnabled(true);
    mnuAnlagenplanGewerbebau->setChecked(blnGewerbebau);
    while (mnuAnlagenplanPlan.size() > 1) {
        QAction* a = mnuAnlagenplanPlan.back();
        mnuAnlagenplanPlan.pop_back();
        mnuAnlagenplan->removeAction(a);
        a->deleteLater();
    }
    if (!ProjektdateiOffen())
        return;
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("modZkNetz"), QStringLiteral("PruefeDB"));
    kp::ado::RecordsetPtr rs;
    // Only this module's plans: other modules' records cannot be loaded here.
    if (!trap.step([&] {
            rs = ADO_Open_Recordset(m_anwendung.cnnProjektdatei, QStringLiteral("Projekt"), QStringLiteral("*"),
                                    QStringLiteral("ModulID='SPGFALL'"), QStringLiteral("ZuletztGespeichert DESC"),
                                    false);
        }))
        return;
    if (!rs || rs->State() != kp::ado::adStateOpen)
        return;
    QAction* plan0 = mnuAnlagenplanPlan.front();
    trap.step([&] {
        if (rs->Eof()) {
            mnuAnlagenplanDummy02->setVisible(false);
            plan0->setText(QString());
            plan0->setVisible(false);
            plan0->setData(QStringLiteral("0"));
            return;
        }
        mnuAnlagenplanDummy02->setVisible(true);
        plan0->setText(Auslesen(rs->value(QStringLiteral("Bezeichnung"))));
        plan0->setData(QString::number(rs->value(QStringLiteral("ProjektID")).toLongLong()));
        plan0->setVisible(true);
        rs->MoveNext();
        for (int i = 1; i <= 4 && !rs->Eof(); ++i, rs->MoveNext()) {
            QAction* a = mnuAnlagenplan->addAction(Auslesen(rs->value(QStringLiteral("Bezeichnung"))));
            a->setObjectName(QStringLiteral("mnuAnlagenplanPlan%1").arg(i));
            a->setData(QString::number(rs->value(QStringLiteral("ProjektID")).toLongLong()));
            connect(a, &QAction::triggered, this, [this, i] {
                kp::Befehl(oErrPtnr.get(), QStringLiteral("frmSpannungsfall"), QStringLiteral("mnuAnlagenplanPlan_Click"),
                           [this, i] { mnuAnlagenplanPlan_Click(i); });
            });
            mnuAnlagenplanPlan.push_back(a);
        }
    });
    if (rs->State() == kp::ado::adStateOpen)
        rs->Close();
}

void frmSpannungsfall::mnuAnlagenplanPlan_Click(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mnuAnlagenplanPlan.size())
        return;
    bool blnAbbruch = false;
    SpeichernAbfrage(blnAbbruch);
    if (blnAbbruch)
        return;
    QAction* a = mnuAnlagenplanPlan[static_cast<size_t>(index)];
    const int32_t id = a->data().toString().toInt();
    if (AnlagenplanLaden(id, a->text()))
        m_ctlNetz->AktualisiereTooltip();
}

void frmSpannungsfall::mnuAnlagenplanGewerbebau_Click()
{
    blnGewerbebau = !blnGewerbebau;
    mnuAnlagenplanGewerbebau->setChecked(blnGewerbebau);
    m_ctlNetz->AktualisiereTooltip();
}

void frmSpannungsfall::SetGewerbeVersion(bool blnGewerbe)
{
    m_blnTypGemeldet = true;
    blnGewerbebau = blnGewerbe;
    mnuAnlagenplanGewerbebau->setChecked(blnGewerbebau);
    m_ctlNetz->AktualisiereTooltip();
}

void frmSpannungsfall::mnuAnlagenplanInfo_Click()
{
    if (KeineProjektdatei())
        return;
    if (m_anwendung.lngAktProjektID <= 0) {
        AnlagenplanSpeichern();
        return;
    }
    frmNetzInfo frm(this);
    if (frm.Init(m_anwendung.cnnProjektdatei, m_anwendung.lngAktProjektID))
        kp::ShowModal(frm);
}

void frmSpannungsfall::mnuAnlagenplanDrucken_Click()
{
    if (KeineProjektdatei())
        return;
    int32_t lngID = -1;
    int32_t lngZusatz = 0;
    m_ctlNetz->GetSelectObject(lngID, lngZusatz);
    QString sPageID;
    if (lngID != -1 && oNetzGlobal) {
        NetzObjekt o = oNetzGlobal->GetObjectByID(lngID);
        if (o && o->ClassID() == klasse::Zweig)
            sPageID = QStringLiteral("G") + QString::number(lngID);
    }
    ZeigeDruckseitenauswahl(oNetzGlobal.lock(), m_anwendung.Druckdaten(), sPageID, this);
    m_ctlNetz->NetzZeichnen();
}

void frmSpannungsfall::mnuExtrasListen_Click()
{
    frmListen frm(this);
    if (frm.Init(oNetzGlobal.lock(), oNetzGlobal ? oNetzGlobal->ErgebnisStatus() : int16_t(ergebnis::Keine),
                 blnGewerbebau))
        kp::ShowModal(frm);
}

void frmSpannungsfall::mnuExtrasStueckliste_Click(const QString& strTyp)
{
    int32_t lngID = -1;
    int32_t lngZusatz = 0;
    m_ctlNetz->GetSelectObject(lngID, lngZusatz);
    if (!ZeigeStueckliste(oNetzGlobal.lock(), m_anwendung.Druckdaten(), strTyp, lngID, this))
        kp::MsgBox(QStringLiteral("Kein HAK bzw. Zähler gefunden!"), kp::mb::OKOnly);
}

void frmSpannungsfall::mnuExtrasPruefung_Click()
{
    // The selection is the open plan's.
    if (clsNetz* netz = m_ctlNetz->Plan())
        ZeigePruefungsparameter(netz->Pruefpunkte());
}

void frmSpannungsfall::mnuExtrasParvion_Click()
{
    ParvionImportBefehl(*m_ctlNetz, mnuExtrasParvion);
}

void frmSpannungsfall::mnuStrombelastbarkeit_Click()
{
    if (m_anwendung.oStrBel)
        m_anwendung.oStrBel->FormularStrombelastbarkeit();
}

void frmSpannungsfall::mnuHilfeInfo_Click()
{
    frmInformation frm(this);
    kp::ShowModal(frm);
}

bool frmSpannungsfall::ProgrammBeenden()
{
    bool blnAbbruch = false;
    SpeichernAbfrage(blnAbbruch);
    if (blnAbbruch)
        return false;
    if (oErrPtnr)
        oErrPtnr->ProgrammBeenden();
    return true;
}
