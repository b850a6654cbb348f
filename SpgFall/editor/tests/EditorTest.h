// Fixture of the editor control tests: the control in a host window on the offscreen platform, a
// recording error component and editor partner, and plan builders.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/editor/EditorPartner.h"
#include "SpgFall/editor/PlanTabellenZugang.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/EditorZugang.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/ZeichenPlan.h"
#include "platform/controls/Formular.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"
#include "tests/BildAblage.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

// Records what the editor asks of the windows built elsewhere.
class AufzeichnenderPartner : public EditorPartner {
public:
    // One entry per partner call, in call order; tests count them with anzahl.
    QStringList aufrufe;
    // Counts measurement windows created; Messen asks for one only while it holds none.
    int messFenster = 0;
    struct Mess : IMessFenster {
        // Back pointer to the recording partner, which must outlive the window.
        AufzeichnenderPartner* p;
        explicit Mess(AufzeichnenderPartner* o) : p(o) {}
        void Init(const std::array<double, 4>& ure, const std::array<double, 4>&, const std::array<double, 4>&,
                  const std::array<double, 4>&) override
        {
            // Only the second voltage's real part is recorded.
            p->aufrufe << QStringLiteral("Messen.Init %1").arg(ure[1]);
        }
        void ShowModal() override { p->aufrufe << QStringLiteral("Messen.Show"); }
    };
    std::unique_ptr<IMessFenster> NeuesMessFenster() override
    {
        ++messFenster;
        return std::make_unique<Mess>(this);
    }
    void InitProjektGrid(kp::Grid* g) override
    {
        aufrufe << QStringLiteral("InitProjektGrid");
        g->setRows(5);
        g->setCols(2);
        g->setFixedRows(0);
        g->setFixedCols(0);
        // A fixed 260 pixel wide grid at the left, as tall as its parent; its right edge is what
        // PlatziereInfofenster passes as l to InitToolTipGrid.
        g->setGeometry(0, 0, 260, g->parentWidget()->height());
    }
    void InitToolTipGrid(kp::Grid* g, int w, int h, int l, int t) override
    {
        aufrufe << QStringLiteral("InitToolTipGrid %1 %2").arg(l).arg(t);
        g->setRows(4);
        g->setCols(2);
        g->setFixedRows(0);
        g->setFixedCols(0);
        // The tooltip grid fills the rest of the panel's width, clamped at 0 when l exceeds w.
        g->setGeometry(l, t, std::max(0, w - l), h);
    }
    void FuelleDeckblattDaten(kp::Grid* g, const EditorUmgebung&) override
    {
        aufrufe << QStringLiteral("FuelleDeckblattDaten");
        g->setTextMatrix(0, 0, QStringLiteral("Projekt"));
        g->setTextMatrix(0, 1, QStringLiteral(" Einfamilienhaus Lindenweg 4"));
        g->setTextMatrix(1, 0, QStringLiteral("Plan"));
        g->setTextMatrix(1, 1, QStringLiteral(" Erdgeschoss"));
        g->setTextMatrix(2, 0, QStringLiteral("Typ"));
        g->setTextMatrix(2, 1, QStringLiteral("Wohnungsbau"));
    }
    void FuelleToolTip(kp::Grid* g, const udtObjektAuswahl& u) override
    {
        // u.oObjekt must be set, because its ID is read next to u.lngID, which lets a test compare
        // the two.
        aufrufe << QStringLiteral("FuelleToolTip %1 %2 %3 %4").arg(u.lngID).arg(u.lngClassID).arg(u.lngZusatz).arg(u.oObjekt->ID());
        g->setTextMatrix(0, 0, QStringLiteral("Element"));
        g->setTextMatrix(0, 1, u.oObjekt->Name());
        g->setTextMatrix(1, 0, QStringLiteral("Klasse"));
        g->setTextMatrix(1, 1, QString::number(u.lngClassID));
    }
    void FuelleNameStatus(kp::Grid* g, const QString& n, int16_t s) override
    {
        aufrufe << QStringLiteral("FuelleNameStatus '%1' %2").arg(n).arg(s);
        // Blanks every cell of the grid; the name and status are recorded only.
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString());
    }
    void LoescheBeschriftung(kp::Grid*) override { aufrufe << QStringLiteral("LoescheBeschriftung"); }
    void LoescheGridInfo(kp::Grid*) override { aufrufe << QStringLiteral("LoescheGridInfo"); }
    // Number of recorded calls that begin with anfang; each match adds the bool as 1.
    int anzahl(const QString& anfang) const
    {
        int n = 0;
        for (const QString& a : aufrufe)
            n += a.startsWith(anfang);
        return n;
    }
};

