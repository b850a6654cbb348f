// The cross-section picker (see frmQuerschnitte.h).
#include "Lintaro/frmQuerschnitte.h"

#include "Lintaro/modLintaro.h"
#include "platform/core/Befehl.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"

#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {
const char* const kTag = "Tag";

// The tag's number (written in the user's notation); -1 when it holds none.
double tagZahl(const QRadioButton* o)
{
    bool ok = false;
    const double d = kp::SicherCDblProgrammtext(o->property(kTag).toString(), &ok);
    return ok ? d : -1.0;
}
} // namespace

frmQuerschnitte::frmQuerschnitte(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmQuerschnitte"));
    setWindowTitle(QStringLiteral("Ändern des Nennquerschnitts"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(260, 355);
    for (int i = 0; i < kOptionen; ++i) {
        optQ[i] = new QRadioButton(this);
        optQ[i]->setObjectName(QStringLiteral("optQ(%1)").arg(i));
        optQ[i]->setGeometry(20 + (i / 10) * 115, 12 + (i % 10) * 28, 105, 24);
        optQ[i]->setAutoFillBackground(true);
        optQ[i]->setBackgroundRole(QPalette::Window);
    }
    const QString texte[2] = {QStringLiteral("&Übernehmen"), QStringLiteral("&Abbrechen")};
    for (int i = 0; i < 2; ++i) {
        cmdDefault[i] = new QPushButton(texte[i], this);
        cmdDefault[i]->setObjectName(QStringLiteral("cmdDefault(%1)").arg(i));
        cmdDefault[i]->setGeometry(20 + i * 115, 310, 105, 30);
        connect(cmdDefault[i], &QPushButton::clicked, this,
                [this, i] { kp::Befehl(nullptr, QStringLiteral("frmQuerschnitte"), QStringLiteral("cmdDefault_Click"),
                                       [&] { cmdDefault_Click(i); }); });
    }
    CenterForm(this);
}

frmQuerschnitte::~frmQuerschnitte() = default;

void frmQuerschnitte::Init(const QString& strBauartID)
{
    m_strBauartID = strBauartID;
    OptionenFuellen();
}

void frmQuerschnitte::OptionenFuellen()
{
    // 1, 2
    int n = 0;
    const kp::ado::ConnectionPtr cnn = Lintaro_State().cnnKabel;
    if (cnn && cnn->isOpen()) {
        kp::ado::RecordsetPtr rs = modLintaro::dyQuerschnitte(QString());
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            if (n >= kOptionen)
                continue;
            const double q = ZahlAuslesen(rs->value(QStringLiteral("Querschnitt")), 0);
            optQ[n]->setText(QStringLiteral(" ") + kp::CStr(q) + QStringLiteral(" ") + QStringLiteral("mm²"));
            optQ[n]->setProperty(kTag, kp::CStr(q));
            optQ[n]->setEnabled(false);
            optQ[n]->show();
            ++n;
        }
        if (rs)
            rs->Close();
    }
    // 3
    for (int i = n; i < kOptionen; ++i) {
        optQ[i]->hide();
        optQ[i]->setProperty(kTag, QStringLiteral("-1"));
    }
    // 4
    if (m_strBauartID.isEmpty()) {
        for (QRadioButton* o : optQ) {
            if (tagZahl(o) > 0)
                o->setEnabled(true);
        }
        return;
    }
    if (!cnn || !cnn->isOpen())
        return;
    kp::ado::RecordsetPtr rs = modLintaro::dyQuerschnitte(m_strBauartID);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const double q = ZahlAuslesen(rs->value(QStringLiteral("Querschnitt")), -1);
        for (QRadioButton* o : optQ) {
            if (std::abs(tagZahl(o) - q) < 0.001) {
                o->setEnabled(true);
                break;
            }
        }
    }
    if (rs)
        rs->Close();
}

void frmQuerschnitte::cmdDefault_Click(int index)
{
    m_dblQuerschnitt = -1;
    if (index == 0) {
        for (QRadioButton* o : optQ) {
            if (o->isChecked()) {
                m_dblQuerschnitt = tagZahl(o);
                break;
            }
        }
    }
    hide();
}

bool frmQuerschnitte::SchliessFeld()
{
    m_dblQuerschnitt = -1;
    hide();
    return false;
}
