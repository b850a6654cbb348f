// The error dialog and its protocol actions (print, save, mail, screen capture).
#include "QuenraErrPtnr/frmErrPtnr.h"

#include "QuenraErrPtnr/modErrPtnr.h"
#include "platform/core/DateiSchreiben.h"
#include "platform/core/MousePointer.h"
#include "platform/core/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace errptnr;

namespace {

frmErrPtnr* g_form = nullptr;
QString g_printTarget;


QLabel* makeLabel(QWidget* parent, const QRect& r)
{
    auto* l = new QLabel(parent);
    l->setGeometry(r);
    l->setTextFormat(Qt::PlainText); // error texts come from anywhere; never read them as markup
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QString nativePath(const QString& p)
{
    return QDir::toNativeSeparators(p);
}

// The program's own visible windows, drawn where they stand on the screen; used where the platform
// does not let a program copy the whole screen.
QImage composeOwnWindows(const QScreen* screen, const QWidget* except)
{
    const QRect geo = screen->geometry();
    QImage img(geo.size(), QImage::Format_RGB32);
    img.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter p(&img);
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        if (w == except || !w->isVisible() || w->isMinimized() || w->windowType() == Qt::ToolTip)
            continue;
        p.drawPixmap(w->geometry().topLeft() - geo.topLeft(), w->grab());
    }
    return img;
}

} // namespace

frmErrPtnr& frmErrPtnr::Load()
{
    if (!g_form)
        g_form = new frmErrPtnr();
    return *g_form;
}

frmErrPtnr* frmErrPtnr::Loaded()
{
    return g_form;
}

void frmErrPtnr::Unload()
{
    frmErrPtnr* f = g_form;
    g_form = nullptr;
    if (!f)
        return;
    if (f->isVisible()) {
        // Still inside its modal wait: let the wait end before the dialog goes.
        f->hide();
        f->deleteLater();
    } else {
        delete f;
    }
}

void frmErrPtnr::setPrintTarget(const QString& pdfFile)
{
    g_printTarget = pdfFile;
}

