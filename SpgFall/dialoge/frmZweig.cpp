// Branch dialog: layout, Init, drawing of positions and palette, drag and drop, count field and closing.
// The commit and the element dialogs are in frmZweigDaten.cpp.
#include "SpgFall/dialoge/frmZweig.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/ctlAnschluss.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modNetdraw.h"
#include "platform/controls/FpZahlFeld.h"
#include "platform/core/Befehl.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QCoreApplication>
#include <QDrag>
#include <QResizeEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kModul = QStringLiteral("frmZweig");
// Drag data: "pbE:<cell>" or "pb:<picture>".
const QString kMime = QStringLiteral("application/x-korvalpro-zweigelement");
constexpr kp::gdi::Color kGrau = 0xE0E0E0;
constexpr kp::gdi::Color kWeiss = 0xFFFFFF;

const std::array<const char*, ZweigZeile::AnzahlZellen> kTitel = {
    "Zähler", "Fehlerstromschutz-\r\nschalter", "Schalter", "Klemme", "Motorschutz-\r\nschalter", "Platzhalter",
    "HAK", "Sicherung", "Sicherungslast-\r\ntrenner", "Leitungsschutz-\r\nschalter",
    "Selektiver\r\nHauptleitungsschutz-\r\nschalter"};

kp::gdi::PictureBox* bildBox(QWidget* parent, const QString& name, kp::gdi::Color farbe)
{
    auto* b = new kp::gdi::PictureBox(parent);
    b->setObjectName(name);
    b->setScaleMode(kp::gdi::PictureBox::ScalePixels);
    b->setAutoRedraw(false);
    b->setBackColor(farbe);
    return b;
}

void flaecheAnpassen(kp::gdi::PictureBox* b)
{
    QResizeEvent e(b->size(), QSize());
    QCoreApplication::sendEvent(b, &e);
}

} // namespace

