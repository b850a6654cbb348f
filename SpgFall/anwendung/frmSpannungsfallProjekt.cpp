// The main window's project file commands: new project, open (with the identity and version test and
// the schema upgrade), project copy, project data and leaving.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/Schemastand.h"
#include "SpgFall/anwendung/frmDeckblatt.h"
#include "SpgFall/anwendung/frmSpannungsfall.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/editor/ctlNetz.h"
#include "interfaces/IQuenraProjekt.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Numbers of the open command's own errors; a file it refuses as no project file of this program is
// reported under errSchemaAbgelehnt.
constexpr long errAngleichungSchritt = -1001;
constexpr long errAngleichung = -1002;

} // namespace

void frmSpannungsfall::mnuLoad_Click()
{
    QCoreApplication::processEvents();
    bool blnAbbruch = false;
    SpeichernAbfrage(blnAbbruch);
    if (blnAbbruch)
        return;

    kp::DateiDialogAufruf aufruf;
    aufruf.strStartordner = dlgProjektInitDir;
    aufruf.strFilter = QStringLiteral("KorvalPro (*.mdb)|*.mdb");
    const std::optional<QString> wahl = kp::DateiDialog(aufruf, this);
    if (!wahl)
        return;
    const QString datei = *wahl;

    // Our own errors end the command whatever the answer; others follow the answer.
    auto eigener = [](long nr) {
        return nr == errSchemaAbgelehnt || nr == errAngleichungSchritt || nr == errAngleichung;
    };
    auto step = [&](const std::function<void()>& f) {
        for (;;) {
            try {
                f();
                return true;
            } catch (const kp::RuntimeError& e) {
                QString modul = QStringLiteral("modZkNetz");
                QString proc =
                    e.Number == errSchemaAbgelehnt ? QStringLiteral("Datenbankprüfung") : QStringLiteral("PruefeDB");
                const short antwort = oErrPtnr ? oErrPtnr->OnError(e, modul, proc, 255) : short(2);
                if (eigener(e.Number))
                    return false;
                if (antwort == 0)
                    continue;
                return antwort == 1;
            }
        }
    };

    // A file that is no project file at all is told once, before the tests below report on it.
    if (!step([&] {
            QString strGrund;
            if (!PruefeProjektdatei(datei, strGrund))
                throw kp::RuntimeError(errSchemaAbgelehnt, QStringLiteral("modZkNetz"), strGrund);
        }))
        return;
    if (!step([&] {
            if (PruefeProgrammNameInDB(datei) == 2)
                throw kp::RuntimeError(errSchemaAbgelehnt, QStringLiteral("modZkNetz"),
                                       QStringLiteral("Die Datenbank ist keine KorvalPro-Datenbank"));
        }))
        return;
    if (!step([&] {
            const QString version = GibMirDBVersion(datei);
            if (!VersionKleiner(version, kAktuelleDBVersion))
                return;
            QString strSchritt, strGrund, strHinweis;
            if (PruefeDB(datei, version, strSchritt, &strGrund, &strHinweis)) {
                // Old devices the device database has no device for: the user learns why their nodes
                // will not be judged.
                if (!strHinweis.isEmpty())
                    kp::MsgBox(strHinweis, kp::mb::Information | kp::mb::OKOnly);
                return;
            }
            const QString strZusatz = strGrund.isEmpty() ? QString() : QStringLiteral(".\n") + strGrund;
            if (strSchritt.isEmpty())
                throw kp::RuntimeError(errAngleichung, QStringLiteral("modZkNetz"),
                                       QStringLiteral("Angleichung der Datenbank auf die aktuelle Version fehlgeschlagen")
                                           + strZusatz);
            throw kp::RuntimeError(errAngleichungSchritt, QStringLiteral("modZkNetz"),
                                   QStringLiteral("Angleichung der Datenbank auf Version ") + strSchritt +
                                       QStringLiteral(" ist fehlgeschlagen") + strZusatz);
        }))
        return;

    bool offen = false;
    QString strSchreibschutz;
    QString strGrund;
    if (!step([&] {
            if (m_anwendung.cnnProjektdatei && m_anwendung.cnnProjektdatei->isOpen())
                m_anwendung.cnnProjektdatei->Close();
            offen = ADO_Open_AccessDatabase(datei, m_anwendung.cnnProjektdatei, Dateiart::Projektdatei, {}, {}, {},
                                            false, &strSchreibschutz);
            // A file on a read-only medium or without write rights is opened to read; the user is told.
            if (!offen && !QFileInfo(datei).isWritable()) {
                offen = ADO_Open_AccessDatabase(datei, m_anwendung.cnnProjektdatei, Dateiart::Projektdatei, {}, {}, {},
                                                true);
            } else {
                // A writable file that does not open (a crashed write that finds no room) says why.
                if (!offen)
                    strGrund = strSchreibschutz;
                strSchreibschutz.clear();
            }
        }))
        return;
    if (offen && !strSchreibschutz.isEmpty())
        kp::MsgBox(strSchreibschutz, kp::mb::Exclamation);
    if (!offen) {
        m_anwendung.cnnProjektdatei =
            m_anwendung.oProjekt ? m_anwendung.oProjekt->cnnVelmora() : kp::ado::ConnectionPtr();
        kp::MsgBox(QStringLiteral("Datenbank konnte nicht geöffnet werden.")
                       + (strGrund.isEmpty() ? QString() : QLatin1Char('\n') + strGrund),
                   kp::mb::OKOnly);
        return;
    }
    m_anwendung.strProjektdatei = datei;
    MerkeSchema(m_anwendung.cnnProjektdatei);
    // However the plan choice ends, the information panel shows the project now open, not the last one.
    struct PanelDanach {
        ctlNetz& c;
        ~PanelDanach()
        {
            try {
                c.AktualisiereTooltip();
            } catch (...) {
            }
        }
    } panelDanach{*m_ctlNetz};

    if (!step([&] { NeuerPlan(); }))
        return;

    int32_t id = -1;
    QString name = m_anwendung.strPlanBezeichnung;
    QString kommentar;
    bool typ = blnGewerbebau;
    if (!step([&] {
            id = m_anwendung.oProjekt->Laden(QStringLiteral("SPGFALL"), name, kommentar, m_anwendung.cnnProjektdatei,
                                             typ);
        }))
        return;
    if (id > 0 && !step([&] {
            if (AnlagenplanLaden(id, name) && !m_blnTypGemeldet)
                SetGewerbeVersion(typ);
        }))
        return;
    step([&] { InitAnlagenplanMenu(); });
}

void frmSpannungsfall::mnuDateiNeu_Click()
{
    bool blnAbbruch = false;
    SpeichernAbfrage(blnAbbruch);
    if (blnAbbruch)
        return;
    if (DeckblattNeuesProjekt(m_anwendung))
        NeuerPlan();
}

void frmSpannungsfall::mnuDateiSaveAs_Click()
{
    if (DeckblattSpeichernUnter(m_anwendung))
        AnlagenplanSpeichern();
}

void frmSpannungsfall::mnuAnlagenplanDeckblatt_Click()
{
    if (KeineProjektdatei())
        return;
    DeckblattProjektdaten(m_anwendung, m_anwendung.lngAktProjektID);
}

void frmSpannungsfall::mnuDateiBeenden_Click()
{
    ProgrammBeenden();
}
