// Protective-device element: kind, device data, designation, definedness, saved row.
#include "SpgFall/elemente/clsSicherung.h"

#include "SpgFall/elemente/ElementZeile.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"

QString clsSicherung::Geraetekennung() const
{
    switch (m_intClassID) {
    case klasse::Hausanschlusskasten: return QStringLiteral("HAK");
    case klasse::Sicherung: return QStringLiteral("F");
    case klasse::Fehlerstromschutzschalter: return QStringLiteral("FI");
    case klasse::Leitungsschutzschalter: return QStringLiteral("LS");
    case klasse::Sicherungslasttrenner: return QStringLiteral("FLT");
    case klasse::SelektiverHauptschalter: return QStringLiteral("SHLS");
    default: return QStringLiteral("?");
    }
}

QString clsSicherung::StandardName() const
{
    switch (m_intClassID) {
    case klasse::Hausanschlusskasten: return QStringLiteral("Hausanschlusskasten");
    case klasse::Sicherung: return QStringLiteral("Sicherung");
    case klasse::Fehlerstromschutzschalter: return QStringLiteral("Fehlerstromschutzschalter");
    case klasse::Leitungsschutzschalter: return QStringLiteral("Leitungsschutzschalter");
    case klasse::Sicherungslasttrenner: return QStringLiteral("Sicherungslasttrenner");
    case klasse::SelektiverHauptschalter: return QStringLiteral("Selektiver Hauptleitungsschutzschalter");
    default: return QString();
    }
}

QString clsSicherung::Bezeichnung()
{
    if (m_dblNennstrom <= 0.0)
        return m_strCharakteristik;
    if (m_dblNennstrom >= 1.0)
        return m_strCharakteristik + QStringLiteral(" ") + kp::CStr(m_dblNennstrom) + QStringLiteral(" A");
    return m_strCharakteristik + QStringLiteral(" ") + QString::number(kp::CLng(m_dblNennstrom * 1000.0)) +
           QStringLiteral(" mA");
}

void clsSicherung::setNennstrom(double dblNennstrom)
{
    StrukturGeaendert();
    m_dblNennstrom = EndlicherWert(dblNennstrom, QStringLiteral("clsSicherung"), QStringLiteral("Nennstrom"));
}

bool clsSicherung::Set_Parameter(int32_t lngSicherungID, double dblNennstrom, const QString& strCharakteristik,
                                 const QString& strBauform)
{
    StrukturGeaendert();
    EndlicherWert(dblNennstrom, QStringLiteral("clsSicherung"), QStringLiteral("Nennstrom"));
    m_lngSicherungID = lngSicherungID;
    m_dblNennstrom = dblNennstrom;
    m_strCharakteristik = strCharakteristik;
    m_strBauform = strBauform;
    return true;
}

bool clsSicherung::Get_Parameter(int32_t& lngSicherungID, double& dblNennstrom, QString& strBezeichnung,
                                 QString& strBauform)
{
    lngSicherungID = m_lngSicherungID;
    dblNennstrom = m_dblNennstrom;
    strBezeichnung = Bezeichnung();
    strBauform = m_strBauform;
    return true;
}

bool clsSicherung::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    const auto src = objektAls<clsSicherung>(oSrc);
    m_strBauform = src->Bauform();
    m_strCharakteristik = src->Charakteristik();
    m_lngSicherungID = src->SicherungID();
    m_dblNennstrom = src->Nennstrom();
    return false;
}

bool clsSicherung::KopiereAlles(const NetzObjekt& oSrc)
{
    CopyParam(oSrc);
    m_lngFillColor = objektAls<clsSicherung>(oSrc)->m_lngFillColor;
    return false;
}

bool clsSicherung::CheckDefined()
{
    StatusRegel([&] {
        if (!fehlerstatus::istFehler(intStatus))
            intStatus = OhneLeerzeichen(m_strCharakteristik).isEmpty() ? fehlerstatus::Undefiniert : fehlerstatus::Ok;
    });
    return false;
}

int16_t clsSicherung::Status()
{
    CheckDefined();
    return intStatus;
}

bool clsSicherung::Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    // The columns never hold an empty text: a blank stands for "none".
    const ZeilenSpalten spalten = {
        {QStringLiteral("Bauform"), m_strBauform.isEmpty() ? QStringLiteral(" ") : m_strBauform},
        {QStringLiteral("Charakteristik"), m_strCharakteristik.isEmpty() ? QStringLiteral(" ") : m_strCharakteristik},
        {QStringLiteral("SicherungID"), QVariant(m_lngSicherungID)},
        {QStringLiteral("Nennstrom"), QVariant(m_dblNennstrom)},
    };
    return SpeichereElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Sicherung"), QStringLiteral("clsSicherung"),
                                 spalten);
}

bool clsSicherung::Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    StrukturGeaendert();
    const ZeilenLeser leser = {
        [&](kp::ado::Recordset& rs) { m_strBauform = Auslesen(rs.value(QStringLiteral("Bauform"))); },
        [&](kp::ado::Recordset& rs) { m_strCharakteristik = Auslesen(rs.value(QStringLiteral("Charakteristik"))); },
        [&](kp::ado::Recordset& rs) {
            m_lngSicherungID = kp::CLng(ZahlAuslesen(rs.value(QStringLiteral("SicherungID")), 0));
        },
        [&](kp::ado::Recordset& rs) { m_dblNennstrom = ZahlAuslesen(rs.value(QStringLiteral("Nennstrom")), 0); },
    };
    return LadeElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Sicherung"), QStringLiteral("clsSicherung"),
                            leser);
}