frmZweig::frmZweig(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmZweig"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setStandardTasten(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    setFont(f);
    setFixedSize(685, 640);

    ctlAnschluss_ = new ctlAnschluss(this);
    ctlAnschluss_->setObjectName(QStringLiteral("ctlAnschluss"));
    ctlAnschluss_->resize(ctlAnschluss_->width(), kp::tw(855));
    lblBez = new QLabel(this);
    lblBez->setObjectName(QStringLiteral("lblBez"));
    txtBez = new QLineEdit(this);
    txtBez->setObjectName(QStringLiteral("txtBez"));
    txtBez->resize(txtBez->width(), kp::tw(360));

    fraElemente = new QGroupBox(QStringLiteral("Verfügbare Elemente:"), this);
    fraElemente->setObjectName(QStringLiteral("fraElemente"));
    QFont fr(QStringLiteral("Arial"));
    fr.setPointSizeF(11.25);
    fraElemente->setFont(fr);
    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i) {
        auto* d = new QFrame(fraElemente);
        d->setObjectName(QStringLiteral("pbDummy_%1").arg(i));
        d->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pbDummy[static_cast<size_t>(i)] = d;
        pbE[static_cast<size_t>(i)] = bildBox(fraElemente, QStringLiteral("pbE_%1").arg(i), kWeiss);
    }

    fraPb = new QWidget(this);
    fraPb->setObjectName(QStringLiteral("fraPb"));
    pbL = bildBox(fraPb, QStringLiteral("pbL"), kGrau);
    for (int i = 0; i < ZweigZeile::MaxPositionen; ++i)
        pb[static_cast<size_t>(i)] = bildBox(fraPb, QStringLiteral("pb_%1").arg(i), kWeiss);
    pbR = bildBox(fraPb, QStringLiteral("pbR"), kGrau);

    fraFrame = new QWidget(this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    fraFrame->resize(kp::tw(2535), kp::tw(735));
    lblAnz = new QLabel(fraFrame);
    lblAnz->setObjectName(QStringLiteral("lblAnz"));
    lblAnz->setGeometry(kp::twRect(120, 120, 1020, 270));
    fpAnzahl = new kp::FpLongInteger(fraFrame);
    fpAnzahl->setObjectName(QStringLiteral("fpAnzahl"));
    fpAnzahl->setGeometry(kp::twRect(1560, 0, 855, 495));
    fpAnzahl->setMinMax(1, ZweigZeile::MaxPositionen);
    fpAnzahl->setText(QStringLiteral("1"));

    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->resize(kp::tw(1935), kp::tw(615));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->resize(kp::tw(1935), kp::tw(615));

    // Load.
    CenterForm(this);
    setWindowTitle(QStringLiteral("Netzzweig"));
    setWindowIcon(ProgrammIcon());
    cmdOk->setText(QStringLiteral("&Übernehmen"));
    cmdCancel->setText(QStringLiteral("&Abbrechen"));
    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i)
        alngPaletteClassID[static_cast<size_t>(i)] = ZweigZeile::PaletteKlasse[static_cast<size_t>(i)];
    // The plan type at load decides for the whole use whether motor protection is offered.
    m_blnGewerbebau = blnGewerbebau;
    m_zeile = std::make_unique<ZweigZeile>(nullptr, m_blnGewerbebau);
    m_zeile->setAnzahlFeld(1);
    blnChanged = false;
    FormLayout();

    connect(ctlAnschluss_, &ctlAnschluss::PhasenChange, this, [this] {
        kp::Befehl(oErrPtnr.get(), kModul, QStringLiteral("ctlAnschluss_PhasenChange"), [this] { PhasenChange(); });
    });
    connect(fpAnzahl, &kp::FpLongInteger::Change, this, [this] {
        kp::Befehl(oErrPtnr.get(), kModul, QStringLiteral("fpAnzahl_Change"), [this] { AnzahlAendern(); });
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        kp::Befehl(oErrPtnr.get(), kModul, QStringLiteral("cmdOk_Click"), [this] { GetDaten(); });
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    for (kp::gdi::PictureBox* b : pbE)
        b->setAcceptDrops(true);
    for (QWidget* d : pbDummy)
        d->setAcceptDrops(true);
    for (kp::gdi::PictureBox* b : pb)
        b->setAcceptDrops(true);
    fraElemente->setAcceptDrops(true);
    for (QLabel* l : lblTitel)
        l->setAcceptDrops(true);
    // Escape counts on release, whichever control has the focus; drags start and end in the filter.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

frmZweig::~frmZweig()
{
    oVorschauLinks = nullptr;
    oVorschauRechts = nullptr;
}

void frmZweig::FormLayout()
{
    const int W = width();
    const int H = height();
    ctlAnschluss_->setGeometry(10, 20, W - 20, ctlAnschluss_->height());
    txtBez->setGeometry(ctlAnschluss_->x(), ctlAnschluss_->geometry().bottom() + 1 + 35, ctlAnschluss_->width(),
                        txtBez->height());
    lblBez->setText(QStringLiteral("Bezeichnung:"));
    lblBez->adjustSize();
    lblBez->move(txtBez->x(), txtBez->y() - lblBez->height() - 5);
    const int txtUnten = txtBez->y() + txtBez->height();

    fraPb->setGeometry(10, txtUnten + 285, ctlAnschluss_->width(), 100);
    pbL->setGeometry(0, 15, 80, 80);
    int links = pbL->x() + pbL->width() + 2;
    for (kp::gdi::PictureBox* b : pb) {
        b->setGeometry(links, 15, 80, 80);
        links += 82;
    }
    pbR->setGeometry(links, 15, 80, 80);

    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i) {
        astrTitel[static_cast<size_t>(i)] = QString::fromUtf8(kTitel[static_cast<size_t>(i)]);
        pbE[static_cast<size_t>(i)]->resize(70, 70);
    }
    for (int i = 0; i <= 5; ++i)
        pbE[static_cast<size_t>(i)]->move(i == 0 ? 20 : pbE[static_cast<size_t>(i - 1)]->x() + 70 + 40, 25);
    for (int i = 6; i <= 10; ++i)
        pbE[static_cast<size_t>(i)]->move(i == 6 ? 20 : pbE[static_cast<size_t>(i - 1)]->x() + 70 + 40,
                                          60 + pbE[5]->height());
    if (!m_blnGewerbebau) {
        pbE[4]->hide();
        astrTitel[4].clear();
        pbE[5]->move(pbE[4]->x(), pbE[5]->y());
    }
    fraElemente->setGeometry(10, txtUnten + 20, pbE[5]->x() + pbE[5]->width() + pbE[0]->x(), 250);

    QFont ft(QStringLiteral("Arial"));
    ft.setPointSizeF(8.25);
    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i) {
        const QString& titel = astrTitel[static_cast<size_t>(i)];
        kp::gdi::PictureBox* zelle = pbE[static_cast<size_t>(i)];
        if (!titel.isEmpty()) {
            const QStringList zeilen = titel.split(QStringLiteral("\r\n"));
            for (int z = 0; z < zeilen.size(); ++z) {
                auto* l = new QLabel(zeilen[z], fraElemente);
                l->setObjectName(QStringLiteral("lblTitel_%1").arg(lblTitel.size()));
                l->setFont(ft);
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                l->setAttribute(Qt::WA_TranslucentBackground);
                l->setGeometry(zelle->x() - 20, zelle->y() + zelle->height() + 15 * z, zelle->width() + 40, 15);
                lblTitel.push_back(l);
            }
        }
        QWidget* d = pbDummy[static_cast<size_t>(i)];
        d->setGeometry(zelle->geometry());
        d->setVisible(!titel.isEmpty());
        d->lower();
    }

    // A hidden widget hears of its size only when shown; the boxes are drawn into before that.
    for (kp::gdi::PictureBox* b : pbE)
        flaecheAnpassen(b);
    for (kp::gdi::PictureBox* b : pb)
        flaecheAnpassen(b);
    flaecheAnpassen(pbL);
    flaecheAnpassen(pbR);

    fraFrame->move((W * kp::TwipsProPixel - fraFrame->width() * kp::TwipsProPixel) / 2 / kp::TwipsProPixel,
                   H - cmdOk->height() - 30);
    lblAnz->setText(QStringLiteral("Anzahl:"));
    cmdOk->move(10, H - cmdOk->height() - 20);
    cmdCancel->move(W - 10 - cmdCancel->width(), cmdOk->y());
}

