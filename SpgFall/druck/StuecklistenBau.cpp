// The parts-list builder: walks, line texts, merging, keys, the "Sonstiges" block and the sort.
#include "SpgFall/druck/StuecklistenBau.h"

#include "SpgFall/ansichten/ListenTexte.h"
#include "SpgFall/druck/FreieZeilen.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/Grid.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"

#include <QColor>

namespace {

const QColor kGrau(230, 230, 230);

QString zahl(int32_t n)
{
    return QString::number(n);
}

// The handler belongs to the model only while a build runs.
class HandlerScope {
public:
    HandlerScope(clsNetz& netz, clsStuecklistenBau& bau) : m_netz(netz)
    {
        m_handle = netz.addObjectFoundHandler(
            [&bau](int32_t lngID, int16_t intClassID, int32_t lngEbene) { bau.oNetz_ObjectFound(lngID, intClassID, lngEbene); });
    }
    ~HandlerScope() { m_netz.removeObjectFoundHandler(m_handle); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    clsNetz& m_netz;
    int m_handle = 0;
};

} // namespace

clsStuecklistenBau::clsStuecklistenBau(kp::Grid& grdListe) : m_grd(grdListe) {}

bool clsStuecklistenBau::Baue(clsNetz& oNetz, const QString& strTypInit, FreieZeilenLeser* pLeser)
{
    blnSinnvoll = false;
    strTyp = strTypInit;
    m_netz = &oNetz;
    m_leser = pLeser;
    struct Ende {
        clsStuecklistenBau& b;
        ~Ende()
        {
            b.intModus = ModusAus;
            b.m_grd.setRedraw(true);
        }
    } ende{*this};
    HandlerScope scope(oNetz, *this);
    m_grd.setRedraw(false);
    BaueListe();
    return blnSinnvoll;
}

void clsStuecklistenBau::GridEinrichten()
{
    m_grd.setCols(8);
    m_grd.setFixedRows(1);
    m_grd.setFixedCols(0);
    m_grd.setRows(1);
    m_grd.setFormatString(QStringLiteral("<Ort/Anlage|<Ort/Anlage|<Bezeichnung|<Daten|>Menge|||"));
    m_grd.setMergeCells(true);
    m_grd.setMergeCol(0, true);
    for (int c = 5; c <= 7; ++c)
        m_grd.setColHidden(c, true);
}

bool clsStuecklistenBau::RowDataLeer(int32_t r) const
{
    return m_grd.RowData(r).toString().isEmpty();
}

int32_t clsStuecklistenBau::GruppenGroesse(int32_t r) const
{
    int32_t n = 1;
    for (int32_t i = r + 1; i < m_grd.Rows() && RowDataLeer(i); ++i)
        ++n;
    return n;
}

void clsStuecklistenBau::Wanderung(int32_t lngStartID)
{
    NetzObjekt o = m_netz->GetObjectByID(lngStartID);
    if (o)
        m_netz->CollectSubtree(o);
}

void clsStuecklistenBau::BaueListe()
{
    GridEinrichten();
    const bool blnGesamt = strTyp == QLatin1String("1");
    if (blnGesamt) {
        ZeileEinfuegen(QStringLiteral("Gesamtstückliste"), {}, {}, {}, {}, QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), -1);
        const int r = m_grd.Rows() - 1;
        m_grd.setCellFontBold(r, 0, r, 1, true);
        m_grd.setCellBackColor(r, 0, r, 7, kGrau);
        lngGruppenAnzahl = 1;
        lngGruppenZeile = 1;
        intModus = ModusGesamt;
        m_netz->CollectSubtree(m_netz->ObjectRoot());
    } else {
        lngGruppenAnzahl = 0;
        intModus = ModusHausanschluss;
        m_netz->CollectSubtree(m_netz->ObjectRoot());
        intModus = ModusZaehler;
        if (m_grd.Rows() <= 1) {
            ZeileEinfuegen({}, {}, {}, {}, {}, QStringLiteral("0"), {}, {}, -1);
            const int r = m_grd.Rows() - 1;
            m_grd.setRowHidden(r, true);
            m_grd.setRowData(r, zahl(m_netz->ObjectRoot()->ID()));
            lngGruppenZeile = 1;
            m_netz->CollectSubtree(m_netz->ObjectRoot());
        }
        for (int32_t r = 1; r < m_grd.Rows(); ++r) {
            if (!m_grd.TextMatrix(r, 0).isEmpty() && !RowDataLeer(r)) {
                lngGruppenZeile = r;
                lngGruppenAnzahl = GruppenGroesse(r);
                Wanderung(m_grd.RowData(r).toString().toInt());
            }
        }
        intModus = ModusElemente;
        for (int32_t r = 1; r < m_grd.Rows(); ++r) {
            if (m_grd.TextMatrix(r, 0).isEmpty() && !m_grd.TextMatrix(r, 1).isEmpty() && !RowDataLeer(r)) {
                lngGruppenZeile = r;
                lngGruppenAnzahl = GruppenGroesse(r);
                Wanderung(m_grd.RowData(r).toString().toInt());
            }
        }
    }
    KabelMengen();

