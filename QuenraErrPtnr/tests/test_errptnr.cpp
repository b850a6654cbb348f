// Tests of the error component: answers and ExitProgram, the cancellation case, the dialog's captions,
// buttons and focus, the error log, printing, saving, mailing and the screen capture.
#include "QuenraErrPtnr/QuenraErrPtnr.h"
#include "QuenraErrPtnr/clsQuenraErrPtnr.h"
#include "QuenraErrPtnr/frmErrPtnr.h"
#include "QuenraErrPtnr/modErrPtnr.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MousePointer.h"
#include "platform/core/MsgBox.h"
#include "tests/Kind.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace errptnr;

namespace {

// Line end used to split the log: every protocol line ends in CR LF, so splitting the whole log on
// it gives one empty element after the last line end.
const QString kCrLf = QStringLiteral("\r\n");

// A button of the dialog by name.
QPushButton* knopf(const frmErrPtnr& f, const QString& name)
{
    // The dialog's buttons are found by object name (cmdContinue_1 to 3, cmdProtocol_0 to 2), and
    // every caller dereferences the result at once, so renaming a button in the dialog breaks
    // these lookups.
    return kptest::Kind<QPushButton>(f, name);
}

// Acts as the user (ticks, clicks) while the error dialog is shown; an empty function brings the modal
// wait back.
using AnswerProvider = std::function<void(frmErrPtnr&)>;
void setAnswerProvider(AnswerProvider provider)
{
    // An empty provider clears the driver, so the next dialog runs its own modal loop; TearDown
    // relies on this so that no test's provider reaches the next test.
    if (!provider) {
        kp::setModalDriver({});
        return;
    }
    // The driver lambda holds its own copy of the provider, so the caller's function object may go
    // out of scope. Only dialogs that are a frmErrPtnr reach the provider, and the dialog is
    // activated first so that key clicks and focus queries in the provider act on the active
    // window.
    kp::setModalDriver([provider](QDialog& d) {
        if (auto* f = qobject_cast<frmErrPtnr*>(&d)) {
            f->activateWindow();
            provider(*f);
        }
    });
}

// Clicks the continuation button `index` of the shown dialog.
AnswerProvider click(short index)
{
    // The index becomes the button name, so click(3) presses cmdContinue_3, which the tests pair
    // with the answer 3 and one ExitProgram.
    return [index](frmErrPtnr& f) { knopf(f, QStringLiteral("cmdContinue_%1").arg(index))->click(); };
}

// Counts the mailto: addresses the program hands to the shell, in place of the mail client.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // The slot is looked up by its name, so it must stay a slot called open taking a QUrl. Once
    // registered, every mailto address the program opens through QDesktopServices lands in urls
    // instead of starting a mail program.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    // The handler is unregistered when the catcher is destroyed, so a later test's mail links
    // never reach a destroyed object.
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    // Every address received, in the order of the calls.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Saves a picture of the dialog into $KP_SHOT_DIR when it is set, so that it can be looked at.
void keepShot(QWidget& w, const QString& name)
{
    // When the variable is unset or empty, nothing is written.
    const QString dir = qEnvironmentVariable("KP_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(name));
}

// Each test gets a fresh component whose application folder is a temporary folder, with a fixed
// name, version and version text, and a handler that counts ExitProgram.
class ErrPtnrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj = CreateQuenraErrPtnr();
        ep = kp::query<IQuenraErrPtnr>(obj);
        ASSERT_TRUE(ep);
        // The temporary folder is the application folder, so the error log goes to
        // ErrLog/ErrLog.ept below it, which is where log() reads it.
        ep->Initialize(dir.path(), QStringLiteral("KorvalPro"), QStringLiteral("1.0.12"));
        ep->setApplicationVersioninfo(QStringLiteral("KorvalPro 1.0.12 (Test)"));
        // exitCount rises by one for each ExitProgram; tests that click Beenden (button 3) expect
        // exactly one.
        ep->addExitProgramHandler([this] { ++exitCount; });
    }
    void TearDown() override
    {
        // The modal driver and the print target are static and shared by all tests, so both are
        // put back before the next test starts.
        setAnswerProvider({});
        frmErrPtnr::setPrintTarget({});
        // The interface is released before the object. The check that follows proves that dropping
        // the last reference also unloads the dialog.
        ep.reset();
        obj.reset();
        EXPECT_EQ(frmErrPtnr::Loaded(), nullptr) << "the dialog must go with the component";
    }