frmErrPtnr::frmErrPtnr()
    : kp::Formular(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("frmErrPtnr"));
    setModal(true);
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(9.75);
    // Stated explicitly, so that the controls inside the bold frame do not inherit its weight.
    font.setBold(false);
    setFont(font);
    setFixedSize(kp::tw(9225), kp::tw(4020));

    framFehler = new QGroupBox(this);
    framFehler->setGeometry(kp::twRect(60, 0, 9075, 2595));
    QFont bold = font;
    bold.setBold(true);
    framFehler->setFont(bold);

    // Field labels and value fields, positions inside the frame.
    const QRect titleRects[5] = {kp::twRect(120, 300, 1335, 255), kp::twRect(180, 720, 1335, 255),
                                 kp::twRect(120, 1080, 1335, 255), kp::twRect(120, 2160, 1335, 255),
                                 kp::twRect(3840, 2160, 1335, 255)};
    const QRect valueRects[5] = {kp::twRect(1560, 240, 2085, 375), kp::twRect(1560, 660, 7425, 375),
                                 kp::twRect(3720, 240, 5265, 375), kp::twRect(1560, 2100, 2145, 375),
                                 kp::twRect(5220, 2100, 3765, 375)};
    for (int i = 0; i < 5; ++i) {
        lblErrTitel[i] = makeLabel(framFehler, titleRects[i]);
        lblErrTitel[i]->setFont(font);
        lblError[i] = makeLabel(framFehler, valueRects[i]);
        lblError[i]->setFont(font);
    }
    QPalette red = lblError[0]->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblError[0]->setPalette(red);
    for (int i : {1, 3, 4}) {
        QPalette white = lblError[i]->palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::WindowText, Qt::black);
        lblError[i]->setPalette(white);
        lblError[i]->setAutoFillBackground(true);
    }
    lblError[2]->hide(); // holds the full description for the protocol

    dfError2 = new QPlainTextEdit(framFehler);
    dfError2->setGeometry(kp::twRect(1560, 1080, 7425, 975));
    dfError2->setFont(font);
    dfError2->setReadOnly(true);
    dfError2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dfError2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dfError2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    dfError2->setTabChangesFocus(true);

    framProtocol = new QGroupBox(this);
    framProtocol->setGeometry(kp::twRect(60, 2625, 5235, 1290));
    const int protocolLeft[3] = {180, 1860, 3540};
    for (int i = 0; i < 3; ++i) {
        cmdProtocol[i] = new QPushButton(framProtocol);
        cmdProtocol[i]->setGeometry(kp::twRect(protocolLeft[i], 420, 1455, 495));
        connect(cmdProtocol[i], &QPushButton::clicked, this, [this, i] { cmdProtocol_Click(i); });
    }
    chkScreenShot = new QCheckBox(framProtocol);
    chkScreenShot->setGeometry(kp::twRect(210, 970, 4635, 240));
    chkScreenShot->setChecked(false);

    framContinue = new QGroupBox(this);
    framContinue->setGeometry(kp::twRect(5460, 2625, 3675, 1290));
    cmdContinue[1] = new QPushButton(framContinue);
    cmdContinue[1]->setGeometry(kp::twRect(300, 420, 1455, 495));
    cmdContinue[3] = new QPushButton(framContinue);
    cmdContinue[3]->setGeometry(kp::twRect(1995, 420, 1455, 495));
    cmdContinue[3]->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    for (short i : {short(1), short(3)})
        connect(cmdContinue[i], &QPushButton::clicked, this, [this, i] { cmdContinue_Click(i); });

    // The capture buffer keeps its own picture between captures.
    pbBuffer = QImage(1024, 768, QImage::Format_RGB32);
    pbBuffer.fill(palette().color(QPalette::Button));

    // Texts from the tables.
    cmdContinue[1]->setText(buttonText(BtnFortsetzen));
    cmdContinue[3]->setText(buttonText(BtnBeenden));
    cmdProtocol[0]->setText(buttonText(BtnDrucken));
    cmdProtocol[1]->setText(buttonText(BtnSpeichern));
    cmdProtocol[2]->setText(buttonText(BtnEMail));
    framContinue->setTitle(QString::fromUtf8(kLblProgramm));
    framProtocol->setTitle(QString::fromUtf8(kLblFehlermeldung));
    for (int i = 0; i < 5; ++i)
        lblErrTitel[i]->setText(fieldLabel(i));
    chkScreenShot->setText(QString::fromUtf8(kChkScreenShot));
    m_strCaptionSuffix = QString::fromUtf8(kCaptionSuffix);
    m_strProtocolLabel = QString::fromUtf8(kLblPlattform);

    // Tab order as the user reads the dialog; the continuation buttons first.
    setTabOrder(cmdContinue[3], cmdContinue[1]);
    setTabOrder(cmdContinue[1], cmdProtocol[0]);
    setTabOrder(cmdProtocol[0], cmdProtocol[1]);
    setTabOrder(cmdProtocol[1], cmdProtocol[2]);
    setTabOrder(cmdProtocol[2], chkScreenShot);
    setTabOrder(chkScreenShot, dfError2);

    // Object names are the control names; an index follows the name after "_".
    for (auto [w, name] : {std::pair<QWidget*, const char*>{framFehler, "framFehler"},
                           {framProtocol, "framProtocol"},
                           {framContinue, "framContinue"},
                           {dfError2, "dfError2"},
                           {chkScreenShot, "chkScreenShot"},
                           {cmdContinue[1], "cmdContinue_1"},
                           {cmdContinue[3], "cmdContinue_3"}})
        w->setObjectName(QLatin1String(name));
    for (int i = 0; i < 5; ++i) {
        lblErrTitel[i]->setObjectName(QStringLiteral("lblErrTitel_%1").arg(i));
        lblError[i]->setObjectName(QStringLiteral("lblError_%1").arg(i));
    }
    for (int i = 0; i < 3; ++i)
        cmdProtocol[i]->setObjectName(QStringLiteral("cmdProtocol_%1").arg(i));

    // The window exists from loading on, so that its frame is known when the dialog centres itself.
    create();
}