    const int32_t lngLetzte = m_grd.Rows() - 1;
    const QString strKey =
        lngLetzte >= 1 ? zahl(int32_t(kp::CDblProgrammtext(m_grd.TextMatrix(lngLetzte, 5))) + 1) : QStringLiteral("1");
    ZeileEinfuegen(QStringLiteral("Sonstiges"), {}, {}, {}, {}, strKey, {}, {}, -1);
    lngSonstigesZeile = m_grd.Rows() - 1;
    m_grd.setCellFontBold(lngSonstigesZeile, 0, lngSonstigesZeile, 1, true);
    m_grd.setCellBackColor(lngSonstigesZeile, 0, lngSonstigesZeile, 7, kGrau);
    if (m_leser) {
        std::vector<FreieZeile> zeilen;
        if (m_leser->LeseSonstiges(lngSonstigesZeile, zeilen)) {
            for (const FreieZeile& z : zeilen)
                ZeileEinfuegen(z.strOrt1, z.strOrt2, z.strBezeichnung, z.strDaten, z.strMenge, strKey,
                               zahl(z.lngPositionNr), {}, -1);
        }
    }
    for (int c = 0; c <= 3; ++c)
        m_grd.setFixedAlignment(c, kp::Grid::AlignCenterCenter);
    m_grd.Sort(kp::Grid::SortGenericAscending, 5, 7);
    m_grd.AutoSize(0, 4);
}

void clsStuecklistenBau::KabelMengen()
{
    for (int32_t r = 1; r < m_grd.Rows(); ++r) {
        if (m_grd.TextMatrix(r, 7) != QLatin1String("2"))
            continue;
        const double m = kp::CDblProgrammtext(m_grd.TextMatrix(r, 4));
        m_grd.setTextMatrix(r, 4, PrefixText(m, QStringLiteral("m"), QStringLiteral("0.0#")));
    }
}

void clsStuecklistenBau::ZeileEinfuegen(const QString& c0, const QString& c1, const QString& c2, const QString& c3,
                                        const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                                        int32_t lngZeile)
{
    const QChar t = QLatin1Char('\t');
    const QString text = c0 + t + c1 + t + c2 + t + c3 + t + c4 + t + c5 + t + c6 + t + c7;
    m_grd.AddItem(text, lngZeile);
}

void clsStuecklistenBau::SucheGleicheZeile(const QString& strBezeichnung, const QString& strDaten,
                                           int32_t& lngZeile) const
{
    for (int32_t r = lngZeile + 1; r < m_grd.Rows(); ++r) {
        if (!RowDataLeer(r))
            break;
        if (m_grd.TextMatrix(r, 2) == strBezeichnung && m_grd.TextMatrix(r, 3) == strDaten) {
            lngZeile = r;
            return;
        }
    }
    lngZeile = -1;
}

void clsStuecklistenBau::ZeileVerbuchen(const QString& strBezeichnung, const QString& strDaten,
                                        const QString& strMenge, const QString& strKey5, const QString& strKey6,
                                        const QString& strKey7, bool& blnNeu)
{
    int32_t lngZeile = lngGruppenZeile;
    SucheGleicheZeile(strBezeichnung, strDaten, lngZeile);
    blnNeu = lngZeile < 0;
    if (!blnNeu) {
        const double summe = kp::CDblProgrammtext(m_grd.TextMatrix(lngZeile, 4)) + kp::CDblProgrammtext(strMenge);
        m_grd.setTextMatrix(lngZeile, 4, kp::CStr(summe));
        return;
    }
    const int32_t lngNeu = lngGruppenZeile + lngGruppenAnzahl;
    ZeileEinfuegen({}, {}, strBezeichnung, strDaten, strMenge, strKey5, strKey6, strKey7, lngNeu);
    m_grd.setRowData(lngNeu, QString());
}

