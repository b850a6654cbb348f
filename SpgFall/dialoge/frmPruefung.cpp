// Plan check dialog.
#include "SpgFall/dialoge/frmPruefung.h"

#include "SpgFall/berechnung/Pruefliste.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Screen row (from the top, 0-based) of each check entry: the grading check stands above the voltage drop.
constexpr int kZeile[6] = {0, 2, 1, 3, 4, 5};

QFont arial(double pt, bool fett = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(fett);
    return f;
}

} // namespace

const QString frmPruefung::kBestanden = QStringLiteral("\u2714");
const QString frmPruefung::kDurchgefallen = QStringLiteral("\u2718");
const QString frmPruefung::kNichtGeprueft = QStringLiteral("\u2013");

frmPruefung::frmPruefung(modZkCalc::Pruefliste& liste, QWidget* parent) : kp::Formular(parent), m_liste(liste)
{
    setObjectName(QStringLiteral("frmPruefung"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // No default or cancel button: neither Enter nor Escape closes the dialog.
    setStandardTasten(false);
    setFont(arial(9.75));
    resize(kp::tw(7005), kp::tw(4455));
    QFont marke(QStringLiteral("DejaVu Sans"));
    marke.setPointSizeF(15.75);
    marke.setBold(true);
    for (int i = 0; i < 6; ++i) {
        const int oben = 240 + 480 * kZeile[i];
        lblBez[i] = new QLabel(this);
        lblBez[i]->setObjectName(QStringLiteral("lblBez_%1").arg(i));
        lblBez[i]->setFont(arial(12));
        lblBez[i]->move(kp::tw(240), kp::tw(oben));
        cbPruefen[i] = new QCheckBox(this);
        cbPruefen[i]->setObjectName(QStringLiteral("cbPruefen_%1").arg(i));
        cbPruefen[i]->setGeometry(kp::twRect(6300, oben, 375, 375));
        lblErgebnis[i] = new QLabel(this);
        lblErgebnis[i]->setObjectName(QStringLiteral("lblErgebnis_%1").arg(i));
        lblErgebnis[i]->setFont(marke);
        lblErgebnis[i]->setAlignment(Qt::AlignCenter);
        lblErgebnis[i]->setGeometry(kp::twRect(6120, oben - 60, 600, 450));
        lblErgebnis[i]->hide();
    }
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setFont(arial(12));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(arial(12));
    cmdOk->resize(kp::tw(1695), kp::tw(495));
    cmdCancel->resize(kp::tw(1695), kp::tw(495));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    CenterForm(this);
}

bool frmPruefung::Init(bool blnErgebnisse)
{
    m_blnErgebnisse = blnErgebnisse;
    const int unten = height() - cmdOk->height() - 10;
    if (blnErgebnisse) {
        cmdCancel->hide();
        setWindowTitle(QStringLiteral("Prüfungsergebnisse"));
        setWindowIcon(ProgrammIcon());
        cmdOk->setText(QStringLiteral("&Ok"));
        cmdOk->move(width() / 2 - cmdOk->width() / 2 + 10, unten);
    } else {
        setWindowTitle(QStringLiteral("Prüfungsparameter"));
        cmdOk->setText(QStringLiteral("&Übernehmen"));
        cmdCancel->setText(QStringLiteral("&Abbrechen"));
        cmdCancel->show();
        cmdOk->move(width() / 2 - cmdOk->width() - 10, unten);
        cmdCancel->move(width() / 2 + 10, unten);
    }
    for (int i = 0; i < modZkCalc::nPruefpunkte && i < 6; ++i) {
        const auto& p = m_liste[static_cast<size_t>(i)];
        lblBez[i]->setText(p.strBezeichnung);
        lblBez[i]->adjustSize();
        if (blnErgebnisse) {
            QString marke;
            bool rot = false;
            if (!p.blnGewaehlt)
                marke.clear();
            else if (p.blnGeprueft && p.blnOk)
                marke = kBestanden;
            else if (p.blnGeprueft) {
                marke = kDurchgefallen;
                rot = true;
            } else
                marke = kNichtGeprueft;
            lblErgebnis[i]->setText(marke);
            QPalette pal = lblErgebnis[i]->palette();
            pal.setColor(QPalette::WindowText, rot ? QColor(Qt::red) : QColor(Qt::black));
            lblErgebnis[i]->setPalette(pal);
            cbPruefen[i]->hide();
            lblErgebnis[i]->show();
        } else {
            cbPruefen[i]->show();
            cbPruefen[i]->setChecked(p.blnGewaehlt);
            lblErgebnis[i]->hide();
        }
    }
    return true;
}

void frmPruefung::cmdOk_Click()
{
    if (!m_blnErgebnisse)
        for (int i = 0; i < modZkCalc::nPruefpunkte && i < 6; ++i)
            m_liste[static_cast<size_t>(i)].blnGewaehlt = cbPruefen[i]->isChecked();
    close();
}

void frmPruefung::cmdCancel_Click()
{
    close();
}

void ZeigePruefungsparameter(modZkCalc::Pruefliste& liste)
{
    frmPruefung dlg(liste);
    if (dlg.Init(false))
        kp::ShowModal(dlg);
}
