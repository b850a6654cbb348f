// The cable component object: list fillers, factor and capacity lookups, texts and sketches, the
// variation tables and the mapping of imported cable types, all read from the catalogue.
#include "Lintaro/clsLintaro.h"

#include "Lintaro/Lintaro.h"
#include "Lintaro/modLintaro.h"
#include "platform/controls/Grid.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVktLintaro.h"

using kp::ado::RecordsetPtr;

namespace {

constexpr long kInvalidUseOfNull = 94;
const QString kModul = QStringLiteral("Lintaro");
const QChar kTab = QLatin1Char('\t');
// Line break between two explanation lines in one text control.
const QString kZeilenumbruch = QStringLiteral("\n");

RecordsetPtr need(RecordsetPtr rs)
{
    if (!rs)
        kp::raise(kp::err::NoObject, kModul, QStringLiteral("Die Abfrage des Kabelkatalogs ist fehlgeschlagen."));
    return rs;
}

// A field converted as it stands: an empty (Null) value is an error.
QString text(const RecordsetPtr& rs, const QString& field)
{
    const QVariant v = rs->value(field);
    if (v.isNull())
        kp::raise(kInvalidUseOfNull, kModul, QStringLiteral("Unzulässige Verwendung von Null (%1)").arg(field));
    return FieldValueString(v);
}

// A number read as text in the user's notation and converted back; an empty value is a type mismatch.
double zahl(const RecordsetPtr& rs, const QString& field)
{
    return kp::CDblProgrammtext(FieldValueString(rs->value(field)));
}

void schliessen(const RecordsetPtr& rs)
{
    if (rs && rs->State() == kp::ado::adStateOpen)
        rs->Close();
}

// The first row's factor, -1 without a row.
double ersterFaktor(const RecordsetPtr& rs, const QString& field)
{
    double f = -1;
    if (!rs->Eof())
        f = zahl(rs, field);
    schliessen(rs);
    return f;
}

// The first row's factor for the variation tables: 1 without a row.
double faktorOderEins(RecordsetPtr rs, const QString& field)
{
    rs = need(rs);
    double f = 1.0;
    if (!rs->Eof())
        f = zahl(rs, field);
    schliessen(rs);
    return f;
}

QString skizze(const QString& name)
{
    return SkizzenOrdner() + QLatin1Char('/') + name;
}

// Loads a sketch into a picture box. A missing sketch folder hides the box and lets the member go on;
// any other failure is raised.
void ladeSkizze(kp::PictureFill& pic, const QString& file)
{
    try {
        pic.LoadPicture(file);
    } catch (const kp::RuntimeError& e) {
        if (e.Number != kp::err::PathNotFound)
            throw;
        pic.setVisible(false);
    }
}

QString zweiZeilen(const RecordsetPtr& rs, const QString& a, const QString& b)
{
    return FieldValueString(rs->value(a)) + kZeilenumbruch + FieldValueString(rs->value(b));
}

double teile(double zaehler, double nenner)
{
    if (nenner == 0)
        kp::raise(kp::err::DivisionByZero, kModul);
    return zaehler / nenner;
}

QString zahl2(double x)
{
    return kp::Format(x, QStringLiteral("0.00"));
}

} // namespace

std::shared_ptr<kp::IObject> CreateLintaro()
{
    auto o = std::make_shared<clsLintaro>();
    Lintaro_State().oLintaro = o;
    return o;
}

clsLintaro::clsLintaro() : m_kabelparam(std::make_unique<clsKabelparam>())
{
    Lintaro_State().strLand = QStringLiteral("D");
}

clsLintaro::~clsLintaro()
{
    CloseDatabase();
}