    // modul and proc are taken by value because OnError takes them by reference. contBits 255 sets
    // every continuation bit, so all continuation buttons are enabled.
    short report(long number, const QString& description, QString modul = QStringLiteral("clsVerbraucher"),
                 QString proc = QStringLiteral("Berechne_Stom"), short contBits = 255)
    {
        // The source is always QuenraSpgFall, which the log test expects on the Quelle line.
        return ep->OnError(kp::RuntimeError(number, QStringLiteral("QuenraSpgFall"), description), modul, proc,
                           contBits);
    }

    // The whole error log, read as UTF-8.
    QString log() const { return QString::fromUtf8(kptest::readAll(dir.file("ErrLog/ErrLog.ept"))); }

    kptest::TempDir dir;
    std::shared_ptr<kp::IObject> obj;
    std::shared_ptr<IQuenraErrPtnr> ep;
    int exitCount = 0;
};

} // namespace

TEST_F(ErrPtnrTest, AnswersTheClickedButtonAndQuitRaisesExitProgramBeforeReturning)
{
    struct Case {
        short button;
        short answer;
        int exits;
    };
    // Button 1 answers 1 with no exit; button 3 answers 3 and raises ExitProgram exactly once.
    for (const Case& c : {Case{1, 1, 0}, Case{3, 3, 1}}) {
        SCOPED_TRACE(c.button);
        exitCount = 0;
        bool returned = false;
        bool exitBeforeReturn = false;
        // returned is only set after OnError comes back, so this handler records whether
        // ExitProgram was raised while OnError was still running.
        ep->addExitProgramHandler([&] { exitBeforeReturn = !returned; });
        setAnswerProvider(click(c.button));
        QString modul = QStringLiteral("clsVerbraucher");
        QString proc = QStringLiteral("Berechne_Stom");
        const short answer = ep->OnError(kp::RuntimeError(kp::err::DivisionByZero), modul, proc);
        returned = true;
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(exitCount, c.exits);
        EXPECT_EQ(exitBeforeReturn, c.exits == 1);
        EXPECT_EQ(modul, QStringLiteral("clsVerbraucher"));
        EXPECT_EQ(proc, QStringLiteral("Berechne_Stom"));
        // After the answer the dialog is hidden but stays loaded, which is why Loaded() can be
        // dereferenced here.
        EXPECT_FALSE(frmErrPtnr::Loaded()->isVisible());
    }
}

TEST_F(ErrPtnrTest, TheRealModalWaitEndsOnlyOnAContinuationButton)
{
    // No answer provider: the dialog runs its own modal loop, driven from timers inside it.
    bool shownAfterEscape = false;
    bool centred = false;
    // The hourglass is set before the report, so the check inside the dialog proves that the
    // dialog puts the default pointer back while it waits.
    kp::setMousePointer(kp::MousePointer::Hourglass);
    // A zero timer fires only once the dialog's own modal loop processes events, so the code
    // inside sees the shown dialog.
    QTimer::singleShot(0, [&] {
        frmErrPtnr* f = frmErrPtnr::Loaded();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(kp::mousePointer(), kp::MousePointer::Default);
        const QRect screen = f->screen()->geometry();
        // The centre may be off by one pixel, which allows for the rounding of halved odd sizes.
        centred = std::abs(f->frameGeometry().center().x() - screen.center().x()) <= 1
            && std::abs(f->frameGeometry().center().y() - screen.center().y()) <= 1;
        QTest::keyClick(f, Qt::Key_Escape);
        // The nested zero timer reads the visibility only after the Escape key has been processed,
        // then clicks button 1, the only way to end the wait.
        QTimer::singleShot(0, [&, f] {
            shownAfterEscape = f->isVisible();
            knopf(*f, "cmdContinue_1")->click();
        });
    });
    EXPECT_EQ(report(5, QStringLiteral("modal")), 1);
    EXPECT_TRUE(shownAfterEscape);
    EXPECT_TRUE(centred);
}

TEST_F(ErrPtnrTest, ErrTrapFollowsTheAnswer)
{
    setAnswerProvider(click(1));
    // The trap reports errors raised inside its steps to the component under the given module and
    // procedure.
    kp::ErrTrap trap(ep.get(), QStringLiteral("modZkCalc"), QStringLiteral("Berechnung"));
    int after = 0;
    // With the answer 1 the step returns true and the trap goes on, so the next step runs.
    EXPECT_TRUE(trap.step([] { kp::raise(kp::err::Overflow); }));
    EXPECT_TRUE(trap.step([&] { ++after; }));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(trap.lastAnswer(), 1);

    setAnswerProvider(click(3));
    // With the answer 3 the step returns false, and the exit count shows that ExitProgram was
    // raised once.
    EXPECT_FALSE(trap.step([] { kp::raise(kp::err::Overflow); }));
    EXPECT_EQ(exitCount, 1);
}