void frmErrPtnr::OnError(const QString& AktModul, const QString& AktProc, short ContBits)
{
    lblError[0]->setText(QString::number(ErrorNumber));
    lblError[1]->setText(ErrorSource);
    lblError[2]->setText(ErrorDescription);
    dfError2->setPlainText(ErrorDescription);
    lblError[3]->setText(AktModul);
    lblError[4]->setText(AktProc);

    // The caption keeps the name and version of the first error for as long as the dialog stays loaded.
    if (m_strCaptionPrefix.isEmpty())
        m_strCaptionPrefix = settings().strAppName + QStringLiteral("  V") + settings().strAppVersion;
    setWindowTitle(m_strCaptionPrefix + m_strCaptionSuffix);

    kp::setMousePointer(kp::MousePointer::Default);

    const bool fortsetzen = (ContBits & 2) != 0;
    bool beenden = (ContBits & 8) != 0;
    // Without any button the modal wait could never end; quitting is always possible.
    if (!fortsetzen && !beenden)
        beenden = true;
    cmdContinue[1]->setEnabled(fortsetzen);
    cmdContinue[3]->setEnabled(beenden);

    if (const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect geo = scr->geometry();
        move(geo.x() + (geo.width() - frameGeometry().width()) / 2,
             geo.y() + (geo.height() - frameGeometry().height()) / 2);
    }

    if (!appendErrorLog(Protokoll()))
        qWarning().noquote() << "error log not writable:" << errLogFile();
}

void frmErrPtnr::ShowModal()
{
    kp::ShowModal(*this);
}

QString frmErrPtnr::Protokoll() const
{
    ProtocolFields f;
    for (int i = 0; i < 5; ++i) {
        f.labels[i] = lblErrTitel[i]->text();
        f.values[i] = lblError[i]->text();
    }
    f.platformLabel = m_strProtocolLabel;
    return buildProtocol(f);
}

void frmErrPtnr::cmdContinue_Click(short index)
{
    Continuation = index;
    done(index);
}

void frmErrPtnr::cmdProtocol_Click(int index)
{
    switch (index) {
    case 0: Drucken(); break;
    case 1: Speichern(); break;
    case 2: EMail(); break;
    default: break;
    }
}

void frmErrPtnr::Drucken()
{
    const QStringList lines = wrapForPrint(Protokoll());

    QPrinter printer(QPrinter::HighResolution);
    if (!g_printTarget.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_printTarget);
    } else if (QPrinterInfo::availablePrinters().isEmpty()) {
        kp::MsgBox(QStringLiteral("Es ist kein Drucker eingerichtet. Das Fehlerprotokoll konnte nicht gedruckt werden!"),
                   kp::mb::Exclamation);
        return;
    }
    printer.setDocName(windowTitle());

    QPainter p;
    if (!p.begin(&printer)) {
        kp::MsgBox(QStringLiteral("Das Fehlerprotokoll konnte nicht gedruckt werden!"), kp::mb::Exclamation);
        return;
    }
    const QFontMetrics fm = p.fontMetrics();
    const int pageHeight = printer.height();
    int y = 0;
    for (const QString& line : lines) {
        // A protocol with a long description may not fit one page: go on on the next one.
        if (y > 0 && y + fm.height() > pageHeight) {
            printer.newPage();
            y = 0;
        }
        p.drawText(0, y + fm.ascent(), line);
        y += fm.lineSpacing();
    }
    if (chkScreenShot->isChecked())
        ScreenShot(QStringLiteral("PRN"), &p, &printer, &y);
    if (!p.end())
        kp::MsgBox(QStringLiteral("Das Fehlerprotokoll konnte nicht gedruckt werden!"), kp::mb::Exclamation);
}

