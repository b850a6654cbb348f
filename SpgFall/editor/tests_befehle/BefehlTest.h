// Fixture of the editing command tests: the editor control in a host window, scripted element dialogs
// through the editor seam, the context menu caught instead of shown, and plan builders.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/Pruefliste.h"
#include "SpgFall/editor/EditorPartner.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/EditorZugang.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/ZeichenPlan.h"
#include "platform/controls/FpBtn.h"
#include "platform/core/MsgBox.h"
#include "tests/BildAblage.h"

#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// Element dialogs as scripts: each records its call and does what the test set (by default nothing).
class SkriptPartner : public EditorPartner {
public:
    QStringList aufrufe;
    std::function<bool(const NetzObjekt&, bool)> verteilung;
    std::function<bool(int16_t&)> zaehler;
    std::function<bool()> einstellungen;
    std::function<bool(const NetzObjekt&, int32_t, int32_t&)> verbraucher;
    std::function<bool(const NetzObjekt&, int32_t)> zweig;
    // The editor's save command (its Speichern event).
    int speichern = 0;
    std::function<void()> speichernMit;

    bool VerteilungDialog(const std::shared_ptr<clsNetz>&, const NetzObjekt& e, bool b) override
    {
        aufrufe << QStringLiteral("Verteilung %1 %2").arg(e->ID()).arg(b);
        return verteilung ? verteilung(e, b) : false;
    }
    bool ZaehlerDialog(int16_t& t) override
    {
        aufrufe << QStringLiteral("Zaehler %1").arg(t);
        return zaehler ? zaehler(t) : false;
    }
    bool EinstellungenDialog(const std::shared_ptr<clsNetz>&) override
    {
        aufrufe << QStringLiteral("Einstellungen");
        return einstellungen ? einstellungen() : false;
    }
    bool VerbraucherDialog(const std::shared_ptr<clsNetz>&, const NetzObjekt& k, int32_t a, int32_t& id) override
    {
        aufrufe << QStringLiteral("Verbraucher %1 %2").arg(k->ID()).arg(a);
        return verbraucher ? verbraucher(k, a, id) : false;
    }
    void PruefungsErgebnisse(modZkCalc::Pruefliste& liste) override
    {
        aufrufe << QStringLiteral("Pruefungsergebnisse %1").arg(liste[5].blnGewaehlt);
    }
    bool ZweigDialog(const std::shared_ptr<clsNetz>&, const NetzObjekt& k, int32_t a, const EditorUmgebung&) override
    {
        aufrufe << QStringLiteral("Zweig %1 %2").arg(k->ID()).arg(a);
        return zweig ? zweig(k, a) : false;
    }
};

// The control with one connection of a copy refusable.
class BefehlNetz : public ctlNetz {
public:
    using ctlNetz::ctlNetz;
    using ctlNetz::fpbMenu_Click;
    using ctlNetz::KontextMenue;
    using ctlNetz::pbNetz_DblClick;
    // The n-th connection of a copy (1-based) is refused; 0 refuses none.
    int verweigere = 0;
    int verbindungen = 0;

protected:
    bool VerbindeKopie(int32_t von, int32_t nach, int32_t k) override
    {
        if (++verbindungen == verweigere)
            return false;
        return ctlNetz::VerbindeKopie(von, nach, k);
    }
};

class BefehlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEditorPartner(partner);
        ctlNetz::setMenueAnzeige([this](QMenu* m, const QPoint&) { gezeigt.push_back(m); });
        host.setAttribute(Qt::WA_DontShowOnScreen);
        host.resize(1000, 700);
        ctl = new BefehlNetz(&host);
        ctl->setUmgebung(&umgebung);
        ctl->setGeometry(0, 0, 1000, 700);
        QObject::connect(ctl, &ctlNetz::SpeichernAngefordert, [this] {
            ++partner->speichern;
            if (partner->speichernMit)
                partner->speichernMit();
        });
        host.show();
        ctl->PositionierungControls();
        ctl->Init(true);
    }
    void TearDown() override
    {
        delete ctl;
        ctlNetz::setMenueAnzeige({});
        setEditorPartner(nullptr);
    }

    clsNetz& netz() { return *ctl->Plan(); }
    // The control's painter (zoom, origin, labels), attached to its plan.
    Planzeichner& zeichner() { return *netz().Zeichner(); }
    PlanBau neuerPlan()
    {
        netz().DeleteAll();
        return PlanBau(netz());
    }
    NetzObjekt obj(int32_t id) { return netz().GetObjectByID(id); }
    // The element on outlet k of a node (-1 free).
    int32_t aufAbgang(int32_t knoten, int32_t k)
    {
        int32_t out = -1;
        objektAls<clsVerteilung>(obj(knoten))->Get_ConnectionAbgang(k, out);
        return out;
    }
    int32_t ende(int32_t zweig)
    {
        std::vector<int32_t> o, kl;
        obj(zweig)->Get_ConnectionsOUT(o, kl);
        return o.empty() ? -1 : o[0];
    }
    int32_t einspeisung(int32_t id)
    {
        int32_t in = -1, kl = -1;
        obj(id)->Get_ConnectionIN(in, kl);
        return in;
    }
    // The plan as text: every element with class, name, feeder and outlets / slots, sorted by ID.
    QStringList bild()
    {
        QStringList l;
        for (const NetzObjekt& o : netz().colObjects.Elemente()) {
            QString s = QStringLiteral("%1:%2 '%3'").arg(o->ID()).arg(o->ClassID()).arg(o->Name());
            const int16_t c = o->ClassID();
            if (c == 3 || c == 4 || c == 9) {
                int32_t in = -1, kl = -1;
                o->Get_ConnectionIN(in, kl);
                s += QStringLiteral(" <%1.%2").arg(in).arg(kl);
            }
            if (c == 1 || c == 4 || c == 9) {
                std::vector<int32_t> out, kl;
                o->Get_ConnectionsOUT(out, kl);
                QStringList t;
                for (int32_t x : out)
                    t << QString::number(x);
                s += QStringLiteral(" >[%1]").arg(t.join(QLatin1Char(',')));
            }
            if (c == 9) {
                std::vector<int32_t> ids;
                o->Get_ZweigObjects(ids);
                QStringList t;
                for (int32_t x : ids)
                    t << QString::number(x);
                s += QStringLiteral(" {%1}").arg(t.join(QLatin1Char(',')));
            }
            l << s;
        }
        l.sort();
        return l;
    }
    // The scripted branch dialog: a new branch with the devices given and an end node of one outlet on
    // the outlet (the real dialog's commit).
    void zweigDialogBaut(std::vector<int16_t> klassen)
    {
        partner->zweig = [this, klassen](const NetzObjekt& k, int32_t a) {
            const int32_t z = netz().AddObject(klasse::Zweig);
            std::vector<int32_t> ids;
            for (int16_t c : klassen)
                ids.push_back(c > 0 ? geraet(c) : -1);
            obj(z)->Set_ZweigObjects(ids);
            netz().Connect(k->ID(), z, a);
            obj(z)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 1);
            const int32_t e = netz().AddObject(klasse::Verteilung);
            obj(e)->AddAbgang();
            netz().Connect(z, e, 1);
            return true;
        };
    }
    int32_t geraet(int16_t c)
    {
        const int32_t id = netz().AddObject(c);
        NetzObjekt o = obj(id);
        switch (c) {
        case 2: objektAls<clsLeitung>(o)->Set_Leitungtyp(QStringLiteral("NYY-J"), 16.0, 25.0, 1); break;
        case 5: objektAls<clsZaehler>(o)->Set_Parameter(1); break;
        case 6: case 7: case 8: case 10: case 12: case 13:
            objektAls<clsSicherung>(o)->Set_Parameter(1, 35.0, QStringLiteral("gG"), QStringLiteral("NH"));
            break;
        default: break;
        }
        return id;
    }
    void waehle(int32_t id, int32_t zusatz = 1) { ctl->SelectObject(id, zusatz); }
    int meldungen(const QString& text)
    {
        int n = 0;
        for (const auto& c : box.calls())
            n += c.prompt == text;
        return n;
    }
    static void png(QWidget* w, const QString& name) { kptest::BildAblegen(*w, name); }

    ErrPtnrScope err;
    kp::MsgBoxRecorder box;
    std::shared_ptr<SkriptPartner> partner = std::make_shared<SkriptPartner>();
    std::vector<QMenu*> gezeigt;
    QWidget host;
    // What the host lends the editor: the cable component and the project file when a test sets them.
    EditorUmgebung umgebung;
    std::shared_ptr<kp::IObject>& oLintaro = umgebung.oLintaro;
    kp::ado::ConnectionPtr& cnnProjektdatei = umgebung.cnnProjektdatei;
    BefehlNetz* ctl = nullptr;
};