void frmZweig::Init(const std::shared_ptr<clsNetz>& oInitNetz, const NetzObjekt& oInitVerteilung,
                    int32_t lngInitAbgangNr)
{
    oVorschauLinks = NetzObjekt(std::make_shared<clsVerteilung>());
    oVorschauLinks->AddAbgang();
    oVorschauRechts = NetzObjekt(std::make_shared<clsVerteilung>());
    oVorschauRechts->AddAbgang();
    oNetz = oInitNetz;
    oVerteilung = objektAls<clsVerteilung>(oInitVerteilung);
    lngAbgangNr = lngInitAbgangNr;

    // The row works on the plan's factory; its messages and redraws come back here.
    m_zeile = std::make_unique<ZweigZeile>(oNetz, m_blnGewerbebau);
    m_zeile->setAnzahlFeld(1);
    ZweigZeile::Rueckrufe& r = m_zeile->rueckruf;
    r.frage = [](const QString& text, const QString& titel) {
        return kp::MsgBox(text, kp::mb::YesNo | kp::mb::Question, titel) == kp::mb::Yes;
    };
    r.meldung = [](const QString& text, const QString& titel, bool exclamation) {
        kp::MsgBox(text, kp::mb::OKOnly | (exclamation ? kp::mb::Exclamation : 0), titel);
    };
    r.positionZeichnen = [this](int k) { PositionZeichnen(k); };
    r.paletteGeaendert = [this] { PaletteAnzeigen(); };
    r.anzahlSchreiben = [this](int n) { AnzahlSchreiben(n); };
    r.anzahlFeldAktiv = [this](bool an) { fpAnzahl->setEnabled(an); };
    r.zeileZeigen = [this](int n) { ZeileZeigen(n); };
    r.okSperren = [this] { cmdOk->setEnabled(false); };

    oVerteilung->Get_Verschaltung(intPEN, ablnL, lngAbgangNr);
    oVorschauLinks->Set_Verschaltung(intPEN, ablnL, 1);
    oVorschauRechts->Set_Verschaltung(intPEN, ablnL, 1);
    ctlAnschluss_->InitVerschaltung(intPEN, ablnL[1], ablnL[2], ablnL[3]);

    int32_t id = -1;
    oVerteilung->Get_ConnectionAbgang(lngAbgangNr, id);
    if (id < 1) {
        oZweig = nullptr;
        txtBez->clear();
        txtBez->selectAll();
        m_zeile->AlleLeeren();
        fpAnzahl->setText(QStringLiteral("6"));
        fpAnzahl->setText(QStringLiteral("1"));
        AnzahlAendern();
        m_zeile->PositionBelegen(ZweigZeile::KlasseLeitung, 1);
        ZeileZeigen(1);
    } else {
        oZweig = oNetz->GetObjectByID(id);
        txtBez->setText(oZweig->Name());
        std::vector<int32_t> ids;
        oZweig->Get_ZweigObjects(ids);
        const int m = std::clamp(static_cast<int>(ids.size()), 1, ZweigZeile::MaxPositionen);
        for (int k = 1; k <= m && k <= static_cast<int>(ids.size()); ++k) {
            const int32_t lngID = ids[static_cast<size_t>(k - 1)];
            if (lngID < 1)
                continue;
            // A position naming an element the plan does not know stays empty (the look-up has warned).
            const NetzObjekt o = oNetz->GetObjectByID(lngID);
            if (!o)
                continue;
            NetzObjekt c = oNetz->CreateObject(o->ClassID(), QString(), -1);
            if (!c)
                continue;
            c->setName(o->Name());
            c->CopyParam(o);
            m_zeile->Setzen(k, c);
        }
        for (int k = 1; k <= m; ++k)
            PositionZeichnen(k);
        const QString text = QString::number(m);
        if (fpAnzahl->text() != text)
            fpAnzahl->setText(text);
        else
            AnzahlAendern();
        ZeileZeigen(m_zeile->Anzahl());
    }

    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i) {
        const int16_t intKlasse = static_cast<int16_t>(alngPaletteClassID[static_cast<size_t>(i)]);
        NetzObjekt o = oNetz->CreateObject(intKlasse, QString(), -1);
        // Dummy data make the prototypes defined, so they draw in the normal colour.
        switch (intKlasse) {
        case klasse::Hausanschlusskasten:
        case klasse::Sicherung:
        case klasse::Fehlerstromschutzschalter:
        case klasse::Leitungsschutzschalter:
        case klasse::Sicherungslasttrenner:
        case klasse::SelektiverHauptschalter:
            objektAls<clsSicherung>(o)->Set_Parameter(1, 1, QStringLiteral("1"), QStringLiteral("1"));
            break;
        case klasse::Motorschutzschalter:
            objektAls<clsMotorschutz>(o)->Set_Parameter(QStringLiteral("Dummy"), 1, 1, 1);
            break;
        default:
            break;
        }
        aoPalette[static_cast<size_t>(i)] = o;
        PaletteZeichnen(i);
    }
    m_zeile->PaletteAktualisieren();
}

