// The project store's class: opening and closing project files, the module rows, the plan record
// lookup, the entries of the save, list and organisation dialogs, and the user data file.
#include "Projekt/clsQuenraProjekt.h"
#include "platform/controls/Formular.h"

#include "Projekt/Projekt.h"
#include "Projekt/frmLaden.h"
#include "Projekt/frmOrganisation.h"
#include "Projekt/frmSpeichern.h"
#include "Projekt/modProjekt.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <dlfcn.h>

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;

namespace {

const QString Benutzer = QStringLiteral("Benutzer");

// "KORVAL.INI" in the folder of this library.
QString standardIniPfad()
{
    Dl_info info{};
    QString folder;
    if (dladdr(reinterpret_cast<void*>(&standardIniPfad), &info) && info.dli_fname)
        folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    else
        folder = strApplPfad;
    return QDir(folder).filePath(QStringLiteral("KORVAL.INI"));
}

} // namespace

std::shared_ptr<kp::IObject> CreateProjekt() { return std::make_shared<clsQuenraProjekt>(); }

clsQuenraProjekt::clsQuenraProjekt(QString iniPfad) : m_iniPfad(std::move(iniPfad))
{
    InitGlobal(RunTime());
    if (m_iniPfad.isEmpty())
        m_iniPfad = standardIniPfad();
}

void* clsQuenraProjekt::QueryInterface(std::string_view iid)
{
    KP_QUERY_INTERFACE_BEGIN(iid)
    KP_QUERY_INTERFACE_ENTRY(iid, IQuenraProjekt)
    return nullptr;
}

bool clsQuenraProjekt::OpenDatabase(const QString& strApplPfad, ConnectionPtr& cnnX, bool blnIstProjekt,
                                    bool blnReadOnly)
{
    if (cnnX && cnnX->State() == kp::ado::adStateOpen)
        return true;
    m_strFehler.clear();
    const QString pfad = blnIstProjekt
        ? strApplPfad
        : NativePfad(strApplPfad + strDatenbankPfad + QStringLiteral("\\KorvalPro.mdb"));
    if (!ADO_Open_AccessDatabase(pfad, cnnX, Dateiart::Projektdatei, {}, {}, {}, blnReadOnly, &m_strFehler)) {
        cnnX.reset();
        return false;
    }
    // Whatever fails from here closes what was opened: the caller never holds a half-checked file.
    try {
        const QString version = DateiVersion(cnnX);
        if (VersionNeuer(version, QString::fromLatin1(projekt::SchemaVersion))) {
            m_strFehler = QStringLiteral("Die Projektdatei „%1“ hat die Datenbankversion %2 und stammt aus einer neueren "
                                         "Programmversion. Dieses Programm kennt die Versionen bis %3 und öffnet sie "
                                         "nicht, damit beim Speichern nichts verloren geht.")
                              .arg(pfad, version, QString::fromLatin1(projekt::SchemaVersion));
            CloseDatabase(cnnX);
            return false;
        }
        ModuleAnlegen(cnnX, !blnReadOnly);
    } catch (const kp::RuntimeError& e) {
        m_strFehler = e.Description;
        CloseDatabase(cnnX);
        throw;
    } catch (...) {
        CloseDatabase(cnnX);
        throw;
    }
    return true;
}

