// The cover-sheet dialog's file commands (save-as copy, new project), the stamping of the project dates
// into the plan records, and the user address file's lines (see frmDeckblatt.h).
#include "SpgFall/anwendung/frmDeckblatt.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/Schemastand.h"
#include "SpgFall/anwendung/modProjektKopie.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using kp::ado::Recordset;
using kp::ado::RecordsetPtr;

namespace {

const QString kModul = QStringLiteral("frmDeckblatt");
const QString kSektion = QStringLiteral("UserDaten");
const std::array<QString, 5> kSchluessel = {QStringLiteral("Strasse"), QStringLiteral("Ort"), QStringLiteral("Telefon"),
                                            QStringLiteral("Fax"), QStringLiteral("eMail")};

QString vorlagenDatei()
{
    return ProgrammPfad(strDatenbankPfad + QStringLiteral("\\KorvalPro.mdb"));
}

// True when both names reach the same existing file.
bool gleicheDatei(const QString& a, const QString& b)
{
    const QString ka = QFileInfo(a).canonicalFilePath();
    return !ka.isEmpty() && ka == QFileInfo(b).canonicalFilePath();
}

void schliesseProjektdatei(kp::ado::ConnectionPtr& cnnProjektdatei) noexcept
{
    try {
        if (cnnProjektdatei)
            cnnProjektdatei->Close();
    } catch (...) {
    }
    cnnProjektdatei.reset();
}

} // namespace

void frmDeckblatt::SchreibeDatenInIni()
{
    // What the file now holds is the user's data from here on.
    Anwendung& a = m_anwendung;
    QString* benutzer[5] = {&a.strBenutzerStrasse, &a.strBenutzerOrt, &a.strBenutzerTelefon, &a.strBenutzerFax,
                            &a.strBenutzerEmail};
    for (int i = 0; i < 5; ++i) {
        const QString zeile = txtKopf[i + 1]->text().trimmed();
        SetIniEntry(BenutzerIniDatei(), kSektion, kSchluessel[i], zeile);
        *benutzer[i] = zeile;
    }
}

void frmDeckblatt::LeseDatenAusIni()
{
    for (int i = 0; i < 5; ++i)
        txtKopf[i + 1]->setText(GetIniEntry(BenutzerIniDatei(), kSektion, kSchluessel[i], QString()));
}

// --- file commands

bool frmDeckblatt::WaehleZiel(bool blnNeu, QString& strZiel)
{
    for (;;) {
        kp::DateiDialogAufruf a;
        a.blnSpeichern = true;
        a.strStartordner = ProgrammPfad(strDatenPfad);
        a.strFilter = QStringLiteral("KorvalPro (*.mdb)|*.mdb");
        a.strDateiname = txtDaten[6]->text().trimmed();
        const std::optional<QString> wahl = kp::DateiDialog(a);
        if (!wahl || wahl->isEmpty())
            return false;
        const QString strDatei = *wahl;
        strZiel = strDatei;
        const QString strGeschrieben =
            blnNeu && !strDatei.endsWith(QStringLiteral(".mdb")) ? strDatei + QStringLiteral(".mdb") : strDatei;
        // The empty template must stay as delivered.
        if (gleicheDatei(strGeschrieben, vorlagenDatei())) {
            kp::MsgBox(QStringLiteral("Die leere Projektvorlage %1 kann nicht überschrieben werden. Bitte wählen Sie "
                                      "einen anderen Dateinamen.")
                           .arg(strGeschrieben),
                       kp::mb::Exclamation, QStringLiteral("KorvalPro"));
            continue;
        }
        if (FileExist(strGeschrieben) &&
            kp::MsgBox(QStringLiteral("Wollen Sie die Datei ") + strGeschrieben + QStringLiteral(" überschreiben!"),
                       kp::mb::YesNo | kp::mb::Question, QStringLiteral("KorvalPro")) == kp::mb::No)
            continue;
        return true;
    }
}