void* clsLintaro::QueryInterface(std::string_view iid)
{
    KP_QUERY_INTERFACE_BEGIN(iid)
    KP_QUERY_INTERFACE_ENTRY(iid, ILintaro)
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Connection

kp::ado::ConnectionPtr clsLintaro::KabelConn()
{
    return Lintaro_State().cnnKabel;
}

bool clsLintaro::OpenDatabase(const QString& strDBPfad)
{
    CloseDatabase();
    QString ordner = strDBPfad;
    if (!ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    kp::ado::ConnectionPtr cnn;
    if (!ADO_Open_AccessDatabase(ordner + QStringLiteral("ZkKabel.mdb"), cnn, Dateiart::Katalog, QString(), QString(),
                                 QString(), true)
        || !cnn || !cnn->isOpen())
        return false;
    Lintaro_State().cnnKabel = cnn;
    return true;
}

void clsLintaro::CloseDatabase()
{
    LintaroState& g = Lintaro_State();
    try {
        if (g.cnnKabel && g.cnnKabel->isOpen())
            g.cnnKabel->Close();
    } catch (...) {
    }
    g.cnnKabel.reset();
}

void clsLintaro::setLand(const QString& strLand)
{
    Lintaro_State().strLand = strLand;
}

// ---------------------------------------------------------------------------------------------------------
// List fillers

bool clsLintaro::ComboBauarten(kp::ListFill cbo, QStringList& astrBauartIDs)
{
    astrBauartIDs = QStringList{QString()};
    RecordsetPtr rs = need(modLintaro::dyBauarten());
    cbo.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        cbo.AddItem(FieldValueString(rs->value(QStringLiteral("BauartBez"))));
        const int i = cbo.NewIndex();
        while (astrBauartIDs.size() < i + 1)
            astrBauartIDs.append(QString());
        while (astrBauartIDs.size() > i + 1)
            astrBauartIDs.removeLast();
        astrBauartIDs[i] = FieldValueString(rs->value(QStringLiteral("BauartID")));
    }
    if (cbo.ListCount() > 0)
        cbo.setListIndex(0);
    schliessen(rs);
    cbo.setEnabled(cbo.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboAnordnung(kp::ListFill cmb)
{
    RecordsetPtr rs = need(modLintaro::dyAnordnungen());
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        cmb.AddItem(FieldValueString(rs->value(QStringLiteral("Erlaeuterung"))));
        cmb.setItemData(cmb.NewIndex(), rs->value(QStringLiteral("AnordnungId")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboRefVA(kp::ListFill cmb, const QString& strRefVAID)
{
    RecordsetPtr rs = need(strRefVAID.isEmpty() ? modLintaro::dyRefVA() : modLintaro::dyRefVAErleuterung(strRefVAID));
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext())
        cmb.AddItem(FieldValueString(rs->value(QStringLiteral("RefVAID"))));
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboStromkreise(kp::ListFill cmb, const QString& strWhere)
{
    RecordsetPtr rs = need(modLintaro::dyStromkreise(strWhere));
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant n = rs->value(QStringLiteral("Stromkreise"));
        cmb.AddItem(FieldValueString(n));
        try {
            cmb.setItemData(cmb.NewIndex(), n);
        } catch (const kp::RuntimeError&) {
            // An entry that is no number stays in the list, marked with -1.
            cmb.setItemData(cmb.NewIndex(), QVariant(-1));
        }
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboVAEinzel(kp::ListFill cmb, const QString& strRefVAID)
{
    RecordsetPtr rs = need(modLintaro::dyVAEinzel(strRefVAID));
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext())
        cmb.AddItem(text(rs, QStringLiteral("VerlegeartID")) + QStringLiteral(": ")
                    + text(rs, QStringLiteral("VerlegeartErl")));
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboIsoMaterial(kp::ListFill cmb, bool blnOhne)
{
    RecordsetPtr rs = modLintaro::dyIsoMaterial();
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        QString eintrag = FieldValueString(rs->value(QStringLiteral("Bezeichnung")));
        const QString erl = FieldValueString(rs->value(QStringLiteral("Erlaeuterung")));
        if (!blnOhne && !erl.isEmpty())
            eintrag += QStringLiteral(": ") + erl;
        cmb.AddItem(eintrag);
        cmb.setItemData(cmb.NewIndex(), rs->value(QStringLiteral("IsoMaterial.IsoMaterialID")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboLeitungsarten(kp::ListFill cmb)
{
    RecordsetPtr rs = modLintaro::dyLeitungsarten();
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        cmb.AddItem(FieldValueString(rs->value(QStringLiteral("Bezeichnung"))));
        cmb.setItemData(cmb.NewIndex(), rs->value(QStringLiteral("Leitungsart.LeitungsartID")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboLeitermaterial(kp::ListFill cmb)
{
    RecordsetPtr rs = modLintaro::dyLeiterMaterial();
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        cmb.AddItem(text(rs, QStringLiteral("Bezeichnung")));
        cmb.setItemData(cmb.NewIndex(), text(rs, QStringLiteral("LeitermaterialID")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboVerlegearten(kp::ListFill cmb)
{
    RecordsetPtr rs = need(modLintaro::dyVerlegearten(QString()));
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString id = text(rs, QStringLiteral("VerlegeartID"));
        cmb.AddItem(id + QStringLiteral(": ") + text(rs, QStringLiteral("VerlegeartErl")));
        cmb.setItemData(cmb.NewIndex(), id);
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboQuerschnitte(kp::ListFill cmb, const QString& strBauartID)
{
    RecordsetPtr rs = modLintaro::dyQuerschnitte(strBauartID);
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        cmb.AddItem(text(rs, QStringLiteral("Querschnitt")) + QStringLiteral(" mm²"));
        // The list keeps whole numbers: 1.5 and 2.5 both become 2. Callers read the entry text.
        cmb.setItemData(cmb.NewIndex(), rs->value(QStringLiteral("Querschnitt")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboTempUmg(kp::ListFill cmb)
{
    RecordsetPtr rs = modLintaro::dyTempUmg();
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString t = text(rs, QStringLiteral("TempUmgID"));
        cmb.AddItem(QStringLiteral(" ") + t + QStringLiteral(" °C"));
        cmb.setItemData(cmb.NewIndex(), rs->value(QStringLiteral("TempUmgID")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

bool clsLintaro::ComboBetriebsarten(kp::ListFill cmb)
{
    RecordsetPtr rs = need(modLintaro::dyBetriebsarten());
    cmb.Clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        cmb.AddItem(text(rs, QStringLiteral("BetriebsartBez")));
        cmb.setItemData(cmb.NewIndex(), rs->value(QStringLiteral("BetriebsartID")));
    }
    schliessen(rs);
    cmb.setEnabled(cmb.ListCount() > 0);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Factors and capacities

double clsLintaro::FaktorGleichzeitigkeit(int32_t lngAnzStromkreise)
{
    return ersterFaktor(need(modLintaro::dyNurGleichzeitigkeit(lngAnzStromkreise)), QStringLiteral("Faktor"));
}

double clsLintaro::FaktorHaeufigkeit(const QString& strRefVAID, int32_t lngAnordnungsID, int32_t lngAnzStromkreise)
{
    return ersterFaktor(need(modLintaro::dyNurHaeufigFaktor(strRefVAID, QString::number(lngAnordnungsID),
                                                            lngAnzStromkreise)),
                        QStringLiteral("Faktor"));
}

double clsLintaro::FaktorUmgebungsTemp(int16_t intUmgebTemp, int32_t lngIsoMatID)
{
    return ersterFaktor(need(modLintaro::dyNurUmgebTempFaktor(intUmgebTemp, lngIsoMatID)), QStringLiteral("TempFaktor"));
}

bool clsLintaro::LinkRefID(const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID, int32_t lngLeitungsMatID,
                           int32_t lngLeiterMatID, double& dblImax, double& dblQuer)
{
    RecordsetPtr rs = need(modLintaro::dyStromBelastRechnung(strRefVAID, lngBetrID, lngIsoMatID, lngLeitungsMatID,
                                                             lngLeiterMatID, dblImax, dblQuer));
    if (!rs->Eof()) {
        // Both values are read before either is written, so that a bad row changes neither.
        const double imax = zahl(rs, QStringLiteral("Imax30"));
        const double quer = zahl(rs, QStringLiteral("Querschnitt"));
        dblImax = imax;
        dblQuer = quer;
    }
    schliessen(rs);
    return false;
}

bool clsLintaro::GridVariationQuer(kp::Grid& grd, const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID,
                                   int32_t lngLeitungsMatID, int32_t lngLeiterMatID, int32_t lngUmgTemp,
                                   int32_t lngAnzStromkreise, int32_t lngAnordungsID)
{
    const double fT = faktorOderEins(modLintaro::dyNurUmgebTempFaktor(kp::CInt(lngUmgTemp), lngIsoMatID),
                                     QStringLiteral("TempFaktor"));
    const double fH = faktorOderEins(
        modLintaro::dyNurHaeufigFaktor(strRefVAID, QString::number(lngAnordungsID), lngAnzStromkreise),
        QStringLiteral("Faktor"));
    const double fG = faktorOderEins(modLintaro::dyNurGleichzeitigkeit(lngAnzStromkreise), QStringLiteral("Faktor"));

    const double strom = 0;
    const double quer = -2;
    RecordsetPtr rs = need(modLintaro::dyStromBelastRechnung(strRefVAID, lngBetrID, lngIsoMatID, lngLeitungsMatID,
                                                             lngLeiterMatID, strom, quer));
    for (; !rs->Eof(); rs->MoveNext()) {
        const double imax = zahl(rs, QStringLiteral("Imax30"));
        const double iT = imax * fT;
        grd.AddItem(FieldValueString(rs->value(QStringLiteral("Querschnitt"))) + kTab + zahl2(iT) + kTab
                    + zahl2(iT * fH) + kTab + zahl2(teile(fH * iT, fG)));
    }
    schliessen(rs);
    return false;
}

bool clsLintaro::GridVariationTemp(kp::Grid& grd, const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID,
                                   int32_t lngLeitungsMatID, int32_t lngLeiterMatID, double dblQuerschnitt,
                                   int32_t lngAnzStromkreise, int32_t lngAnordungsID)
{
    const double strom = -1;
    double imax = 0;
    {
        RecordsetPtr rs = need(modLintaro::dyStromBelastRechnung(strRefVAID, lngBetrID, lngIsoMatID, lngLeitungsMatID,
                                                                 lngLeiterMatID, strom, dblQuerschnitt));
        if (!rs->Eof())
            imax = zahl(rs, QStringLiteral("Imax30"));
        schliessen(rs);
    }
    const double fH = faktorOderEins(
        modLintaro::dyNurHaeufigFaktor(strRefVAID, QString::number(lngAnordungsID), lngAnzStromkreise),
        QStringLiteral("Faktor"));
    const double fG = faktorOderEins(modLintaro::dyNurGleichzeitigkeit(lngAnzStromkreise), QStringLiteral("Faktor"));

    RecordsetPtr rs = modLintaro::dyTempFaktoren(lngIsoMatID);
    for (; !rs->Eof(); rs->MoveNext()) {
        const double tf = zahl(rs, QStringLiteral("TempFaktor"));
        const double iT = tf * imax;
        grd.AddItem(FieldValueString(rs->value(QStringLiteral("TempUmg"))) + kTab + zahl2(tf) + kTab + zahl2(iT) + kTab
                    + zahl2(iT * fH) + kTab + zahl2(teile(fH * iT, fG)));
    }
    schliessen(rs);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Texts and sketches

bool clsLintaro::InfoAnordnung(const QString& strAnordnungID, kp::TextFill txtErl, kp::PictureFill PicBild)
{
    RecordsetPtr rs;
    try {
        rs = need(modLintaro::dyInfoAnordnung(strAnordnungID));
        if (rs->Eof()) {
            txtErl.setText(QString());
            PicBild.setVisible(false);
        } else {
            txtErl.setText(zweiZeilen(rs, QStringLiteral("Erlaeuterung"), QStringLiteral("Erlaeuterung2")));
            const QString bild = FieldValueString(rs->value(QStringLiteral("Bild")));
            if (bild.isEmpty())
                PicBild.setVisible(false);
            else
                ladeSkizze(PicBild, skizze(bild));
        }
    } catch (...) {
        // The member answers quietly; what was set so far stays.
    }
    schliessen(rs);
    return false;
}

bool clsLintaro::LabelRefVerlegearten(const QString& strVAID, kp::TextFill lblErl1, kp::TextFill lblErl2,
                                      kp::PictureFill objPicBild1, kp::PictureFill objPicBild2)
{
    RecordsetPtr rs;
    try {
        rs = need(modLintaro::dyRefVAErleuterung(strVAID));
        if (rs->Eof()) {
            lblErl1.setText(QString());
            lblErl2.setText(QString());
            objPicBild1.setVisible(false);
            objPicBild2.setVisible(false);
        } else {
            lblErl1.setText(FieldValueString(rs->value(QStringLiteral("RefVAErl"))));
            lblErl2.setText(FieldValueString(rs->value(QStringLiteral("RefVAErl2"))));
            const QString bild1 = FieldValueString(rs->value(QStringLiteral("RefVABild")));
            objPicBild1.setVisible(true);
            ladeSkizze(objPicBild1, skizze(bild1.isEmpty() ? QStringLiteral("keinbild.bmp") : bild1));
            const QString bild2 = FieldValueString(rs->value(QStringLiteral("RefVABild2")));
            if (bild2.isEmpty()) {
                objPicBild2.setVisible(false);
            } else {
                objPicBild2.setVisible(true);
                ladeSkizze(objPicBild2, skizze(bild2));
            }
        }
    } catch (...) {
        // The member answers quietly; what was set so far stays.
    }
    schliessen(rs);
    return false;
}

bool clsLintaro::LabelVerlegearten(const QString& strVAID, kp::TextFill lblErl1, kp::TextFill lblErl2,
                                   QString& strRefVAID)
{
    RecordsetPtr rs = need(modLintaro::dyVAErleuterung(strVAID));
    if (rs->Eof()) {
        lblErl1.setText(QString());
        lblErl2.setText(QString());
    } else {
        const QString ref = FieldValueString(rs->value(QStringLiteral("RefVAID")));
        strRefVAID = ref;
        lblErl1.setText(zweiZeilen(rs, QStringLiteral("VerlegeartErl"), QStringLiteral("VerlegeartErl2")));
        lblErl2.setText(QStringLiteral("Referenzverlegeart: ") + ref + kZeilenumbruch
                        + zweiZeilen(rs, QStringLiteral("RefVAErl"), QStringLiteral("RefVAErl2")));
    }
    schliessen(rs);
    return false;
}

QString clsLintaro::BildRefVA(const QString& strRefVAID)
{
    RecordsetPtr rs = need(modLintaro::dyBilderRefVA(strRefVAID));
    QString bild;
    if (!rs->Eof())
        bild = FieldValueString(rs->value(QStringLiteral("RefVABild")));
    schliessen(rs);
    return skizze(bild.isEmpty() ? QStringLiteral("keinBild.bmp") : bild);
}

QString clsLintaro::BildpfadAnordnung(const QString& strAnordnungsID)
{
    RecordsetPtr rs = need(modLintaro::dyBilderAnordnung(strAnordnungsID));
    QString bild;
    if (!rs->Eof())
        bild = FieldValueString(rs->value(QStringLiteral("Bild")));
    schliessen(rs);
    return QStringLiteral("/") + (bild.isEmpty() ? QStringLiteral("keinBild.bmp") : bild);
}

// ---------------------------------------------------------------------------------------------------------
// Pass-through queries and the inverter import

kp::ado::RecordsetPtr clsLintaro::dyBauartParameter(const QString& strWhere)
{
    return modLintaro::dyBauartenParameter(strWhere);
}

kp::ado::RecordsetPtr clsLintaro::dyStrombelastbarkeit(const QString& strSelect)
{
    return modLintaro::dyStrombelastbarkeit(strSelect);
}

bool clsLintaro::PARVIONGetKabelBauart(const QString& strTyp, int16_t intAdern, double dblQ, QString& strBauart)
{
    strBauart.clear();
    try {
        const kp::ado::ConnectionPtr cnn = Lintaro_State().cnnKabel;
        if (!cnn || !cnn->isOpen())
            kp::raise(kp::err::NoObject, kModul, QStringLiteral("Der Kabelkatalog ist nicht geöffnet."));
        RecordsetPtr rs = need(cnn->Execute(QStringLiteral("SELECT BauartID FROM PARVION2ZKKABEL WHERE Typ = ? "
                                                           "AND Adern = ? AND Qmin <= ? AND Qmax >= ? ORDER BY Qmin"),
                                            {strTyp, QVariant(static_cast<int>(intAdern)), dblQ, dblQ}));
        if (!rs->Eof())
            strBauart = FieldValueString(rs->value(QStringLiteral("BauartID")));
        schliessen(rs);
    } catch (...) {
        return false;
    }
    return true;
}