QString clsQuenraProjekt::DateiVersion(const ConnectionPtr& cnn)
{
    Recordset t;
    t.Open(QStringLiteral("Select name From sqlite_master Where type = 'table' And name = 'Programm' COLLATE NOCASE"),
           cnn, kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
    const bool vorhanden = !t.Eof();
    t.Close();
    if (!vorhanden)
        return {};
    Recordset rs;
    rs.Open(QStringLiteral("Select Wert From Programm Where Eintrag = ?"), {QStringLiteral("Version")}, cnn,
            kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
    const QString v = rs.Eof() ? QString() : Auslesen(rs.value(0)).trimmed();
    rs.Close();
    return v;
}

bool clsQuenraProjekt::VersionNeuer(const QString& version, const QString& bekannt)
{
    const QStringList a = version.split(QLatin1Char('.'));
    const QStringList b = bekannt.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const long x = i < a.size() ? a[i].trimmed().toLong() : 0;
        const long y = i < b.size() ? b[i].trimmed().toLong() : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

void clsQuenraProjekt::ModuleAnlegen(const ConnectionPtr& cnn, bool schreiben)
{
    // Nothing to write is the common case; a read-only opening never writes, it only reads the table.
    std::vector<const projekt::ModulEintrag*> fehlend;
    for (const projekt::ModulEintrag& m : projekt::Module()) {
        Recordset rs;
        rs.Open(QStringLiteral("Select * From Modul Where ModulID = ?"), {QString::fromLatin1(m.id)}, cnn,
                kp::ado::adOpenKeyset, kp::ado::adLockReadOnly);
        if (rs.Eof())
            fehlend.push_back(&m);
        rs.Close();
    }
    if (fehlend.empty() || !schreiben)
        return;
    kp::ado::Transaktion t(cnn);
    for (const projekt::ModulEintrag* m : fehlend) {
        Recordset rs;
        rs.Open(QStringLiteral("Select * From Modul Where ModulID = ?"), {QString::fromLatin1(m->id)}, cnn,
                kp::ado::adOpenKeyset, kp::ado::adLockPessimistic);
        rs.AddNew();
        rs.setValue(QStringLiteral("ModulID"), QString::fromLatin1(m->id));
        rs.setValue(QStringLiteral("Bezeichnung"), QString::fromUtf8(m->bezeichnung));
        rs.setValue(QStringLiteral("Aktiv"), -1);
        rs.Update();
        rs.Close();
    }
    t.commit();
}

void clsQuenraProjekt::CloseDatabase(ConnectionPtr& cnnX)
{
    try {
        if (cnnX)
            cnnX->Close();
    } catch (...) {
    }
    cnnX.reset();
}

int32_t clsQuenraProjekt::ModulRecordId(const QString& strModul, int32_t lngProjektID, ConnectionPtr cnnX)
{
    const projekt::ModulEintrag* m = projekt::FindeModul(strModul);
    if (!m)
        return -1;
    if (!cnnX)
        kp::raise(kp::err::NoObject, QStringLiteral("clsQuenraProjekt"));
    Recordset rs;
    rs.Open(QStringLiteral("Select %1 From %2 Where ProjektID = ?").arg(QLatin1String(m->schluessel), QLatin1String(m->tabelle)),
            {QVariant(lngProjektID)}, cnnX, kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
    int32_t result = -1;
    if (!rs.Eof()) {
        const QVariant v = rs.value(0);
        bool ok = false;
        const qlonglong x = v.toLongLong(&ok);
        if (v.isNull() || !ok || x < INT32_MIN || x > INT32_MAX)
            kp::raise(kp::err::TypeMismatch, QStringLiteral("clsQuenraProjekt"));
        result = static_cast<int32_t>(x);
    }
    rs.Close();
    return result;
}

bool clsQuenraProjekt::ProjektAktualisieren(int32_t lngID, QString& strBezeichnung, const ConnectionPtr& cnn)
{
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("clsQuenraProjekt"));
    Recordset rs;
    rs.Open(QStringLiteral("Select * From Projekt Where ProjektID = ?"), {QVariant(lngID)}, cnn, kp::ado::adOpenKeyset,
            kp::ado::adLockPessimistic);
    if (rs.Eof())
        return false;
    rs.setValue(QStringLiteral("ZuletztGespeichert"), QDateTime::currentDateTime());
    rs.setValue(QStringLiteral("Gewerbebau"), blnAktGewerbebau ? -1 : 0);
    rs.Update();
    strBezeichnung = Auslesen(rs.value(QStringLiteral("Bezeichnung")));
    rs.Close();
    return true;
}

int32_t clsQuenraProjekt::Speichern(const QString& strModul, int32_t lngID, QString& strBezeichnung,
                                    ConnectionPtr& cnnX, bool& blnGewerbeBau, int32_t lngDefaultID)
{
    blnAktGewerbebau = blnGewerbeBau;
    if (lngID > 0 && ProjektAktualisieren(lngID, strBezeichnung, cnnX))
        return lngID;
    frmSpeichern dlg;
    dlg.Init(strModul, lngDefaultID, cnnX);
    kp::ShowModal(dlg);
    const int32_t result = dlg.ProjektID();
    if (result >= 0) {
        blnGewerbeBau = blnAktGewerbebau;
        strBezeichnung = dlg.Projektbezeichnung();
    }
    return result;
}

int32_t clsQuenraProjekt::Laden(const QString& strModul, QString& strBezeichnung, QString& strKommentar,
                                ConnectionPtr& cnnX, bool& blnGewerbeBau)
{
    blnAktGewerbebau = blnGewerbeBau;
    frmLaden dlg;
    dlg.Init(strModul, cnnX);
    kp::ShowModal(dlg);
    const int32_t result = dlg.ProjektID();
    blnGewerbeBau = blnAktGewerbebau;
    if (result >= 0)
        dlg.Get_Param(strBezeichnung, strKommentar);
    return result;
}

bool clsQuenraProjekt::Organisation(QString& strModul, int32_t& lngID, ConnectionPtr cnnX)
{
    frmOrganisation dlg;
    dlg.Init(strModul, cnnX);
    kp::ShowModal(dlg);
    lngID = dlg.ProjektID();
    if (lngID >= 0) {
        strModul = dlg.ModulID();
        return true;
    }
    return false;
}

bool clsQuenraProjekt::CheckBenutzerDaten(const QString& strFirmaVorgabe, const QString& strNameVorgabe,
                                          const QString& strOrtVorgabe, const QString& strStrasseVorgabe,
                                          const QString& strTelefonVorgabe, const QString& strFaxVorgabe,
                                          const QString& strEmailVorgabe)
{
    m_strFirma = strFirmaVorgabe;
    const auto lies = [this](const QString& key, const QString& vorgabe) {
        const QString wert = GetIniEntry(m_iniPfad, Benutzer, key, vorgabe).trimmed();
        return wert.isEmpty() ? vorgabe : wert;
    };
    m_strName = lies(QStringLiteral("Name"), strNameVorgabe);
    m_strOrt = lies(QStringLiteral("Ort"), strOrtVorgabe);
    m_strStrasse = lies(QStringLiteral("Strasse"), strStrasseVorgabe);
    m_strTelefon = lies(QStringLiteral("Telefon"), strTelefonVorgabe);
    m_strFax = lies(QStringLiteral("Fax"), strFaxVorgabe);
    m_strEmail = lies(QStringLiteral("Email"), strEmailVorgabe);
    return true;
}

bool clsQuenraProjekt::SaveBenutzerDaten(const QString& strOrt, const QString& strStrasse, const QString& strTelefon,
                                         const QString& strFax, const QString& strEmail)
{
    bool ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Firma"), m_strFirma);
    ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Name"), m_strName) && ok;
    ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Ort"), strOrt) && ok;
    m_strOrt = strOrt;
    ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Strasse"), strStrasse) && ok;
    m_strStrasse = strStrasse;
    ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Telefon"), strTelefon) && ok;
    m_strTelefon = strTelefon;
    ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Fax"), strFax) && ok;
    m_strFax = strFax;
    ok = SetIniEntry(m_iniPfad, Benutzer, QStringLiteral("Email"), strEmail) && ok;
    m_strEmail = strEmail;
    return ok;
}