TEST_F(ErrPtnrTest, ProgrammBeendenRaisesExitProgramEveryTime)
{
    // Called twice with no dialog shown: each call raises ExitProgram, and no dialog is loaded by
    // it.
    ep->ProgrammBeenden();
    ep->ProgrammBeenden();
    EXPECT_EQ(exitCount, 2);
    EXPECT_EQ(frmErrPtnr::Loaded(), nullptr);
}

TEST_F(ErrPtnrTest, CancellationIsAMessageWithoutDialogOrLogEntry)
{
    struct Case {
        long number;
        short contBits;
        short answer;
    };
    // The answer comes from contBits alone, without a dialog: it is the first of 1, 2, 3 whose bit
    // (2, 4, 8) is set. So 255 gives 1, 4|8 gives 2, and 8 alone gives 3, which also raises
    // ExitProgram.
    const Case cases[] = {{kp::err::DialogCancelled, 255, 1},
                          {kp::err::OperationCancelled, 255, 1},
                          {kp::err::DialogCancelled, 4 | 8, 2},
                          {kp::err::DialogCancelled, 8, 3}};
    // The provider only records whether any dialog was shown; a cancellation must never show one.
    bool dialogShown = false;
    setAnswerProvider([&](frmErrPtnr& f) {
        dialogShown = true;
        knopf(f, "cmdContinue_1")->click();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contBits);
        exitCount = 0;
        // A new recorder in each round, so each round sees only its own message box.
        kp::MsgBoxRecorder msg;
        EXPECT_EQ(report(c.number, QString(), QStringLiteral("frmDatei"), QStringLiteral("Oeffnen"), c.contBits),
                  c.answer);
        ASSERT_EQ(msg.calls().size(), 1u);
        EXPECT_EQ(msg.calls()[0].prompt, QStringLiteral("Abbruch durch den Benutzer!"));
        EXPECT_EQ(msg.calls()[0].style, kp::mb::OKOnly);
        EXPECT_EQ(exitCount, c.answer == 3 ? 1 : 0);
    }
    EXPECT_FALSE(dialogShown);
    // Not even the log file is created by a cancellation.
    EXPECT_FALSE(QFileInfo::exists(dir.file("ErrLog/ErrLog.ept")));
}

TEST_F(ErrPtnrTest, TwoErrorsGiveTwoProtocolsEachFollowedByAnEmptyLine)
{
    setAnswerProvider(click(1));
    EXPECT_EQ(report(11, QStringLiteral("Division durch Null"), QStringLiteral("modZkCalc"),
                     QStringLiteral("Berechnung")),
              1);
    setAnswerProvider(click(3));
    EXPECT_EQ(report(91, QStringLiteral("Objektvariable nicht festgelegt"), QStringLiteral("ctlNetz"),
                     QStringLiteral("ElementBearbeiten")),
              3);
    // Continuation only changes on a click.
    setAnswerProvider([](frmErrPtnr&) {});
    // The provider returns without clicking, and the answer is still the 3 of the previous report.
    // That repeated 3 raises ExitProgram again, so two exits in all.
    EXPECT_EQ(report(5, QStringLiteral("x")), 3);
    EXPECT_EQ(exitCount, 2);

    // Three protocols of 14 lines each (13 lines plus the separator) give 42 elements, plus the
    // empty one after the final CR LF, which makes 43.
    const QStringList lines = log().split(kCrLf);
    // Three protocols of 13 lines plus the empty separator line each, then the end of the file.
    ASSERT_EQ(lines.size(), 3 * 14 + 1) << log().toStdString();
    EXPECT_TRUE(lines.last().isEmpty());
    // The line with the application name is framed by two rules of 70 hyphens.
    const QString rule(70, QLatin1Char('-'));
    for (int e = 0; e < 3; ++e) {
        const QStringList p = lines.mid(e * 14, 14);
        EXPECT_EQ(p[0], rule);
        EXPECT_TRUE(p[1].endsWith(QStringLiteral(" KorvalPro"))) << p[1].toStdString();
        EXPECT_EQ(p[2], rule);
        EXPECT_EQ(p[3], QString());
        EXPECT_EQ(p[4], QStringLiteral("KorvalPro 1.0.12 (Test)"));
        EXPECT_EQ(p[5], QStringLiteral("Path: ") + dir.path());
        EXPECT_EQ(p[6], QString());
        // Each field label is padded by FesteBreite to 15 characters, for example "Beschreibung:"
        // plus two blanks.
        EXPECT_EQ(p[9].left(15), QStringLiteral("Beschreibung:  "));
        EXPECT_TRUE(p[12].startsWith(QStringLiteral("Plattform:     "))) << p[12].toStdString();
        EXPECT_TRUE(p[12].endsWith(QLatin1Char(')')));
        EXPECT_EQ(p[13], QString());
    }
    // The older first.
    EXPECT_EQ(lines[7], QStringLiteral("Fehler-Nr:     11"));
    EXPECT_EQ(lines[8], QStringLiteral("Quelle:        QuenraSpgFall"));
    EXPECT_EQ(lines[9], QStringLiteral("Beschreibung:  Division durch Null"));
    EXPECT_EQ(lines[10], QStringLiteral("Modul:         modZkCalc"));
    EXPECT_EQ(lines[11], QStringLiteral("Prozedur:      Berechnung"));
    // The second protocol starts at offset 14, so its Fehler-Nr line is element 21.
    EXPECT_EQ(lines[14 + 7], QStringLiteral("Fehler-Nr:     91"));
    EXPECT_EQ(lines[14 + 10], QStringLiteral("Modul:         ctlNetz"));
}