void clsStuecklistenBau::oNetz_ObjectFound(int32_t lngID, int16_t intClassID, int32_t /*lngEbene*/)
{
    if (intModus < ModusHausanschluss || intModus > ModusGesamt)
        return;
    switch (intModus) {
    case ModusHausanschluss: {
        if (intClassID != klasse::Hausanschlusskasten)
            return;
        blnSinnvoll = true;
        NetzObjekt oBox = m_netz->GetObjectByID(lngID);
        NetzObjekt oZweig = m_netz->GetObjectByID(oBox->ZweigID());
        int32_t lngIN = -1, lngKlemme = -1;
        oZweig->Get_ConnectionIN(lngIN, lngKlemme);
        if (lngIN != 2)
            return;
        const int32_t r = m_grd.Rows();
        const QString strKey = zahl(r);
        ZeileEinfuegen(oZweig->Name(), {}, {}, {}, {}, strKey, {}, {}, -1);
        m_grd.setCellFontBold(r, 0, r, 0, true);
        m_grd.setCellBackColor(r, 0, r, 7, kGrau);
        m_grd.setRowData(r, zahl(oZweig->ID()));
        lngGruppenZeile = r;
        QString strDaten;
        SicherungText(oBox, strDaten);
        ZeileEinfuegen({}, {}, QStringLiteral("Sicherung"), strDaten, QStringLiteral("1"), strKey, QStringLiteral("0"),
                       QStringLiteral("0"), -1);
        m_grd.setRowData(r + 1, QString());
        lngGruppenAnzahl = 1;
        std::vector<int32_t> alngSlots;
        oZweig->Get_ZweigObjects(alngSlots);
        for (const int32_t lngSlot : alngSlots) {
            if (lngSlot <= 0 || lngSlot == lngID)
                continue;
            NetzObjekt oEl = m_netz->GetObjectByID(lngSlot);
            QString strBez, strDat, strMenge;
            ZweigElementText(oEl, strBez, strDat, strMenge);
            if (strBez.isEmpty())
                continue;
            bool blnNeu = false;
            ZeileVerbuchen(strBez, strDat, strMenge, strKey, QStringLiteral("0"), zahl(oEl->ClassID()), blnNeu);
            if (blnNeu)
                ++lngGruppenAnzahl;
        }
        break;
    }
    case ModusZaehler: {
        if (intClassID != klasse::Zaehler)
            return;
        blnSinnvoll = true;
        NetzObjekt oZaehler = m_netz->GetObjectByID(lngID);
        QString strText;
        bool blnEVU = false;
        ZaehlerTypText(*objektAls<clsZaehler>(oZaehler), strText, blnEVU);
        if (!blnEVU)
            return;
        NetzObjekt oZweig = m_netz->GetObjectByID(oZaehler->ZweigID());
        const int32_t r = lngGruppenZeile + lngGruppenAnzahl;
        ZeileEinfuegen({}, oZweig->Name(), {}, {}, {}, m_grd.TextMatrix(lngGruppenZeile, 5), zahl(r),
                       QStringLiteral("0"), r);
        m_grd.setCellFontBold(r, 1, r, 1, true);
        m_grd.setCellBackColor(r, 1, r, 7, kGrau);
        m_grd.setRowData(r, zahl(oZweig->ID()));
        ++lngGruppenAnzahl;
        break;
    }
    default: {
        if (intModus == ModusGesamt)
            blnSinnvoll = true;
        NetzObjekt oEl = m_netz->GetObjectByID(lngID);
        QString strBez, strDat, strMenge;
        ZweigElementText(oEl, strBez, strDat, strMenge);
        if (strBez.isEmpty())
            return;
        bool blnNeu = false;
        ZeileVerbuchen(strBez, strDat, strMenge, m_grd.TextMatrix(lngGruppenZeile, 5),
                       m_grd.TextMatrix(lngGruppenZeile, 6), zahl(intClassID), blnNeu);
        break;
    }
    }
}