bool frmDeckblatt::ProjektSpeichernUnter()
{
    QString strZiel;
    if (!WaehleZiel(false, strZiel))
        return false;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("ProjektSpeichernUnter"));
    // The copy takes the open file's schema: it is the one the open checked, or one the open accepts.
    qint64 lngStand = -1;
    const kp::ado::ConnectionPtr cnnQuelle = m_anwendung.cnnProjektdatei;
    if (!m_anwendung.strProjektdatei.isEmpty() && cnnQuelle && cnnQuelle->isOpen()) {
        if (!SchemaAngenommen(trap, cnnQuelle, QStringLiteral("die Kopie wird nicht angelegt."), false))
            return false;
        lngStand = cnnQuelle->gemerkterSchemaStand();
    }
    // Every connection to the source is closed before it is copied.
    schliesseProjektdatei(m_anwendung.cnnProjektdatei);
    const QString strQuelle = m_anwendung.strProjektdatei.isEmpty() ? vorlagenDatei() : m_anwendung.strProjektdatei;
    // Onto itself there is nothing to copy: the open file is opened again.
    if (!gleicheDatei(strQuelle, strZiel)) {
        if (!trap.step([&] {
                QString strFehler;
                if (!KopiereDateiErsetzend(strQuelle, strZiel, &strFehler))
                    kp::raise(kp::err::PathFileAccess, kModul, strFehler);
                // A copy of a write-protected file (the installed template) must still take the project.
                QFile::setPermissions(strZiel, QFile::permissions(strZiel) | QFile::ReadOwner | QFile::WriteOwner);
            }))
            return false;
    }
    kp::ado::ConnectionPtr cnn;
    if (!ADO_Open_AccessDatabase(strZiel, cnn, Dateiart::Projektdatei, {}, {}, {}, false)) {
        m_anwendung.cnnProjektdatei.reset();
        kp::MsgBox(QStringLiteral("Datenbank konnte nicht geöffnet werden."), kp::mb::OKOnly);
        return false;
    }
    m_anwendung.cnnProjektdatei = cnn;
    MerkeSchema(cnn, lngStand);
    txtDaten[10]->setText(HeuteAnzeige());
    txtDaten[11]->setText(HeuteAnzeige());
    DeckblattSpeichern();
    ProjektErstelldatumSpeichern();
    if (!trap.step([&] { emit m_anwendung.PlaeneGeaendert(); }))
        return false;
    m_anwendung.strProjektdatei = strZiel;
    return true;
}

bool frmDeckblatt::ProjektSpeichernNeues()
{
    QString strZiel;
    if (!WaehleZiel(true, strZiel))
        return false;
    if (!KopiereLeereDatenbank(m_anwendung, strZiel))
        return false;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("ProjektSpeichernNeues"));
    // The program made the file from its template: that schema is the one to keep.
    if (!trap.step([&] { MerkeSchema(m_anwendung.cnnProjektdatei); }))
        return false;
    if (!trap.step([&] {
            txtDaten[10]->setText(HeuteAnzeige());
            txtDaten[11]->setText(HeuteAnzeige());
        }))
        return false;
    DeckblattSpeichern();
    return true;
}

bool frmDeckblatt::ProjektErstelldatumSpeichern()
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("ProjektErstelldatumSpeichern"));
    RecordsetPtr rs;
    trap.onError = [&] { kp::ado::SchliesseStill(rs); };
    if (!trap.step([&] {
            if (!m_anwendung.cnnProjektdatei || !m_anwendung.cnnProjektdatei->isOpen())
                kp::raise(kp::err::NoObject, kModul, QStringLiteral("Keine Projektdatei geöffnet"));
            const QString strErstellt = DatumSpeichertext(txtDaten[10]->text());
            const QString strGespeichert = DatumSpeichertext(txtDaten[11]->text());
            // All plan records or none.
            kp::ado::Transaktion t(m_anwendung.cnnProjektdatei);
            kp::ado::pruefeSchemastand(m_anwendung.cnnProjektdatei,
                                       QStringLiteral("die Daten der Anlagenpläne werden nicht gespeichert."));
            rs = std::make_shared<Recordset>();
            rs->Open(ADO_SelectText(QStringLiteral("Projekt"), QStringLiteral("*"), QString(), QString()),
                     m_anwendung.cnnProjektdatei, kp::ado::adOpenStatic, kp::ado::adLockPessimistic);
            auto setze = [&] {
                rs->setValue(QStringLiteral("Erstellt"), strErstellt);
                rs->setValue(QStringLiteral("zuletztGespeichert"), strGespeichert);
                rs->Update();
            };
            if (rs->Eof()) {
                rs->AddNew();
                setze();
            } else {
                for (; !rs->Eof(); rs->MoveNext())
                    setze();
            }
            rs->Close();
            t.commit();
        }))
        return false;
    return !trap.failed();
}
