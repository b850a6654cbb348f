// Consumer dialog.
#include "SpgFall/dialoge/frmVerbraucher.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/VerbraucherKatalog.h"
#include "SpgFall/dialoge/ctlAnschluss.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modNetdraw.h"
#include "platform/controls/FpZahlFeld.h"
#include "platform/controls/ListSelect.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/Befehl.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The module name passed to every kp::Befehl and kp::ErrTrap of this dialog.
const QString kModul = QStringLiteral("frmVerbraucher");

// With no width given, the widget is only moved and keeps its own size; otherwise position and
// size are set, all in twips.
template <class W>
W* neu(QWidget* parent, const char* name, int links, int oben, int breite = -1, int hoehe = -1)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if (breite < 0)
        w->move(kp::tw(links), kp::tw(oben));
    else
        w->setGeometry(kp::twRect(links, oben, breite, hoehe));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int links, int oben)
{
    auto* l = neu<QLabel>(parent, name, links, oben);
    l->setText(text);
    l->adjustSize();
    return l;
}

} // namespace

frmVerbraucher::frmVerbraucher(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmVerbraucher"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setStandardTasten(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    setFixedSize(kp::tw(9180), kp::tw(7185));

    // The connection control supplies the PEN and the phases L1 to L3. Its changes refill the type
    // list through PENChange and PhasenChange.
    ctlAnschluss_ = neu<ctlAnschluss>(this, "ctlAnschluss", 240, 240, 8595, 975);
    lblVerbrauchertyp = label(this, "lblVerbrauchertyp", QStringLiteral("Verbrauchertyp:"), 330, 1530);
    cmbVerbraucher = neu<QComboBox>(this, "cmbVerbraucher", 2130, 1470, 6705, 390);
    // The list wrapper calls cmbVerbraucher_Click through kp::Befehl whenever the chosen entry
    // changes.
    m_typAuswahl = new kp::ListSelect(cmbVerbraucher, [this] {
        kp::Befehl(oErrPtnr.get(), kModul, QStringLiteral("cmbVerbraucher_Click"), [this] { cmbVerbraucher_Click(); });
    });
    lblBez = label(this, "lblBez", QStringLiteral("Bezeichnung:"), 360, 2010);
    txtBez = neu<QLineEdit>(this, "txtBez", 2130, 2010, 6705, 360);
    lblAnzahl = label(this, "lblAnzahl", QStringLiteral("Anzahl:"), 600, 2760);
    fpAnzahl = neu<kp::FpLongInteger>(this, "fpAnzahl", 1680, 2700, 855, 400);
    // The count allowed is 1 to 100. FelderPruefen rejects values outside this range when the
    // field is visible and enabled.
    fpAnzahl->setMinMax(1, 100);
    fpAnzahl->setText(QStringLiteral("1"));
    fraVorschau = neu<QGroupBox>(this, "fraVorschau", 3210, 2520, 2895, 1665);
    pbVerteilung = new kp::gdi::PictureBox(fraVorschau);
    pbVerteilung->setObjectName(QStringLiteral("pbVerteilung"));
    pbSymbol = new QLabel(fraVorschau);
    pbSymbol->setObjectName(QStringLiteral("pbSymbol"));
    // The symbol stands to the right of the distribution preview in the same frame.
    pbSymbol->move(kp::tw(1470), 0);
    fraSchalter = neu<QGroupBox>(this, "fraSchalter", 6480, 2520, 2355, 735);
    optSchalter[0] = neu<QRadioButton>(fraSchalter, "optSchalter_0", 240, 270);
    optSchalter[0]->setText(QStringLiteral("Ein"));
    optSchalter[0]->adjustSize();
    optSchalter[1] = neu<QRadioButton>(fraSchalter, "optSchalter_1", 1290, 270);
    optSchalter[1]->setText(QStringLiteral("Aus"));
    optSchalter[1]->adjustSize();
    // Wider than its place in twips: the text is not wrapped here.
    chkSteckdose = neu<QCheckBox>(this, "chkSteckdose", 6720, 3360, 2400, 495);
    chkSteckdose->setText(QStringLiteral("Anschluss an Steckdose"));
    QFont klein = font();
    klein.setPointSizeF(9);
    chkSteckdose->setFont(klein);
    chkAnlauf = neu<QCheckBox>(this, "chkAnlauf", 6720, 3900, 1305, 375);
    chkAnlauf->setText(QStringLiteral("Anlauf"));
    // The star point and constant power boxes are never shown. They only carry the type's or the
    // consumer's setting through to GetDaten.
    chkSternpunkt = neu<QCheckBox>(this, "chkSternpunkt", 690, 3330);
    chkSternpunkt->setText(QStringLiteral("Sternpunkt"));
    chkSternpunkt->hide();
    chkKonstLeistung = neu<QCheckBox>(this, "chkKonstLeistung", 690, 3870);
    chkKonstLeistung->setText(QStringLiteral("konstante Leistung"));
    chkKonstLeistung->hide();

    fraPQ = neu<QWidget>(this, "fraPQ", 480, 4440, 8595, 1545);
    lblP = label(fraPQ, "lblP", QStringLiteral("Leistung"), 330, 420);
    ucvP = neu<kp::UnitInput>(fraPQ, "ucvP", 2010, 240, 2595, 440);
    // Reactive power and power factor share one place in the frame. The type's status values
    // decide which of them is shown.
    lblQ = label(fraPQ, "lblQ", QStringLiteral("Blindleistung"), 330, 1080);
    ucvQ = neu<kp::UnitInput>(fraPQ, "ucvQ", 2010, 900, 2595, 440);
    lblCos = label(fraPQ, "lblCos", QStringLiteral("Leistungsfaktor"), 330, 1080);
    fpCos = neu<kp::FpDoubleSingle>(fraPQ, "fpCos", 2010, 900, 1305, 440);
    fpCos->setMinMax(0, 1);
    lblAnlaufstrom = label(fraPQ, "lblAnlaufstrom", QStringLiteral("Anlaufstromverhältnis"), 4620, 420);
    fpAnlaufstrom = neu<kp::FpDoubleSingle>(fraPQ, "fpAnlaufstrom", 6990, 240, 1305, 440);
    fpAnlaufstrom->setMinMax(1, 9000000000.0);
    lblAnlaufcos = label(fraPQ, "lblAnlaufcos", QStringLiteral("Leistungsfaktor Anlauf"), 4620, 1080);
    fpAnlaufcos = neu<kp::FpDoubleSingle>(fraPQ, "fpAnlaufcos", 6990, 900, 1305, 440);
    fpAnlaufcos->setMinMax(0, 1);

    // fraSonst starts below the form's visible height. VerbraucherTypLaden moves it onto fraPQ's
    // place when it is shown instead.
    fraSonst = neu<QWidget>(this, "fraSonst", 240, 6960, 8655, 1515);
    lblAnforderung = label(fraSonst, "lblAnforderung", QStringLiteral("Anforderungsklasse"), 2190, 450);
    cmbAnforderung = neu<QComboBox>(fraSonst, "cmbAnforderung", 4410, 360, 1275, 390);
    cmbAnforderung->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Kombi")});
    // With no class chosen (index −1), GetDaten stores an empty class.
    cmbAnforderung->setCurrentIndex(-1);
    lblSchutzP = neu<QLabel>(fraSonst, "lblSchutzP", 2190, 1080, 3900, 300);
    // The padding puts the unit at the right end of the fixed-width label, next to the field.
    lblSchutzP->setText(QStringLiteral("Schutzpegel") + QString(39, QLatin1Char(' ')) + QStringLiteral("kV"));
    fpSchutzP = neu<kp::FpDoubleSingle>(fraSonst, "fpSchutzP", 4410, 900, 1245, 440);
    fpSchutzP->setMinMax(0, 9000000000.0);

    cmdOk = neu<QPushButton>(this, "cmdOk", 1140, 6270, 1935, 615);
    cmdCancel = neu<QPushButton>(this, "cmdCancel", 5880, 6270, 1935, 615);

    // Load.
    CenterForm(this);
    setWindowTitle(QStringLiteral("Verbraucher"));
    setWindowIcon(ProgrammIcon());
    cmdOk->setText(QStringLiteral("&Übernehmen"));
    cmdCancel->setText(QStringLiteral("&Abbrechen"));
    blnInitOk = false;
    blnChanged = false;
    // This flag stays set from construction until the destructor clears it.
    blnVerbraucherDialogGeladen = true;
    FormLayout();

    connect(ctlAnschluss_, &ctlAnschluss::PENChange, this, [this] { PENChange(); });
    connect(ctlAnschluss_, &ctlAnschluss::PhasenChange, this, [this] { PhasenChange(); });
    connect(fpAnzahl, &kp::FpLongInteger::Change, this, [this] {
        kp::Befehl(oErrPtnr.get(), kModul, QStringLiteral("fpAnzahl_Change"), [this] { AnzahlChange(); });
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] { GetDaten(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Escape counts on release, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

frmVerbraucher::~frmVerbraucher()
{
    // Unload: the preview goes, the catalogue closes, consumer symbols take their colours again.
    oVorschau = nullptr;
    blnVerbraucherDialogGeladen = false;
    if (cnnVerbraucher && cnnVerbraucher->isOpen())
        cnnVerbraucher->Close();
    cnnVerbraucher.reset();
}

void frmVerbraucher::FormLayout()
{
    // The preview boxes are sized and placed in pixels, 80 × 80 at 20 pixels from the top.
    pbSymbol->resize(80, 80);
    pbVerteilung->resize(80, 80);
    pbSymbol->move(pbSymbol->x(), 20);
    pbVerteilung->move(20, 20);
    pbVerteilung->setScaleMode(kp::gdi::PictureBox::ScalePixels);
    pbVerteilung->setBackColor(QColorToVbColor(palette().color(QPalette::Window)));
    ucvP->setMinValue(0);
    ucvP->setMaxValue(1000000);
    ucvP->setIncrement(1.0);
    ucvQ->setMinValue(-1000000);
    ucvQ->setMaxValue(1000000);
    ucvQ->setIncrement(1.0);
    pbSymbol->clear();
    ucvP->setUnit(QStringLiteral("W"));
    ucvQ->setUnit(QStringLiteral("var"));
    // The decimal-point character of the user's number format, as formatting 0.1 shows it.
    m_dezimal = kp::Format(0.1, QStringLiteral("0.0")).at(1);
    for (kp::FpDoubleSingle* d : {fpAnlaufcos, fpAnlaufstrom, fpCos, fpSchutzP}) {
        d->setDecimalPoint(m_dezimal);
        // Every decimal field starts at zero in the user's format, e.g. "0,0".
        d->setText(QStringLiteral("0") + m_dezimal + QStringLiteral("0"));
    }
}

bool frmVerbraucher::Init(const std::shared_ptr<clsNetz>& oInitNetz, const NetzObjekt& oInitVerteilung,
                          int32_t lngInitAbgangNr)
{
    // Without the consumer catalogue the dialog is not set up at all, and Init returns false.
    if (!verbraucherkatalog::OpenVerbraucherDB(cnnVerbraucher))
        return false;
    bool ergebnis = false;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("Init"));
    if (!trap.step([&] {
            strTabelle = QStringLiteral("VERBRAUCHER");
            // A separate distribution with one outgoing circuit serves only for drawing the
            // connection preview. It gets a copy of the chosen circuit's connection on circuit 1.
            oVorschau = NeuesElement(klasse::Verteilung);
            oVorschau->AddAbgang();
            oNetz = oInitNetz;
            oVerteilung = objektAls<clsVerteilung>(oInitVerteilung);
            lngAbgangNr = lngInitAbgangNr;
            // Gets intPEN and ablnL for the chosen outgoing circuit of the real distribution;
            // ablnL is used at indices 1 to 3.
            oVerteilung->Get_Verschaltung(intPEN, ablnL, lngAbgangNr);
            ctlAnschluss_->InitVerschaltung(intPEN, ablnL[1], ablnL[2], ablnL[3]);
            oVorschau->Set_Verschaltung(intPEN, ablnL, 1);
            blnInitOk = true;
        }))
        return false;
    int32_t id = 0;
    if (!trap.step([&] {
            oVerteilung->Get_ConnectionAbgang(lngAbgangNr, id);
            // An id above 0 means a consumer is already connected, so the dialog edits it.
            // lngTypIDAlt keeps its type so that VerbraucherTypLaden can tell whether the user
            // picked another one.
            if (id > 0) {
                oVerbraucher = objektAls<clsVerbraucher>(oNetz->GetObjectByID(id));
                m_blnBearbeiten = true;
                txtBez->setText(oVerbraucher->Name());
                lngTypID = oVerbraucher->Get_VerbraucherID();
                lngTypIDAlt = lngTypID;
                fpAnzahl->setText(QString::number(oVerbraucher->Get_Anzahl()));
            } else {
                txtBez->clear();
                txtBez->setCursorPosition(0);
                oVerbraucher = nullptr;
                m_blnBearbeiten = false;
                lngTypID = -1;
                fpAnzahl->setText(QStringLiteral("1"));
            }
        }))
        return false;
    if (!trap.step([&] { ergebnis = Fill_ComboVerbraucher(static_cast<int16_t>(lngTypID)); }))
        return false;
    // The consumer's type is not among the types offered for this connection. The message is shown
    // and the consumer's values are not loaded.
    if (cmbVerbraucher->currentIndex() < 0 && lngTypID != -1) {
        kp::MsgBox(QStringLiteral("Verbraucher passt nicht zu der Verschaltung!"), kp::mb::OKOnly);
        return ergebnis;
    }
    if (lngTypID == -1)
        return ergebnis;
    // The consumer's own values are loaded last, so its name and settings win over whatever
    // choosing the list entry wrote into the fields.
    if (m_blnBearbeiten)
        trap.step([&] { VerbaucherObjektDatenLaden(); });
    return ergebnis;
}

bool frmVerbraucher::Fill_ComboVerbraucher(int16_t intID)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("Fill_ComboVerbraucher"));
    std::vector<verbraucherkatalog::TypEintrag> liste;
    if (!trap.step([&] {
            // n counts the selected phases, from 0 to 3. The catalogue then offers only types that
            // fit the network system, the phase count, the PEN choice and the Gewerbebau flag.
            const int pen = ctlAnschluss_->PEN();
            int n = 0;
            for (int i = 1; i <= 3; ++i)
                n += ctlAnschluss_->l(i) ? 1 : 0;
            liste = verbraucherkatalog::TypListe(cnnVerbraucher, oNetz->NetzSystem(), n, pen, oNetz->Gewerbebau());
        }))
        return false;
    m_typAuswahl->Clear();
    intTypIndex = -1;
    for (const auto& e : liste) {
        m_typAuswahl->AddItem(e.name);
        const int index = m_typAuswahl->ListCount() - 1;
        cmbVerbraucher->setItemData(index, e.id);
        // Finds the entry of the requested type. If it is offered more than once, the last match
        // wins.
        if (e.id == intID)
            intTypIndex = static_cast<int16_t>(index);
    }
    if (!trap.step([&] {
            // With several entries, only the requested type is preselected. A single entry is
            // taken even if it is another type. With no selection, all type fields are hidden.
            if (m_typAuswahl->ListCount() > 1 && intTypIndex >= 0)
                m_typAuswahl->setListIndex(intTypIndex);
            else if (m_typAuswahl->ListCount() == 1)
                m_typAuswahl->setListIndex(0);
            if (m_typAuswahl->ListIndex() < 0)
                VerbraucherTypLaden(-1);
        }))
        return false;
    return true;
}

void frmVerbraucher::cmbVerbraucher_Click()
{
    const int index = m_typAuswahl->ListIndex();
    if (index < 0) {
        VerbraucherTypLaden(-1);
        return;
    }
    // The item data holds the catalogue id stored by Fill_ComboVerbraucher.
    lngTypID = cmbVerbraucher->itemData(index).toInt();
    VerbraucherTypLaden(lngTypID);
    // Choosing a type replaces the name with the type's name.
    txtBez->setText(m_typAuswahl->List(index));
    if (lngSymbolID < 0)
        pbSymbol->clear();
    else
        ZeigeSymbol(lngSymbolID);
}

void frmVerbraucher::ZeigeSymbol(int32_t lngSymbol)
{
    bool ok = false;
    // The count goes to the symbol lookup, so the picture can depend on it.
    const int16_t anzahl = kp::CInt(fpAnzahl->Zahl());
    const kp::gdi::Picture bild = GibSymbolBild(klasse::Verbraucher, ok, static_cast<int16_t>(lngSymbol), anzahl);
    QPixmap pm(pbSymbol->size());
    // The picture is cleared to the window colour first, so a failed lookup leaves an empty square
    // and not the previous symbol.
    pm.fill(palette().color(QPalette::Window));
    {
        QPainter p(&pm);
        if (ok && !bild.isNull())
            bild.draw(p, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    pbSymbol->setPixmap(pm);
}

// A status of 0 or below hides the field, 1 shows it locked and 2 shows it editable. Any higher
// value shows it and keeps its enabled state. The return value tells whether the field is shown,
// and the label follows the field.
bool frmVerbraucher::FeldStatusSetzen(QWidget* feld, QWidget* label, int16_t intStatus)
{
    if (intStatus <= 0) {
        feld->hide();
        if (label)
            label->hide();
        return false;
    }
    feld->show();
    if (label)
        label->show();
    if (intStatus == 1)
        feld->setEnabled(false);
    else if (intStatus == 2)
        feld->setEnabled(true);
    return true;
}

void frmVerbraucher::VerbraucherTypLaden(int32_t lngID)
{
    if (lngID == -1) {
        lngSymbolID = -1;
        for (QWidget* w : std::initializer_list<QWidget*>{fpAnlaufstrom, lblAnlaufstrom, fpAnlaufcos, lblAnlaufcos,
                                                          chkAnlauf, chkSteckdose, fraSchalter, fraSonst, fraPQ})
            w->hide();
        pbSymbol->clear();
        return;
    }
    const verbraucherkatalog::Vorlage v = verbraucherkatalog::LeseVorlage(cnnVerbraucher, lngID);
    // Active power may go below 0 only for types whose default power is negative.
    ucvP->setMinValue(v.P_Default < 0 ? -1000000 : 0);
    ucvP->setMaxValue(1000000);
    // Type defaults are used for a new consumer, or when an edited consumer gets another type.
    // Otherwise the consumer's stored values are kept.
    if (!m_blnBearbeiten || lngTypID != lngTypIDAlt) {
        ucvP->setValue(v.P_Default);
        ucvQ->setValue(v.Q_Default);
        chkSteckdose->setChecked(v.Steckdose_Default);
        setzeZahl(fpCos, v.Cos_Default);
        setzeZahl(fpAnlaufstrom, v.Anlaufstrom_Default);
        setzeZahl(fpAnlaufcos, v.ANLAUFCOS_Default);
        chkAnlauf->setChecked(v.ANLAUF_Default);
        optSchalter[v.SCHALTER_Default ? 0 : 1]->setChecked(true);
        if (!v.ANFORDERUNG_Default.isEmpty())
            cmbAnforderung->setCurrentText(v.ANFORDERUNG_Default);
        setzeZahl(fpSchutzP, v.SCHUTZPEGEL_Default);
    } else {
        VerbaucherObjektDatenLaden();
    }
    const bool p = FeldStatusSetzen(ucvP, lblP, v.P_Status);
    const bool q = FeldStatusSetzen(ucvQ, lblQ, v.Q_Status);
    const bool c = FeldStatusSetzen(fpCos, lblCos, v.Cos_Status);
    // The power frame takes precedence. The class and protection level frame is shown, on the
    // power frame's place, only when no power field is visible.
    if (p || q || c) {
        fraPQ->show();
        fraSonst->hide();
    } else {
        const bool a = FeldStatusSetzen(cmbAnforderung, lblAnforderung, v.ANFORDERUNG_Status);
        const bool s = FeldStatusSetzen(fpSchutzP, lblSchutzP, v.SCHUTZPEGEL_Status);
        if (a || s) {
            fraSonst->move(fraPQ->pos());
            fraPQ->hide();
            fraSonst->show();
        }
    }
    lngSymbolID = v.Symbol;
    FeldStatusSetzen(chkSteckdose, nullptr, v.Steckdose_Status);
    FeldStatusSetzen(fpAnlaufstrom, lblAnlaufstrom, v.Anlaufstrom_Status);
    FeldStatusSetzen(fpAnlaufcos, lblAnlaufcos, v.ANLAUFCOS_Status);
    FeldStatusSetzen(chkAnlauf, nullptr, v.ANLAUF_Status);
    // With the starting-current column visible, the power column stays on the left. Otherwise it
    // moves right to the middle of the frame.
    if (!lblAnlaufstrom->isHidden()) {
        lblP->move(kp::tw(330), lblP->y());
        lblQ->move(kp::tw(310), lblQ->y());
        lblCos->move(kp::tw(310), lblCos->y());
        for (QWidget* w : std::initializer_list<QWidget*>{ucvP, ucvQ, fpCos})
            w->move(kp::tw(2010), w->y());
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{lblP, lblQ, lblCos})
            w->move(kp::tw(2820), w->y());
        for (QWidget* w : std::initializer_list<QWidget*>{ucvP, ucvQ, fpCos})
            w->move(kp::tw(4500), w->y());
    }
    // The on/off choice is offered only for Gewerbebau plans. Its frame's visibility follows the
    // status of the "Ein" button alone.
    if (oNetz->Gewerbebau())
        fraSchalter->setVisible(FeldStatusSetzen(optSchalter[0], nullptr, v.SCHALTER_Status));
    else
        fraSchalter->hide();
    chkKonstLeistung->setChecked(v.KONSTLEISTUNG);
    chkSternpunkt->setChecked(v.STERNPUNKT);
    // These type flags are not shown; GetDaten writes them to the consumer.
    blnLast = v.Last;
    blnUess = v.uess;
}

// Needs oVerbraucher set, as in edit mode.
void frmVerbraucher::VerbaucherObjektDatenLaden()
{
    txtBez->setText(oVerbraucher->Name());
    ucvP->setValue(oVerbraucher->Get_PNenn());
    ucvQ->setValue(oVerbraucher->Get_QNenn());
    chkSteckdose->setChecked(oVerbraucher->Get_Steckdose());
    setzeZahl(fpCos, oVerbraucher->Get_Cos());
    setzeZahl(fpAnlaufstrom, oVerbraucher->Get_AnlaufStrom());
    setzeZahl(fpAnlaufcos, oVerbraucher->Get_AnlaufCos());
    chkAnlauf->setChecked(oVerbraucher->Get_Anlauf());
    optSchalter[oVerbraucher->Get_An() ? 0 : 1]->setChecked(true);
    // A blank stored class leaves the combo box's current choice as it is.
    if (!oVerbraucher->Get_Anforderung().trimmed().isEmpty())
        cmbAnforderung->setCurrentText(oVerbraucher->Get_Anforderung());
    setzeZahl(fpSchutzP, oVerbraucher->Get_Schutzpegel());
    chkKonstLeistung->setChecked(oVerbraucher->Get_KonstLeistung());
    chkSternpunkt->setChecked(oVerbraucher->Get_Sternpunkt());
}

void frmVerbraucher::setzeZahl(kp::FpDoubleSingle* feld, double x)
{
    feld->setZahl(x);
}

double frmVerbraucher::ZahlVon(const kp::FpDoubleSingle* feld) const
{
    // Reads the text and not the control's number, in the decimal format set in FormLayout.
    return kp::CDbl(feld->text());
}

void frmVerbraucher::PENChange()
{
    // Changes made while Init is still setting the connection control are ignored.
    if (!blnInitOk)
        return;
    // The list is refilled for the new connection, and the current type is selected again if it is
    // still offered.
    Fill_ComboVerbraucher(static_cast<int16_t>(lngTypID));
}

void frmVerbraucher::PhasenChange()
{
    if (!blnInitOk)
        return;
    // The new connection is read into intPEN and ablnL, which GetDaten writes to the consumer
    // later.
    ctlAnschluss_->GetVerschaltung(intPEN, ablnL[1], ablnL[2], ablnL[3]);
    Vorschau();
    Fill_ComboVerbraucher(static_cast<int16_t>(lngTypID));
}

void frmVerbraucher::AnzahlChange()
{
    // Without a type the count still shows: symbol 0 is drawn.
    ZeigeSymbol(lngSymbolID < 0 ? 0 : lngSymbolID);
}

void frmVerbraucher::Vorschau()
{
    if (!oVorschau)
        return;
    pbVerteilung->Cls();
    // Draws circuit 1 of the preview distribution over the picture box's whole scale area.
    oVorschau->DrawMetafile(1, pbVerteilung->hDC(), 0, 0, static_cast<int32_t>(pbVerteilung->ScaleWidth()),
                            static_cast<int32_t>(pbVerteilung->ScaleHeight()));
    pbVerteilung->Refresh();
}

void frmVerbraucher::NeuenVerbraucherEntfernen(int32_t id)
{
    oVerbraucher = nullptr;
    // An id of 0 or below means nothing was added to the network.
    if (id > 0)
        oNetz->DelObject(id);
}

bool frmVerbraucher::FelderPruefen()
{
    const auto bereich = [](const char* groesse, double min, double max, const char* einheit) {
        const QLocale l;
        // Example message: "Der Leistungsfaktor muss zwischen 0 und 1 liegen!".
        return QStringLiteral("%1 muss zwischen %2 und %3%4 liegen!")
            .arg(QString::fromUtf8(groesse), l.toString(min, 'f', QLocale::FloatingPointShortest),
                 l.toString(max, 'f', QLocale::FloatingPointShortest), QString::fromUtf8(einheit));
    };
    struct Feld {
        QWidget* feld;
        bool imBereich;
        QString meldung;
    };
    const Feld felder[] = {
        {fpAnzahl, fpAnzahl->ImBereich(), bereich("Die Anzahl", fpAnzahl->MinValue(), fpAnzahl->MaxValue(), "")},
        {ucvP, ucvP->ImBereich(), bereich("Die Leistung", ucvP->MinValue(), ucvP->MaxValue(), " W")},
        {ucvQ, ucvQ->ImBereich(), bereich("Die Blindleistung", ucvQ->MinValue(), ucvQ->MaxValue(), " var")},
        {fpCos, fpCos->ImBereich(), bereich("Der Leistungsfaktor", fpCos->MinValue(), fpCos->MaxValue(), "")},
        {fpAnlaufstrom, fpAnlaufstrom->ImBereich(),
         bereich("Das Anlaufstromverhältnis", fpAnlaufstrom->MinValue(), fpAnlaufstrom->MaxValue(), "")},
        {fpAnlaufcos, fpAnlaufcos->ImBereich(),
         bereich("Der Leistungsfaktor Anlauf", fpAnlaufcos->MinValue(), fpAnlaufcos->MaxValue(), "")},
        {fpSchutzP, fpSchutzP->ImBereich(),
         bereich("Der Schutzpegel", fpSchutzP->MinValue(), fpSchutzP->MaxValue(), " kV")},
    };
    // A hidden or locked field holds the type's or the consumer's value, which the user cannot change.
    for (const Feld& f : felder) {
        // Only the first failing field, in the order listed, is rejected.
        if (f.feld->isVisibleTo(this) && f.feld->isEnabled() && !f.imBereich)
            return FeldAblehnen(f.feld, f.meldung, kp::mb::OKOnly);
    }
    return true;
}

void frmVerbraucher::GetDaten()
{
    // With no type chosen, "&Übernehmen" does nothing and the dialog stays open.
    if (m_typAuswahl->ListIndex() < 0)
        return;
    // Before anything of the plan changes: a refused value leaves it as it was.
    if (!FelderPruefen())
        return;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("GetDaten"));
    // A new consumer is added and connected only once. If a later step fails, oVerbraucher stays
    // set, so the next try reuses it instead of adding another.
    if (!m_blnBearbeiten && !oVerbraucher) {
        int32_t id = -1;
        bool verbunden = false;
        const bool ok = trap.step([&] {
            // An id below 1 means the network added no object.
            id = oNetz->AddObject(klasse::Verbraucher, QString(), -1);
            if (id < 1)
                return;
            oVerbraucher = objektAls<clsVerbraucher>(oNetz->GetObjectByID(id));
            verbunden = oNetz->Connect(oVerteilung->ID(), id, lngAbgangNr);
        });
        // A refused connection takes the new consumer out again: the plan stays as it was and the
        // dialog stays open.
        if (!ok || id < 1 || !verbunden) {
            NeuenVerbraucherEntfernen(id);
            return;
        }
    }
    if (!oVerbraucher)
        return;
    // Each setter runs in its own trap step, and the first one that fails ends GetDaten with the
    // dialog still open. The setters before it have already changed the consumer.
    const auto schritt = [&](auto&& f) { return trap.step(std::forward<decltype(f)>(f)); };
    if (!schritt([&] { oVerbraucher->setName(txtBez->text()); }))
        return;
    if (!schritt([&] {
            ctlAnschluss_->GetVerschaltung(intPEN, ablnL[1], ablnL[2], ablnL[3]);
            oVerbraucher->Set_Verschaltung(intPEN, ablnL, 1);
        }))
        return;
    if (!schritt([&] { oVerbraucher->Set_SymbolID(lngSymbolID); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_VerbraucherID(lngTypID); }))
        return;
    // The count text is converted to a number first and then to an integer.
    if (!schritt([&] { oVerbraucher->Set_Anzahl(kp::CInt(kp::CDbl(fpAnzahl->text()))); }))
        return;
    // Hidden power, reactive power and power factor fields are not written, so the consumer keeps
    // its stored values. The other settings are always written.
    if (!ucvP->isHidden() && !schritt([&] { oVerbraucher->Set_PNenn(ucvP->Value()); }))
        return;
    if (!ucvQ->isHidden() && !schritt([&] { oVerbraucher->Set_QNenn(ucvQ->Value()); }))
        return;
    if (!fpCos->isHidden() && !schritt([&] { oVerbraucher->Set_Cos(ZahlVon(fpCos)); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_Steckdose(chkSteckdose->isChecked()); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_AnlaufCos(ZahlVon(fpAnlaufcos)); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_AnlaufStrom(ZahlVon(fpAnlaufstrom)); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_Anlauf(chkAnlauf->isChecked()); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_An(optSchalter[0]->isChecked()); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_Schutzpegel(ZahlVon(fpSchutzP)); }))
        return;
    if (!schritt([&] { oVerbraucher->Set_Anforderung(cmbAnforderung->currentIndex() < 0 ? QString() : cmbAnforderung->currentText()); }))
        return;
    if (!schritt([&] {
            oVerbraucher->Set_KonstLeistung(chkKonstLeistung->isChecked());
            oVerbraucher->Set_Sternpunkt(chkSternpunkt->isChecked());
        }))
        return;
    if (!schritt([&] { oVerbraucher->Set_Titel(m_typAuswahl->Text()); }))
        return;
    if (!schritt([&] {
            oVerbraucher->Set_Last(blnLast);
            oVerbraucher->Set_Uess(blnUess);
        }))
        return;
    // blnChanged tells the caller that the consumer was written. The dialog is only hidden.
    blnChanged = true;
    hide();
}

int32_t frmVerbraucher::VerbraucherID() const
{
    // Valid only when oVerbraucher is set, that is in edit mode or after a successful GetDaten.
    return oVerbraucher->ID();
}

void frmVerbraucher::cmdCancel_Click()
{
    blnChanged = false;
    hide();
}

bool frmVerbraucher::SchliessFeld()
{
    // Closing the window counts as "&Abbrechen".
    cmdCancel_Click();
    return false;
}

bool frmVerbraucher::eventFilter(QObject* watched, QEvent* event)
{
    // Escape acts on release, not on auto-repeat, and the event is consumed so no control handles
    // it as well.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        cmdCancel_Click();
        return true;
    }
    // The preview is drawn each time the picture box is shown.
    if (watched == pbVerteilung && event->type() == QEvent::Show)
        Vorschau();
    return kp::Formular::eventFilter(watched, event);
}