void frmZweig::AnzahlAendern()
{
    if (blnSetAnzahl || !m_zeile)
        return;
    bool ok = false;
    const double x = fpAnzahl->Zahl(&ok);
    const int n = static_cast<int>(x);
    // The field's own limits keep it in range; anything else there is not a count yet.
    if (!ok || n != x || n < 1 || n > ZweigZeile::MaxPositionen)
        return;
    m_zeile->AnzahlAendern(n);
}

void frmZweig::AnzahlSchreiben(int n)
{
    blnSetAnzahl = true;
    fpAnzahl->setText(QString::number(n));
    blnSetAnzahl = false;
}

void frmZweig::ZeileZeigen(int n)
{
    for (int i = 0; i < ZweigZeile::MaxPositionen; ++i)
        pb[static_cast<size_t>(i)]->setVisible(i < n);
    const int letzte = std::clamp(n, 1, ZweigZeile::MaxPositionen) - 1;
    const QRect g = pb[static_cast<size_t>(letzte)]->geometry();
    pbR->move(g.x() + g.width() + 2, pbR->y());
}

void frmZweig::PbLoeschen(kp::gdi::PictureBox* box)
{
    box->Cls();
}

void frmZweig::PositionZeichnen(int k)
{
    if (!m_zeile || k < 1 || k > m_zeile->Anzahl())
        return;
    kp::gdi::PictureBox* box = pb[static_cast<size_t>(k - 1)];
    PbLoeschen(box);
    const int16_t intKlasse = m_zeile->Klasse(k);
    const int w = static_cast<int>(box->ScaleWidth());
    const int h = static_cast<int>(box->ScaleHeight());
    if (intKlasse < 0) {
        box->setBackColor(kWeiss);
        ZeichneSymbol(ZweigZeile::KlassePlatzhalter, box->hDC(), 0, 0, w, h, oZweig);
    } else {
        box->setBackColor(intKlasse == ZweigZeile::KlasseLeitung ? kGrau : kWeiss);
        ZeichneSymbol(intKlasse, box->hDC(), 0, 0, w, h, m_zeile->Element(k));
    }
    box->Refresh();
}

void frmZweig::PaletteZeichnen(int i)
{
    const NetzObjekt& o = aoPalette[static_cast<size_t>(i)];
    if (!o)
        return;
    kp::gdi::PictureBox* box = pbE[static_cast<size_t>(i)];
    PbLoeschen(box);
    const int w = static_cast<int>(box->ScaleWidth());
    const int h = static_cast<int>(box->ScaleHeight());
    ZeichneSymbol(static_cast<int16_t>(alngPaletteClassID[static_cast<size_t>(i)]), box->hDC(), 0, 0, w, h, o);
    // The cell's sunken single border.
    const kp::gdi::DcHandle dc = box->hDC();
    const kp::gdi::PenHandle dunkel = kp::gdi::createPen({kp::gdi::PenStyle::Solid, 1, kp::gdi::rgb(128, 128, 128)});
    const kp::gdi::PenHandle alt = kp::gdi::selectPen(dc, dunkel);
    kp::gdi::moveTo(dc, 0, h - 1);
    kp::gdi::lineTo(dc, 0, 0);
    kp::gdi::lineTo(dc, w, 0);
    kp::gdi::selectPen(dc, alt);
    kp::gdi::deleteObject(dunkel);
    box->Refresh();
}

