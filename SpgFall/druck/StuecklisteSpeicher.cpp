// Free parts-list lines in STUECKLISTE. A line is looked up by number before it is changed and then written
// through its rowid; the lines below an inserted or deleted one move in one statement.
#include "SpgFall/druck/StuecklisteSpeicher.h"

#include "platform/ado/Transaktion.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>

namespace {

const QString kNichtGespeichert =
    QStringLiteral("Freie Zeilen können erst nach dem Speichern des Anlagenplans angelegt werden.");
const QString kNichtGefunden = QStringLiteral("Die freie Zeile wurde in der Projektdatei nicht gefunden.");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

std::vector<QVariant> texte(const FreieZeile& z)
{
    return {z.strOrt1, z.strOrt2, z.strBezeichnung, z.strDaten, z.strMenge};
}

} // namespace

StuecklisteSpeicher::StuecklisteSpeicher(kp::ado::ConnectionPtr cnn, int32_t lngProjektID)
    : m_cnn(std::move(cnn)), m_lngProjektID(lngProjektID)
{
}

bool StuecklisteSpeicher::KannSpeichern() const
{
    return m_cnn && m_cnn->isOpen() && m_lngProjektID > 0;
}

bool StuecklisteSpeicher::bereit()
{
    m_fehler.clear();
    if (!KannSpeichern()) {
        m_fehler = kNichtGespeichert;
        return false;
    }
    return true;
}

bool StuecklisteSpeicher::pruefeTexte(const FreieZeile& z)
{
    for (const QVariant& t : texte(z))
        if (t.toString().size() > MaxTextLaenge) {
            m_fehler = QStringLiteral("Die Texte einer freien Zeile dürfen höchstens %1 Zeichen lang sein.")
                           .arg(MaxTextLaenge);
            return false;
        }
    return true;
}

bool StuecklisteSpeicher::LeseSonstiges(int32_t lngSonstigesZeile, std::vector<FreieZeile>& zeilen)
{
    zeilen.clear();
    m_fehler.clear();
    if (!KannSpeichern())
        return false;
    struct Gelesen {
        long long rowid;
        FreieZeile z;
    };
    std::vector<Gelesen> gelesen;
    try {
        auto rs = m_cnn->Execute(
            QStringLiteral("SELECT rowid, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, Menge, PositionNr "
                           "FROM STUECKLISTE WHERE ProjektID = ? ORDER BY PositionNr, rowid"),
            {m_lngProjektID});
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            Gelesen g;
            g.rowid = rs->value(0).toLongLong();
            g.z.strOrt1 = text(rs->value(1));
            g.z.strOrt2 = text(rs->value(2));
            g.z.strBezeichnung = text(rs->value(3));
            g.z.strDaten = text(rs->value(4));
            g.z.strMenge = text(rs->value(5));
            g.z.lngPositionNr = rs->value(6).isNull() ? 0 : rs->value(6).toInt();
            gelesen.push_back(std::move(g));
        }
    } catch (const kp::RuntimeError&) {
        return false;
    }
    // Gaps and numbers from older files become the rows the lines get now.
    bool umnummern = false;
    for (size_t k = 0; k < gelesen.size(); ++k)
        umnummern |= gelesen[k].z.lngPositionNr != lngSonstigesZeile + int32_t(k) + 1;
    if (umnummern) {
        try {
            kp::ado::Transaktion t(m_cnn);
            for (size_t k = 0; k < gelesen.size(); ++k)
                m_cnn->Execute(QStringLiteral("UPDATE STUECKLISTE SET PositionNr = ? WHERE rowid = ?"),
                               {lngSonstigesZeile + int32_t(k) + 1, gelesen[k].rowid});
            t.commit();
        } catch (const kp::RuntimeError& e) {
            // Shown with their rows all the same; a later edit finds no line and says so.
            m_fehler = e.Description;
        }
    }
    for (size_t k = 0; k < gelesen.size(); ++k) {
        gelesen[k].z.lngPositionNr = lngSonstigesZeile + int32_t(k) + 1;
        zeilen.push_back(gelesen[k].z);
    }
    return true;
}