TEST_F(ErrPtnrTest, BeforeInitializeCaptionHasUnknownNameAndLogGoesBelowOwnFolder)
{
    // A new component object starts from the defaults again.
    ep.reset();
    // A new object after the reset starts from the default settings. Initialize is not called, so
    // the version reads ?.?.?.
    obj = CreateQuenraErrPtnr();
    ep = kp::query<IQuenraErrPtnr>(obj);
    EXPECT_EQ(ep->VersionInfo(), QStringLiteral("?.?.?"));
    // The component's own folder is the folder of its library, the program folder.
    EXPECT_EQ(QFileInfo(settings().strAppPath).canonicalFilePath(), QFileInfo(KP_PROGRAM_DIR).canonicalFilePath());

    // The log of the real program folder is put back as it was.
    const QString logPath = errLogFile();
    // Without Initialize the log lies below the library's own folder, the real program folder. So
    // the test keeps its old contents and whether it existed, and puts both back at the end.
    EXPECT_TRUE(QFileInfo(logPath).absolutePath().startsWith(ownFolder()));
    const QByteArray before = kptest::readAll(logPath);
    const bool existed = QFileInfo::exists(logPath);

    QString caption;
    setAnswerProvider([&](frmErrPtnr& f) {
        caption = f.windowTitle();
        keepShot(f, QStringLiteral("frmErrPtnr.png"));
        knopf(f, "cmdContinue_1")->click();
    });
    EXPECT_EQ(report(13, QStringLiteral("Typen unverträglich"), QStringLiteral("clsTestBeforeInit")), 1);
    // The caption is the name, two blanks, "V" with the version, then kCaptionSuffix.
    EXPECT_EQ(caption, QStringLiteral("?UNKNOWN?  V?.?.? - Fehlermeldung"));

    const QByteArray after = kptest::readAll(logPath);
    // The entry is appended: the old contents must stay as a prefix of the file.
    EXPECT_TRUE(after.startsWith(before));
    const QString added = QString::fromUtf8(after.mid(before.size()));
    EXPECT_TRUE(added.contains(QStringLiteral("Modul:         clsTestBeforeInit"))) << added.toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral(" ?UNKNOWN?\r\n")));
    // The program folder's log is restored: rewritten with its old bytes, or removed if it did not
    // exist before.
    if (existed) {
        QFile f(logPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
    } else {
        QFile::remove(logPath);
    }
}

TEST_F(ErrPtnrTest, CaptionKeepsTheFirstNameWhileTheDialogStaysLoaded)
{
    QString caption;
    setAnswerProvider([&](frmErrPtnr& f) {
        caption = f.windowTitle();
        knopf(f, "cmdContinue_1")->click();
    });
    report(5, QStringLiteral("a"));
    EXPECT_EQ(caption, QStringLiteral("KorvalPro  V1.0.12 - Fehlermeldung"));
    // Initialize changes the settings, and VersionInfo follows them. The caption does not change,
    // because it was set when the still-loaded dialog was first loaded.
    ep->Initialize(dir.path(), QStringLiteral("Anders"), QStringLiteral("9.9.9"));
    EXPECT_EQ(ep->VersionInfo(), QStringLiteral("9.9.9"));
    report(5, QStringLiteral("b"));
    EXPECT_EQ(caption, QStringLiteral("KorvalPro  V1.0.12 - Fehlermeldung"));
}