bool clsStuecklistenBau::ZweigElementText(const NetzObjekt& oElement, QString& strBezeichnung, QString& strDaten,
                                          QString& strMenge)
{
    strBezeichnung.clear();
    strDaten.clear();
    strMenge = QStringLiteral("1");
    const int16_t intClassID = oElement->ClassID();
    const auto dreiphasig = [&] {
        NetzObjekt oZweig = m_netz->GetObjectByID(oElement->ZweigID());
        if (objektAls<clsZweig>(oZweig)->Get_Drehstrom())
            strMenge = QStringLiteral("3");
    };
    switch (intClassID) {
    case klasse::Leitung:
        strBezeichnung = QStringLiteral("Leitung");
        LeitungText(oElement, strDaten, strMenge);
        break;
    case klasse::Hausanschlusskasten:
        strBezeichnung = QStringLiteral("Hausanschlusskasten");
        SicherungText(oElement, strDaten);
        break;
    case klasse::Sicherung:
    case klasse::Fehlerstromschutzschalter:
    case klasse::Leitungsschutzschalter:
    case klasse::Sicherungslasttrenner:
    case klasse::SelektiverHauptschalter: {
        static const QString namen[] = {QStringLiteral("Sicherung"), QStringLiteral("Fehlerstromschutzschalter"),
                                        QStringLiteral("Leitungsschutzschalter"),
                                        QStringLiteral("Sicherungslasttrenner"),
                                        QStringLiteral("Selektiver Hauptleitungsschutzschalter")};
        const int i = intClassID == klasse::Sicherung ? 0 : intClassID == klasse::Fehlerstromschutzschalter ? 1 : intClassID == klasse::Leitungsschutzschalter ? 2 : intClassID == klasse::Sicherungslasttrenner ? 3 : 4;
        strBezeichnung = namen[i];
        SicherungText(oElement, strDaten);
        dreiphasig();
        break;
    }
    case klasse::Motorschutzschalter:
        strBezeichnung = QStringLiteral("Motorschutz");
        MotorschutzText(oElement, strDaten);
        dreiphasig();
        break;
    case klasse::Klemme:
        strBezeichnung = QStringLiteral("Klemme");
        strDaten = QStringLiteral(" ");
        dreiphasig();
        break;
    case klasse::Zaehler:
        if (intModus == ModusGesamt) {
            strBezeichnung = QStringLiteral("Zähler");
            bool blnEVU = false;
            ZaehlerTypText(*objektAls<clsZaehler>(oElement), strDaten, blnEVU);
        }
        break;
    default:
        break;
    }
    if (strDaten.isEmpty())
        strBezeichnung.clear();
    return true;
}

bool clsStuecklistenBau::SicherungText(const NetzObjekt& oElement, QString& strDaten)
{
    int32_t lngSicherungID = 0;
    double dblNennstrom = 0.0;
    QString strBezeichnung, strBauform;
    objektAls<clsSicherung>(oElement)->Get_Parameter(lngSicherungID, dblNennstrom, strBezeichnung, strBauform);
    const int16_t k = oElement->ClassID();
    if (lngSicherungID == -1)
        strDaten = QStringLiteral("undefiniert");
    else if (k == 8 || k == 10 || k == 13)
        strDaten = strBezeichnung;
    else
        strDaten = strBauform + QLatin1Char(' ') + strBezeichnung;
    return true;
}

bool clsStuecklistenBau::MotorschutzText(const NetzObjekt& oElement, QString& strDaten)
{
    QString strKlasse;
    float sngMin = 0, sngMax = 0, sngWert = 0;
    objektAls<clsMotorschutz>(oElement)->Get_Parameter(strKlasse, sngMin, sngMax, sngWert);
    if (strKlasse.isEmpty())
        strDaten = QStringLiteral("undefiniert");
    else
        strDaten = QStringLiteral("Klasse ") + strKlasse + QStringLiteral(", Min ") + kp::CStr(sngMin) +
                   QStringLiteral(", Max ") + kp::CStr(sngMax) + QStringLiteral(", Wert ") + kp::CStr(sngWert);
    return true;
}

bool clsStuecklistenBau::LeitungText(const NetzObjekt& oElement, QString& strDaten, QString& strMenge)
{
    QString strLeitungsBez, strQuerschnitt;
    double dblLaenge = 0.0;
    int32_t lngAnzahl = 0;
    objektAls<clsLeitung>(oElement)->Get_LeitungBez(strLeitungsBez, strQuerschnitt, dblLaenge, lngAnzahl);
    if (strLeitungsBez.isEmpty())
        strLeitungsBez = QStringLiteral("???");
    strDaten = strLeitungsBez + strQuerschnitt + QStringLiteral(" mm²");
    strMenge = kp::CStr(double(lngAnzahl) * dblLaenge);
    if (dblLaenge == 0.0)
        strDaten.clear();
    return true;
}