// The control with its later commands recorded.
class TestNetz : public ctlNetz {
public:
    using ctlNetz::ctlNetz;
    // Counts context menus; beiKontextMenue lets a test act while the menu would be open.
    int kontextMenues = 0;
    int zoomKlicks = 0;
    std::function<void()> beiKontextMenue;

protected:
    void KontextMenue() override
    {
        ++kontextMenues;
        if (beiKontextMenue)
            beiKontextMenue();
    }
    // The zoom button only counts its clicks, in place of the base handler.
    void fpbZoom_Click() override { ++zoomKlicks; }
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recording partner is installed before the control is built and removed only after it
        // is deleted in TearDown.
        setEditorPartner(partner);
        // The host is shown and laid out without appearing on screen.
        host.setAttribute(Qt::WA_DontShowOnScreen);
        host.resize(1000, 700);
        ctl = new TestNetz(&host);
        ctl->setUmgebung(&umgebung);
        ctl->setGeometry(0, 0, 1000, 700);
        host.show();
        // The signal connections come before Init, so its emissions are caught; they are then
        // cleared, and each test sees only its own.
        QObject::connect(ctl, &ctlNetz::ZoomChange, [this](int32_t z) { zoomEvents.push_back(z); });
        QObject::connect(ctl, &ctlNetz::ParvionImportEnabled, [this](bool b) { parvion.push_back(b); });
        QObject::connect(ctl, &ctlNetz::GewerbeVersion,
                         [this](bool b) { partner->aufrufe << QStringLiteral("SetGewerbeVersion %1").arg(b); });
        ctl->PositionierungControls();
        ctl->Init(true);
        zoomEvents.clear();
        parvion.clear();
    }
    void TearDown() override
    {
        // The control is deleted before the partner and the plan tables are reset.
        delete ctl;
        setEditorPartner(nullptr);
        setPlanTabellen({});
    }

    clsNetz& netz() { return *ctl->Plan(); }
    // The control's painter (zoom, origin, labels), attached to its plan.
    Planzeichner& zeichner() { return *netz().Zeichner(); }
    // A new plan built into the control's model: supply 1 and node 2.
    PlanBau neuerPlan()
    {
        netz().DeleteAll();
        return PlanBau(netz());
    }
    // Where the element's cell is on the drawing box (pixels), its centre.
    QPoint mitte(int32_t id, int32_t zusatz = 1)
    {
        float x = 0, y = 0;
        // The cell position for zusatz, which for a node is the outlet.
        netz().GetObjectByID(id)->Get_Position(x, y, zusatz);
        int32_t x0, y0, w, h;
        netz().GetDrawParam(x0, y0, w, h);
        const int l = netz().RectL();
        // Plan coordinates less the origin, plus half a cell: x = 100, x0 = 40 and RectL 20 give
        // 70.
        return QPoint(int(x) - x0 + l / 2, int(y) - y0 + l / 2);
    }
    // A mouse move over the drawing box without a button.
    void bewege(QPoint p)
    {
        // Sent straight to the drawing box with no button held, so only hover handling runs.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(ctl->InhaltPicBox()->mapToGlobal(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->InhaltPicBox(), &e);
    }
    void klick(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(ctl->InhaltPicBox(), b, {}, p); }
    QPoint origin()
    {
        int32_t x0, y0, w, h;
        netz().GetDrawParam(x0, y0, w, h);
        return {x0, y0};
    }
    QSize canvas()
    {
        int32_t x0, y0, w, h;
        netz().GetDrawParam(x0, y0, w, h);
        return {w, h};
    }
    // Writes the picture when KP_PNG_DIR names a folder.
    static void png(QWidget* w, const QString& name) { kptest::BildAblegen(*w, name); }

    ErrPtnrScope err;
    kp::MsgBoxRecorder meldungen;
    std::shared_ptr<AufzeichnenderPartner> partner = std::make_shared<AufzeichnenderPartner>();
    QWidget host;
    // What the host lends the editor: no cable component, no project file, no trace unless a test sets them.
    EditorUmgebung umgebung;
    // An alias into umgebung, which the control reads through the pointer given to setUmgebung, so
    // a test's change is seen at once.
    bool& blnDebugMode = umgebung.blnDebugMode;
    // Owned by the fixture and deleted in TearDown, which also takes it out of the host's
    // children.
    TestNetz* ctl = nullptr;
    std::vector<int32_t> zoomEvents;
    // The values of ParvionImportEnabled, in order of emission.
    std::vector<bool> parvion;
};