long long StuecklisteSpeicher::zeilenRowid(int32_t lngPositionNr) const
{
    auto rs = m_cnn->Execute(
        QStringLiteral("SELECT rowid FROM STUECKLISTE WHERE PositionNr = ? AND ProjektID = ? ORDER BY rowid LIMIT 1"),
        {lngPositionNr, m_lngProjektID});
    return rs && !rs->Eof() ? rs->value(0).toLongLong() : -1;
}

void StuecklisteSpeicher::fuegeEin(const FreieZeile& z)
{
    std::vector<QVariant> p{m_lngProjektID};
    for (const QVariant& t : texte(z))
        p.push_back(t);
    p.push_back(z.lngPositionNr);
    m_cnn->Execute(QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, ORT_ANLAGE1, ORT_ANLAGE2, BEZEICHNUNG, DATEN, "
                                  "MENGE, PositionNr) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   p);
}

void StuecklisteSpeicher::ziehUm(const std::vector<ZeilenUmzug>& umzuege)
{
    // Every line is found by its old number first; only then are numbers changed, through the rowid.
    std::vector<long long> rowids;
    for (const ZeilenUmzug& u : umzuege) {
        const long long r = zeilenRowid(u.lngAltNr);
        if (r < 0)
            kp::raise(kp::err::DbError, QStringLiteral("STUECKLISTE"), kNichtGefunden);
        if (std::find(rowids.begin(), rowids.end(), r) != rowids.end())
            kp::raise(kp::err::DbError, QStringLiteral("STUECKLISTE"), kNichtGefunden);
        rowids.push_back(r);
    }
    for (size_t i = 0; i < umzuege.size(); ++i) {
        std::vector<QVariant> p = texte(umzuege[i].zeile);
        p.push_back(umzuege[i].zeile.lngPositionNr);
        p.push_back(rowids[i]);
        m_cnn->Execute(QStringLiteral("UPDATE STUECKLISTE SET ORT_ANLAGE1 = ?, ORT_ANLAGE2 = ?, BEZEICHNUNG = ?, "
                                      "DATEN = ?, MENGE = ?, PositionNr = ? WHERE rowid = ?"),
                       p);
    }
}

void StuecklisteSpeicher::verschiebe(int32_t lngAb, int32_t lngUm)
{
    m_cnn->Execute(QStringLiteral("UPDATE STUECKLISTE SET PositionNr = PositionNr + ? WHERE ProjektID = ? AND "
                                  "PositionNr >= ?"),
                   {lngUm, m_lngProjektID, lngAb});
}

bool StuecklisteSpeicher::inTransaktion(const std::function<void()>& schritte)
{
    try {
        kp::ado::Transaktion t(m_cnn);
        schritte();
        t.commit();
        return true;
    } catch (const kp::RuntimeError& e) {
        m_fehler = e.Description;
        return false;
    }
}

bool StuecklisteSpeicher::SpeichereNeueZeile(const FreieZeile& z)
{
    if (!bereit() || !pruefeTexte(z))
        return false;
    return inTransaktion([&] { fuegeEin(z); });
}

bool StuecklisteSpeicher::AktualisiereZeile(int32_t lngPositionNr, const FreieZeile& z)
{
    if (!bereit() || !pruefeTexte(z))
        return false;
    FreieZeile neu = z;
    neu.lngPositionNr = lngPositionNr;
    return inTransaktion([&] { ziehUm({ZeilenUmzug{lngPositionNr, neu}}); });
}

bool StuecklisteSpeicher::FuegeZeileEin(const FreieZeile& z)
{
    if (!bereit() || !pruefeTexte(z))
        return false;
    return inTransaktion([&] {
        verschiebe(z.lngPositionNr, 1);
        fuegeEin(z);
    });
}

bool StuecklisteSpeicher::LoescheZeile(int32_t lngPositionNr)
{
    if (!bereit())
        return false;
    return inTransaktion([&] {
        const long long r = zeilenRowid(lngPositionNr);
        if (r < 0)
            kp::raise(kp::err::DbError, QStringLiteral("STUECKLISTE"), kNichtGefunden);
        m_cnn->Execute(QStringLiteral("DELETE FROM STUECKLISTE WHERE rowid = ?"), {r});
        verschiebe(lngPositionNr + 1, -1);
    });
}