TEST_F(ErrPtnrTest, ContBitsEnableTheButtonsAndBeendenTakesTheFocus)
{
    struct Case {
        short contBits;
        bool fortsetzen;
        bool beenden;
        short button;
    };
    // Without either bit the user could never leave the dialog: quitting stays possible.
    const Case cases[] = {{255, true, true, 3}, {2, true, false, 1}, {8, false, true, 3}, {1 | 4, false, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contBits);
        bool fortsetzen = false, beenden = false, focusOnBeenden = false;
        setAnswerProvider([&](frmErrPtnr& f) {
            fortsetzen = knopf(f, "cmdContinue_1")->isEnabled();
            beenden = knopf(f, "cmdContinue_3")->isEnabled();
            focusOnBeenden = f.focusWidget() == knopf(f, "cmdContinue_3");
            knopf(f, QStringLiteral("cmdContinue_%1").arg(c.button))->click();
        });
        EXPECT_EQ(report(1004, QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("p"), c.contBits), c.button);
        EXPECT_EQ(fortsetzen, c.fortsetzen);
        EXPECT_EQ(beenden, c.beenden);
        EXPECT_EQ(focusOnBeenden, c.beenden);
    }
}

TEST_F(ErrPtnrTest, EscapeAndCloseDoNotEndTheWait)
{
    bool stillShown = false;
    setAnswerProvider([&](frmErrPtnr& f) {
        // Both Escape and close() are tried; neither hides the dialog, and only the click ends the
        // wait.
        QTest::keyClick(&f, Qt::Key_Escape);
        f.close();
        stillShown = f.isVisible();
        knopf(f, "cmdContinue_1")->click();
    });
    EXPECT_EQ(report(5, QStringLiteral("x")), 1);
    EXPECT_TRUE(stillShown);
    // The title bar offers no close button.
    EXPECT_FALSE(frmErrPtnr::Loaded()->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ErrPtnrTest, ShowsTheFieldsAsPlainTextAndKeepsTheCheckBox)
{
    // The text holds markup, a line break and 600 characters, so it checks plain-text display,
    // scrolling and the line break in the log all at once.
    const QString longText = QStringLiteral("<b>Zeile eins</b>\nZeile zwei ") + QString(600, QLatin1Char('x'));
    bool scrolls = false;
    setAnswerProvider([&](frmErrPtnr& f) {
        EXPECT_EQ(kptest::Kind<QLabel>(f, "lblError_0")->text(), QStringLiteral("-2147467259"));
        // The error number is shown in red.
        EXPECT_EQ(kptest::Kind<QLabel>(f, "lblError_0")->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(kptest::Kind<QLabel>(f, "lblError_2")->text(), longText);
        // The description label is hidden; the text appears in the plain text field dfError2
        // instead, which scrolls when the text is long.
        EXPECT_FALSE(kptest::Kind<QLabel>(f, "lblError_2")->isVisible());
        EXPECT_EQ(kptest::Kind<QPlainTextEdit>(f, "dfError2")->toPlainText(), longText);
        EXPECT_EQ(kptest::Kind<QLabel>(f, "lblError_1")->textFormat(), Qt::PlainText);
        // Only the error frame itself is bold; its labels and fields keep the dialog's font.
        EXPECT_TRUE(kptest::Kind<QGroupBox>(f, "framFehler")->font().bold());
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(kptest::Kind<QLabel>(f, QStringLiteral("lblErrTitel_%1").arg(i))->font().bold()) << i;
            EXPECT_FALSE(kptest::Kind<QLabel>(f, QStringLiteral("lblError_%1").arg(i))->font().bold()) << i;
        }
        EXPECT_FALSE(kptest::Kind<QPlainTextEdit>(f, "dfError2")->font().bold());
        // Events are processed so that the layout sets the scroll bar range before its maximum is
        // read.
        QApplication::processEvents();
        scrolls = kptest::Kind<QPlainTextEdit>(f, "dfError2")->verticalScrollBar()->maximum() > 0;
        // Ticked here to check that the box keeps its state into the next report.
        kptest::Kind<QCheckBox>(f, "chkScreenShot")->setChecked(true);
        knopf(f, "cmdContinue_1")->click();
    });
    report(kp::err::DbError, longText);
    EXPECT_TRUE(scrolls);

    bool stillTicked = false;
    setAnswerProvider([&](frmErrPtnr& f) {
        stillTicked = kptest::Kind<QCheckBox>(f, "chkScreenShot")->isChecked();
        knopf(f, "cmdContinue_1")->click();
    });
    report(5, QStringLiteral("y"));
    EXPECT_TRUE(stillTicked);
    // The description's own line breaks become lines of the protocol.
    EXPECT_TRUE(log().contains(QStringLiteral("Beschreibung:  <b>Zeile eins</b>\r\nZeile zwei xxx")));
}

TEST_F(ErrPtnrTest, UnwritableLogStillShowsTheDialogAndAnswers)
{
    // A file where the folder should be: neither the folder nor the log can be made.
    kptest::TempDir blocked;
    // A file named ErrLog sits where the error folder should be.
    blocked.write(QStringLiteral("ErrLog"), "kein Ordner");
    ep->Initialize(blocked.path(), QStringLiteral("KorvalPro"), QStringLiteral("1.0.12"));
    bool shown = false;
    setAnswerProvider([&](frmErrPtnr& f) {
        shown = true;
        knopf(f, "cmdContinue_3")->click();
    });
    // The failed log write does not stop the dialog: the answer 3 still comes back, and
    // ExitProgram is raised once.
    EXPECT_EQ(report(70, QStringLiteral("Zugriff verweigert")), 3);
    EXPECT_TRUE(shown);
    EXPECT_EQ(exitCount, 1);
}

TEST_F(ErrPtnrTest, AFullDiskLeavesNoCutEntryInTheLog)
{
    setAnswerProvider(click(1));
    report(5, QStringLiteral("erster Fehler"));
    const QByteArray vorher = kptest::readAll(dir.file("ErrLog/ErrLog.ept"));
    ASSERT_FALSE(vorher.isEmpty());
    // The next entry does not fit: the log stays as it was, and the dialog still answers.
    const auto e = kptest::MitDateiGrenze(long(vorher.size()) + 200, [&](QString& text) {
        const short antwort = report(5, QStringLiteral("zweiter Fehler ") + QString(3000, QLatin1Char('x')));
        text = QString::number(antwort);
        return antwort == 1;
    });
    // ok carries whether the answer was 1, and text holds the answer for the failure message.
    ASSERT_TRUE(e.beendet);
    EXPECT_TRUE(e.ok) << e.text.toStdString();
    EXPECT_EQ(kptest::readAll(dir.file("ErrLog/ErrLog.ept")), vorher);
    // Room again: the next entry follows the first whole.
    report(5, QStringLiteral("dritter Fehler"));
    EXPECT_EQ(log().count(QStringLiteral("Fehler-Nr:")), 2);
    EXPECT_TRUE(log().startsWith(QString::fromUtf8(vorher)));
}

TEST_F(ErrPtnrTest, AnExistingErrorFolderIsFoundWhateverItsCase)
{
    // A lower-case errlog folder made beforehand is used for the log, and no second folder is
    // created. This matters on file systems that tell case apart.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("errlog")));
    setAnswerProvider(click(1));
    report(5, QStringLiteral("x"));
    EXPECT_TRUE(QFileInfo::exists(dir.file("errlog/ErrLog.ept")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("errlog")});
}

TEST_F(ErrPtnrTest, AnErrorWhileTheDialogIsShownLeavesTheFirstErrorAlone)
{
    short nestedAnswer = -1;
    QString shownNumber;
    kp::MsgBoxRecorder msg;
    setAnswerProvider([&](frmErrPtnr& f) {
        QString modul = QStringLiteral("ctlNetz"), proc = QStringLiteral("Paint");
        // An error reported while the dialog waits is answered with 2 and shown as a message
        // containing its protocol. The shown dialog keeps the number 11, and both errors are
        // logged.
        nestedAnswer = ep->OnError(kp::RuntimeError(9), modul, proc);
        shownNumber = kptest::Kind<QLabel>(f, "lblError_0")->text();
        knopf(f, "cmdContinue_1")->click();
    });
    EXPECT_EQ(report(11, QStringLiteral("Division durch Null")), 1);
    EXPECT_EQ(nestedAnswer, 2);
    EXPECT_EQ(shownNumber, QStringLiteral("11"));
    ASSERT_EQ(msg.calls().size(), 1u);
    EXPECT_TRUE(msg.calls()[0].prompt.contains(QStringLiteral("Prozedur:      Paint")));
    EXPECT_EQ(log().count(QStringLiteral("Fehler-Nr:")), 2);
}

TEST_F(ErrPtnrTest, ACancellationWhileTheDialogIsShownIsStillOnlyTheMessage)
{
    short nestedAnswer = -1;
    kp::MsgBoxRecorder msg;
    setAnswerProvider([&](frmErrPtnr& f) {
        QString modul = QStringLiteral("frmDatei"), proc = QStringLiteral("Oeffnen");
        // A nested cancellation still gives only the cancellation message and the answer 1, and
        // adds no log entry.
        nestedAnswer = ep->OnError(kp::RuntimeError(kp::err::DialogCancelled), modul, proc);
        knopf(f, "cmdContinue_1")->click();
    });
    EXPECT_EQ(report(11, QStringLiteral("Division durch Null")), 1);
    EXPECT_EQ(nestedAnswer, 1);
    ASSERT_EQ(msg.calls().size(), 1u);
    EXPECT_EQ(msg.calls()[0].prompt, QStringLiteral("Abbruch durch den Benutzer!"));
    EXPECT_EQ(log().count(QStringLiteral("Fehler-Nr:")), 1);
}

TEST(ErrPtnrHelpers, FesteBreite)
{
    struct Case {
        const char* text;
        short width;
        const char* expected;
    };
    // The cases: padded to 15, cut to 15, already 15 and left as it is, and the empty text turned
    // into three blanks.
    const Case cases[] = {{"Beschreibung:", 15, "Beschreibung:  "},
                          {"abcdefghijklmnopq", 15, "abcdefghijklmno"},
                          {"Fehler-Nr:     ", 15, "Fehler-Nr:     "},
                          {"", 3, "   "}};
    for (const Case& c : cases)
        EXPECT_EQ(FesteBreite(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected)) << c.text;
}

TEST(ErrPtnrHelpers, PrintWrapsAt73CharactersWithIndentedContinuation)
{
    const QString word = QStringLiteral("abcdefghi "); // 10 characters with its blank
    QString hundred;
    for (int i = 0; i < 10; ++i)
        hundred += word;
    const QString longWord(80, QLatin1Char('w'));
    // hundred is ten 10-character words. Seven words make 70 characters, and an eighth would make
    // 80, over 73, so the last three go on a line indented by 20 blanks.
    const QStringList printed = wrapForPrint(hundred + kCrLf + kCrLf + QStringLiteral("a  b") + kCrLf + longWord
                                             + QStringLiteral(" z") + kCrLf);
    const QString indent(20, QLatin1Char(' '));
    const QStringList expected = {
        word.repeated(7),                        // seven words, 70 characters
        indent + word.repeated(3) + u' ',        // the line's own end blank and the appended one
        QStringLiteral(" "),                     // an empty protocol line prints as one blank
        QStringLiteral("a  b "),                 // each blank of a run is a word of its own
        longWord + u' ',                         // a word longer than the line stands alone
        indent + QStringLiteral("z "),
        QStringLiteral(" "),                     // the CR LF appended before printing
    };
    EXPECT_EQ(printed, expected);
    // The first line is exactly the seven words, 70 characters.
    EXPECT_EQ(printed[0].size(), 70);
}

TEST_F(ErrPtnrTest, PrintsTheWrappedProtocolIntoThePdf)
{
    const QString pdf = dir.file("druck.pdf");
    // Printing goes into this PDF file; TearDown clears the target again.
    frmErrPtnr::setPrintTarget(pdf);
    const QString description =
        QStringLiteral("Die Leitung vom Verteiler zum Verbraucher ist für den berechneten Strom zu schwach "
                       "bemessen und muss neu ausgelegt werden");
    setAnswerProvider([&](frmErrPtnr& f) {
        kptest::Kind<QCheckBox>(f, "chkScreenShot")->setChecked(true);
        knopf(f, "cmdProtocol_0")->click();
        knopf(f, "cmdContinue_1")->click();
    });
    // "Beschreibung:  " is 15 characters, and "Die" to "den " adds 54, which makes 69. Adding
    // "berechneten" would go past 73, so it starts the continuation.
    report(6, description);
    const QByteArray bytes = kptest::readAll(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF")) << "no PDF written";
    // Image objects in a PDF carry this subtype, so its presence shows the screen capture was
    // printed.
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the screen capture is missing";
    if (!qEnvironmentVariable("KP_SHOT_DIR").isEmpty())
        QFile::copy(pdf, QDir(qEnvironmentVariable("KP_SHOT_DIR")).filePath(QStringLiteral("druck.pdf")));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed; PDF written but its text not checked";
    QProcess p;
    // -layout keeps the printed line breaks; "-" sends the text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // "Beschreibung:  " plus the words up to 73 characters, then the rest on its own line.
    EXPECT_TRUE(text.contains(QStringLiteral("Beschreibung: Die Leitung vom Verteiler zum Verbraucher ist für den")))
        << text.toStdString();
    // The pattern allows blanks around the line break, so the 20-blank indent of the continuation
    // still matches.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("für den *\\n *berechneten Strom zu schwach"))))
        << "the continuation must be a line of its own";
}

TEST_F(ErrPtnrTest, SavesTheProtocolAndAsksBeforeOverwriting)
{
    const QString err = dir.file("ErrLog/ErrPtnr_Log.err");
    kp::MsgBoxRecorder msg;
    setAnswerProvider([&](frmErrPtnr& f) {
        // The file does not exist yet, so it is written without a question, and one message names
        // the native path.
        knopf(f, "cmdProtocol_1")->click(); // new file
        ASSERT_EQ(msg.calls().size(), 1u);
        EXPECT_EQ(msg.calls()[0].prompt, QStringLiteral("Das Fehlerprotokoll wurde in die Datei '%1' geschrieben !")
                                             .arg(QDir::toNativeSeparators(err)));
        const QByteArray first = kptest::readAll(err);
        EXPECT_TRUE(first.endsWith("\r\n\r\n"));
        EXPECT_TRUE(first.contains("Fehler-Nr:     76\r\n"));

        msg.clear();
        // The file is cut to 10 bytes, so an overwrite shows up as a size change.
        QFile::resize(err, 10);
        msg.queue(kp::mb::No);
        knopf(f, "cmdProtocol_1")->click(); // No leaves the file and shows nothing more
        ASSERT_EQ(msg.calls().size(), 1u);
        EXPECT_EQ(msg.calls()[0].prompt,
                  QStringLiteral("Vorhandene Datei '%1' überschreiben ?").arg(QDir::toNativeSeparators(err)));
        // Only the button-group bits of the style are compared.
        EXPECT_EQ(msg.calls()[0].style & 7, kp::mb::YesNo);
        EXPECT_EQ(kptest::readAll(err).size(), 10);

        msg.clear();
        msg.queue(kp::mb::Yes);
        knopf(f, "cmdProtocol_1")->click();
        // With Yes the file is overwritten, and two messages appear: the question and the written
        // notice.
        EXPECT_EQ(msg.calls().size(), 2u);
        EXPECT_TRUE(kptest::readAll(err).contains("Pfad nicht gefunden"));
        knopf(f, "cmdContinue_1")->click();
    });
    report(76, QStringLiteral("Pfad nicht gefunden"));
    // Without the box ticked, saving writes no bitmap.
    EXPECT_FALSE(QFileInfo::exists(dir.file("ErrLog/ErrPtnr_Log.bmp")));
}

TEST_F(ErrPtnrTest, SavingWithScreenCaptureWritesA1024x768Bitmap)
{
    kp::MsgBoxRecorder msg;
    QPoint posBefore, posAfter;
    setAnswerProvider([&](frmErrPtnr& f) {
        kptest::Kind<QCheckBox>(f, "chkScreenShot")->setChecked(true);
        posBefore = f.pos();
        // Saving with the box ticked captures the screen. Position and message count are checked
        // to show that the dialog returns to its place and that only the written notice is shown.
        knopf(f, "cmdProtocol_1")->click();
        posAfter = f.pos();
        knopf(f, "cmdContinue_1")->click();
    });
    report(5, QStringLiteral("mit Bild"));
    const QImage img(dir.file("ErrLog/ErrPtnr_Log.bmp"));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(1024, 768));
    EXPECT_EQ(posAfter, posBefore) << "the dialog must come back after the capture";
    EXPECT_EQ(msg.calls().size(), 1u);
}

TEST_F(ErrPtnrTest, MailPutsTheProtocolOnTheClipboardAndOpensMailto)
{
    MailCatcher mail;
    kp::MsgBoxRecorder msg;
    setAnswerProvider([&](frmErrPtnr& f) {
        knopf(f, "cmdProtocol_2")->click();
        knopf(f, "cmdContinue_1")->click();
    });
    report(5, QStringLiteral("ohne Adresse"));
    ASSERT_EQ(mail.urls.size(), 1);
    EXPECT_EQ(mail.urls[0].scheme(), QStringLiteral("mailto"));
    // With no setting file the mailto address is empty.
    EXPECT_TRUE(mail.urls[0].path().isEmpty());
    ASSERT_EQ(msg.calls().size(), 1u);
    EXPECT_TRUE(msg.calls()[0].prompt.startsWith(QStringLiteral("Es wird jetzt Ihr Standard-Email-Programm")));
    EXPECT_TRUE(msg.calls()[0].prompt.contains(QStringLiteral("kopiert.\r\n\r\nBitte fügen Sie")));
    // The protocol lines, ended by CR LF, are on the clipboard.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Beschreibung:  ohne Adresse\r\n")));

    // The support address comes from the setting file in the application folder.
    dir.write(QStringLiteral("quenraerrptnr.ini"), "[Support]\r\nEMail =  support@example.org  \r\n");
    report(5, QStringLiteral("mit Adresse"));
    ASSERT_EQ(mail.urls.size(), 2);
    EXPECT_EQ(mail.urls[1].toString(), QStringLiteral("mailto:support@example.org"));
}

#include "test_errptnr.moc"
