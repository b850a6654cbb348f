// The motor-protection dialog: its fields, the set current that follows the maximum until the user sets
// it, and the checks of the class and the range before OK takes the values.
#include "Schutz/frmMotorschutz.h"


#include "Schutz/modSchutzGlobal.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <limits>

namespace schutz {

namespace {

// The element keeps single precision; shown as the shortest decimal that is the same single (0.63, not
// 0.629999995231628).
double alsDouble(float f)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf)).toDouble();
}

const QString kTitel = QStringLiteral("QuenraSchutz");

// The trip classes offered, in their order.
QStringList Klassen()
{
    return QStringLiteral("5|10A|10|20|30|40").split(QLatin1Char('|'));
}

} // namespace

frmMotorschutz::frmMotorschutz(QWidget* parent) : kp::Formular(parent)
{
    // Esc and Ctrl+C close the window like its close box, but only when the key reaches the window itself.
    setSchliessTasten(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 12));
    setFixedSize(TwipsZuPixel(5160), TwipsZuPixel(4410));

    const char* texte[5] = {"Klasse:", "min.:", "max.:", "Einstellwert:", "Einstellbereich"};
    const QRect orte[5] = {kp::twRect(360, 360, 855, 375), kp::twRect(1560, 1320, 975, 375), kp::twRect(1560, 1920, 975, 375),
                           kp::twRect(360, 2640, 1335, 375), kp::twRect(360, 1320, 1575, 375)};
    for (int i = 0; i < 5; ++i) {
        lblTitel[i] = new QLabel(QString::fromUtf8(texte[i]), this);
        lblTitel[i]->setGeometry(orte[i]);
        // Label text stands at the top of its box, level with the text of the field beside it.
        lblTitel[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // "min.:" and "max.:" stand right by their fields, clear of "Einstellbereich" on the same line.
    lblTitel[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblTitel[2]->setAlignment(Qt::AlignRight | Qt::AlignTop);

    cmbKlasse = new QComboBox(this);
    cmbKlasse->setEditable(true);
    cmbKlasse->setInsertPolicy(QComboBox::NoInsert);
    cmbKlasse->setGeometry(kp::twRect(2640, 240, 1095, 390));

    auto feld = [this](const QRect& r) {
        auto* u = new kp::UnitInput(this);
        u->setGeometry(r);
        u->setMinValue(0);
        // The values are kept as singles: nothing larger may be entered.
        u->setMaxValue(std::numeric_limits<float>::max());
        u->setValue(0);
        return u;
    };
    ucMin = feld(kp::twRect(2640, 1200, 2175, 390));
    ucMax = feld(kp::twRect(2640, 1800, 2175, 390));
    ucWert = feld(kp::twRect(2640, 2520, 2175, 390));

    cmdOk = new QPushButton(this);
    cmdOk->setGeometry(kp::twRect(360, 3600, 1635, 585));
    cmdCancel = new QPushButton(this);
    cmdCancel->setGeometry(kp::twRect(3000, 3600, 1635, 585));
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // For a new device the set current follows the maximum until the user sets it.
    connect(ucMax, &kp::UnitInput::valueChanged, this, [this](double wert) {
        if (!m_blnWertEditiert)
            ucWert->setValue(wert);
    });
    connect(ucWert, &kp::UnitInput::userEdited, this, [this] { m_blnWertEditiert = true; });
    connect(cmdOk, &QPushButton::clicked, this, &frmMotorschutz::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMotorschutz::cmdCancel_Click);

    for (auto [w, name] : {std::pair<QWidget*, const char*>{cmbKlasse, "cmbKlasse"}, {ucMin, "ucMin"}, {ucMax, "ucMax"},
                           {ucWert, "ucWert"}, {cmdOk, "cmdOk"}, {cmdCancel, "cmdCancel"}})
        w->setObjectName(QLatin1String(name));
    for (int i = 0; i < 5; ++i)
        if (lblTitel[i])
            lblTitel[i]->setObjectName(QStringLiteral("lblTitel_%1").arg(i));
    Form_Load();
}

frmMotorschutz::~frmMotorschutz() = default;

void frmMotorschutz::Form_Load()
{
    kp::ErrTrap trap(errPtnr(), QStringLiteral("frmSchutzAuswahl"), QStringLiteral("Form_Load"));
    if (!trap.step([&] { setWindowIcon(ProgrammIcon()); }))
        return;
    if (!trap.step([&] { setWindowTitle(QStringLiteral("Motorschutz-Sicherung Auswahl")); }))
        return;
    if (!trap.step([&] { CenterForm(this); }))
        return;
    trap.step([&] {
        cmdOk->setText(QStringLiteral("&Ok"));
        cmdCancel->setText(QStringLiteral("&Abbrechen"));
    });
}

bool frmMotorschutz::Init(QString& strInitKlasse, float& sngInitMin, float& sngInitMax, float& sngInitWert)
{
    kp::ErrTrap trap(errPtnr(), QStringLiteral("frmMotorschutz"), QStringLiteral("Init"));
    if (!trap.step([&] {
            cmbKlasse->clear();
            const QStringList klassen = Klassen();
            cmbKlasse->addItems(klassen);
            cmbKlasse->setCurrentIndex(static_cast<int>(klassen.indexOf(strInitKlasse)));
            if (cmbKlasse->currentIndex() < 0)
                cmbKlasse->setEditText(QString());
        }))
        return false;
    if (!trap.step([&] {
            for (kp::UnitInput* u : {ucMin, ucMax, ucWert})
                u->setUnit(QStringLiteral("A"));
        }))
        return false;
    if (!trap.step([&] {
            if (!strInitKlasse.isEmpty()) {
                ucMin->setValue(alsDouble(sngInitMin));
                ucMax->setValue(alsDouble(sngInitMax));
                ucWert->setValue(alsDouble(sngInitWert));
                m_blnWertEditiert = true;
            } else {
                m_blnWertEditiert = false;
                ucMin->setValue(0);
                ucMax->setValue(0);
                ucWert->setValue(0);
            }
        }))
        return false;
    if (!trap.step([&] {
            for (kp::UnitInput* u : {ucMin, ucMax, ucWert})
                u->setIncrement(1.0);
        }))
        return false;
    return true;
}

void frmMotorschutz::cmdOk_Click()
{
    // Text typed into the class field counts only when it is one of the classes offered.
    const int stil = kp::mb::Exclamation | kp::mb::OKOnly;
    const int index = cmbKlasse->findText(cmbKlasse->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        const QStringList klassen = Klassen();
        FeldAblehnen(cmbKlasse,
                     QStringLiteral("Die Klasse muss %1 oder %2 sein!")
                         .arg(klassen.mid(0, klassen.size() - 1).join(QStringLiteral(", ")), klassen.last()),
                     stil, kTitel);
        cmbKlasse->lineEdit()->selectAll();
        return;
    }
    // A text its field does not take (a negative current, say) would be compared as the field's old value.
    const std::pair<kp::UnitInput*, QString> felder[] = {
        {ucMin, QStringLiteral("Minimum soll eine Zahl größer/gleich 0 sein!")},
        {ucMax, QStringLiteral("Maximum soll eine Zahl größer/gleich 0 sein!")},
        {ucWert, QStringLiteral("Einstellwert soll eine Zahl größer/gleich 0 sein!")}};
    for (const auto& [feld, meldung] : felder) {
        if (!feld->ImBereich()) {
            FeldAblehnen(feld, meldung, stil, kTitel);
            return;
        }
    }
    const double dblMax = ucMax->Value();
    const double dblMin = ucMin->Value();
    if (dblMax < dblMin) {
        FeldAblehnen(ucMin, QStringLiteral("Minimum soll kleiner/gleich Maximum sein!"), stil, kTitel);
        return;
    }
    const double dblWert = ucWert->Value();
    if (dblWert < dblMin || dblWert > dblMax) {
        FeldAblehnen(ucWert, QStringLiteral("Einstellwert soll zwischen Minimum und Maximum liegen!"), stil, kTitel);
        return;
    }
    m_strKlasse = cmbKlasse->itemText(index);
    m_sngMin = kp::CSng(dblMin);
    m_sngMax = kp::CSng(dblMax);
    m_sngWert = kp::CSng(dblWert);
    accept();
}

void frmMotorschutz::cmdCancel_Click()
{
    m_strKlasse.clear();
    reject();
}

void frmMotorschutz::ShowModal()
{
    kp::ShowModal(*this);
}

bool frmMotorschutz::FetchData(QString& strRetKlasse, float& sngRetMin, float& sngRetMax, float& sngRetWert)
{
    strRetKlasse = m_strKlasse;
    sngRetMin = m_sngMin;
    sngRetMax = m_sngMax;
    sngRetWert = m_sngWert;
    return false;
}

} // namespace schutz