void frmErrPtnr::Speichern()
{
    const QString protocol = Protokoll();
    if (!ensureErrLogFolder()) {
        kp::MsgBox(QStringLiteral("Der Ordner '%1' konnte nicht angelegt werden! Das Fehlerprotokoll wurde nicht "
                                  "gespeichert.")
                       .arg(nativePath(errLogFolder())),
                   kp::mb::Exclamation);
        return;
    }
    const QString path = protocolFile();
    if (QFileInfo::exists(path)
        && kp::MsgBox(messageText(MsgUeberschreiben).arg(nativePath(path)), kp::mb::YesNo) == kp::mb::No)
        return;

    // Written beside and then renamed: the old protocol stays whole if writing fails.
    if (!kp::SchreibeDateiGanz(path, (protocol + QStringLiteral("\r\n")).toUtf8())) {
        kp::MsgBox(QStringLiteral("Das Fehlerprotokoll konnte nicht in die Datei '%1' geschrieben werden!")
                       .arg(nativePath(path)),
                   kp::mb::Exclamation);
        return;
    }
    if (chkScreenShot->isChecked())
        ScreenShot(QStringLiteral("FILE"));
    kp::MsgBox(messageText(MsgGeschrieben).arg(nativePath(path)));
}

void frmErrPtnr::EMail()
{
    const QString protocol = Protokoll();
    kp::MsgBox(messageText(MsgEMailHinweis));
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(protocol);
    const QUrl url(QStringLiteral("mailto:") + supportAddress(), QUrl::TolerantMode);
    if (!QDesktopServices::openUrl(url))
        kp::MsgBox(QStringLiteral("Das E-Mail-Programm konnte nicht aufgerufen werden. Das Fehlerprotokoll steht in "
                                  "der Zwischenablage."),
                   kp::mb::Exclamation);
}

QImage frmErrPtnr::grabScreen()
{
    QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!scr)
        return {};
    // Out of sight while the screen repaints without the dialog.
    const QPoint pos = this->pos();
    move(pos.x(), scr->geometry().bottom() + 1);
    WarteSekunden(1);
    QImage img;
    const QPixmap pm = scr->grabWindow(0);
    if (!pm.isNull())
        img = pm.toImage();
    else
        img = composeOwnWindows(scr, this);
    move(pos);
    return img;
}

void frmErrPtnr::ScreenShot(const QString& strMode, QPainter* prn, QPrinter* printer, int* prnY)
{
    const bool toPrinter = strMode.compare(QStringLiteral("PRN"), Qt::CaseInsensitive) == 0;
    const bool toFile = strMode.compare(QStringLiteral("FILE"), Qt::CaseInsensitive) == 0;
    if (!(toPrinter && prn && printer && prnY) && !toFile)
        return;

    const QImage screenImg = grabScreen();
    if (screenImg.isNull() || screenImg.width() <= 0 || screenImg.height() <= 0)
        return; // a failed copy of the screen ends the capture without a message
    const double sw = screenImg.width();
    const double sh = screenImg.height();

    if (toPrinter) {
        const int pageW = printer->width();
        const int pageH = printer->height();
        // Too little of the page left for a legible picture: it goes on a page of its own.
        if (std::lround(0.9 * (pageH - *prnY)) < pageH / 4) {
            printer->newPage();
            *prnY = 0;
        }
        const double tw = std::round(0.9 * pageW);
        const double th = std::round(0.9 * (pageH - *prnY));
        const float f = static_cast<float>(std::min(tw / sw, th / sh));
        const QRect target(static_cast<int>(std::lround(0.05 * pageW)), *prnY + 10,
                           static_cast<int>(std::lround(f * sw)), static_cast<int>(std::lround(f * sh)));
        prn->drawImage(target, screenImg);
        *prnY = target.bottom() + 1;
        return;
    }

    const float f = static_cast<float>(std::min(pbBuffer.width() / sw, pbBuffer.height() / sh));
    {
        QPainter p(&pbBuffer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, static_cast<int>(std::lround(f * sw)), static_cast<int>(std::lround(f * sh))),
                    screenImg);
    }
    ensureErrLogFolder();
    const QString path = screenShotFile();
    if (!kp::SpeichereBildGanz(pbBuffer, path, "BMP"))
        kp::MsgBox(QStringLiteral("Der Bildschirmausdruck konnte nicht in die Datei '%1' geschrieben werden!")
                       .arg(nativePath(path)),
                   kp::mb::Exclamation);
}

void frmErrPtnr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    focusBeenden();
}

void frmErrPtnr::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        focusBeenden();
}

void frmErrPtnr::focusBeenden()
{
    if (cmdContinue[3]->isEnabled())
        cmdContinue[3]->setFocus(Qt::ActiveWindowFocusReason);
}