void frmZweig::PaletteAnzeigen()
{
    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i) {
        const bool an = m_zeile->ZelleAngeboten(i);
        pbE[static_cast<size_t>(i)]->setVisible(an);
        if (an)
            PaletteZeichnen(i);
    }
}

void frmZweig::PhasenChange()
{
    if (!oVorschauLinks || !oVorschauRechts)
        return;
    // The previews show the outlet as the control now assigns it, not as the dialog opened.
    int16_t pen = 0;
    LeiterFlags l{};
    ctlAnschluss_->GetVerschaltung(pen, l[1], l[2], l[3]);
    oVorschauLinks->Set_Verschaltung(pen, l, 1);
    oVorschauRechts->Set_Verschaltung(pen, l, 1);
    oVorschauLinks->MetafileSymbolToPb(1, pbL, kGrau);
    oVorschauRechts->MetafileSymbolToPb(1, pbR, kGrau);
}

void frmZweig::cmdCancel_Click()
{
    if (m_zeile)
        m_zeile->Verwerfen();
    blnChanged = false;
    hide();
}

bool frmZweig::SchliessFeld()
{
    cmdCancel_Click();
    return false;
}

bool frmZweig::ZiehenStarten(QObject* watched, QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        m_ziehStart = me->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseMove || !(me->buttons() & Qt::LeftButton) || !m_zeile)
        return false;
    QString quelle;
    int index = -1;
    for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i)
        if (watched == pbE[static_cast<size_t>(i)]) {
            quelle = QStringLiteral("pbE");
            index = i;
        }
    for (int i = 0; i < ZweigZeile::MaxPositionen; ++i)
        if (watched == pb[static_cast<size_t>(i)] && m_zeile->KannZiehen(i)) {
            quelle = QStringLiteral("pb");
            index = i;
        }
    if (index < 0)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* daten = new QMimeData;
    daten->setData(kMime, QStringLiteral("%1:%2").arg(quelle).arg(index).toUtf8());
    auto* drag = new QDrag(widget);
    drag->setMimeData(daten);
    drag->setPixmap(widget->grab());
    drag->setHotSpot(m_ziehStart);
    drag->exec(Qt::MoveAction);
    return true;
}

bool frmZweig::AblegenEreignis(QObject* watched, QEvent* event)
{
    auto* de = static_cast<QDropEvent*>(event);
    if (!de->mimeData() || !de->mimeData()->hasFormat(kMime))
        return false;
    de->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        Ablage(watched, de->mimeData());
    return true;
}

bool frmZweig::Ablage(QObject* ziel, const QMimeData* daten)
{
    if (!daten || !m_zeile)
        return false;
    const QStringList teile = QString::fromUtf8(daten->data(kMime)).split(QLatin1Char(':'));
    if (teile.size() != 2)
        return false;
    std::optional<int> bild;
    for (int i = 0; i < ZweigZeile::MaxPositionen; ++i)
        if (ziel == pb[static_cast<size_t>(i)])
            bild = i;
    return m_zeile->Ablegen(teile[0], teile[1].toInt(), bild);
}

bool frmZweig::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            cmdCancel_Click();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (ZiehenStarten(watched, event))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        const bool aufZeile = std::find(pb.begin(), pb.end(), watched) != pb.end();
        const bool aufPalette = watched == fraElemente
                                || std::find(pbE.begin(), pbE.end(), watched) != pbE.end()
                                || std::find(pbDummy.begin(), pbDummy.end(), watched) != pbDummy.end()
                                || std::find(lblTitel.begin(), lblTitel.end(), watched) != lblTitel.end();
        if ((aufZeile || aufPalette) && AblegenEreignis(watched, event))
            return true;
        break;
    }
    case QEvent::MouseButtonDblClick:
        for (int i = 0; i < ZweigZeile::MaxPositionen; ++i)
            if (watched == pb[static_cast<size_t>(i)]) {
                pb_DblClick(i);
                return true;
            }
        break;
    default:
        break;
    }
    return kp::Formular::eventFilter(watched, event);
}
