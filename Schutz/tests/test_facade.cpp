// The component's main object: type checks of Init, the one characteristic object, and the calling
// protocol of the selection dialogs.
#include "Schutz/KPSchutz.h"
#include "Schutz/QuenraSchutz.h"
#include "Schutz/tests/SchutzTestSupport.h"
#include "interfaces/IQuenraProjekt.h"
#include "platform/controls/Formular.h"
#include "platform/core/MsgBox.h"
#include "tests/Kind.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Init only tests the project store's identity, so an object that answers for it is enough.
class FakeProjekt : public kp::IObject {
public:
    void* QueryInterface(std::string_view iid) override
    {
        return iid == IQuenraProjekt::IID || iid == kp::IObject::IID ? this : nullptr;
    }
};

class Fremd : public kp::IObject {
public:
    int gefragt = 0;
    void* QueryInterface(std::string_view) override
    {
        ++gefragt;
        return nullptr;
    }
};

struct Fixture {
    std::shared_ptr<FakeErrPtnr> err = std::make_shared<FakeErrPtnr>();
    std::shared_ptr<FakeProjekt> projekt = std::make_shared<FakeProjekt>();
    ~Fixture() { schutz::setErrPtnr(nullptr); }
};

} // namespace

TEST(KPSchutz, InitChecksTheErrorComponentFirstAndDoesNotLookFurther)
{
    Fixture f;
    kp::MsgBoxRecorder mb;
    auto schutz = CreateKPSchutz();
    auto fremd = std::make_shared<Fremd>();
    EXPECT_FALSE(schutz->Init(fremd, fremd));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Falscher Objekttyp 'QuenraErrPtnr'!");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::Critical);
    EXPECT_EQ(mb.calls()[0].title, "QuenraSchutz");
    EXPECT_EQ(fremd->gefragt, 1);
    EXPECT_EQ(schutz::errPtnr(), nullptr);
}

TEST(KPSchutz, AWrongProjectStoreIsRefusedButTheErrorComponentStays)
{
    Fixture f;
    kp::MsgBoxRecorder mb;
    auto schutz = CreateKPSchutz();
    EXPECT_FALSE(schutz->Init(f.err, std::make_shared<Fremd>()));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Falscher Objekttyp 'QuenraProjekt'!");
    // Later reports of the component reach the error component.
    double x = 0;
    schutz->oSchutzkennlinien()->PegasusMethode(0, 1, 0, 0, 5, 1, x);
    EXPECT_EQ(f.err->reports.size(), 1u);
}

TEST(KPSchutz, InitWithTheRightObjectsAndOneCharacteristicObject)
{
    Fixture f;
    auto schutz = CreateKPSchutz();
    EXPECT_TRUE(schutz->Init(f.err, f.projekt));
    EXPECT_TRUE(kp::implements<clsKPSchutz>(schutz.get()));
    EXPECT_EQ(schutz->oSchutzkennlinien(), schutz->oSchutzkennlinien());
    EXPECT_TRUE(kp::implements<clsKPSchutzkennlinie>(schutz->oSchutzkennlinien().get()));
}

TEST(KPSchutz, DeviceSelectionOpensTheDatabaseAroundTheDialogAndClosesIt)
{
    Fixture f;
    auto schutz = CreateKPSchutz();
    ASSERT_TRUE(schutz->Init(f.err, f.projekt));
    // The library lies in the program folder, whose database folder holds the delivered database.
    EXPECT_EQ(schutz::KPSchutz::ProgrammOrdner(), QStringLiteral(KP_PROGRAM_DIR));
    // Taken over with another rating, and cancelled: the dialog shows once, after Init (its title names
    // the kind), with the database open; the choice comes back only when it was taken over.
    for (bool ok : {true, false}) {
        QString bauform = "D0", charakteristik = "gL";
        long id = 5;
        double nenn = 10;
        QStringList gesehen;
        bool datenbankOffen = false;
        kp::ModalTreiber treiber([&](QDialog& d) {
            gesehen << d.metaObject()->className() << d.windowTitle();
            datenbankOffen =
                schutz->oSchutzkennlinien()->cnnKennlinien() && schutz->oSchutzkennlinien()->cnnKennlinien()->isOpen();
            auto* c = kptest::Kind<QComboBox>(d, "cmbNennstrom");
            const int i = c->findText("16 A");
            ASSERT_GE(i, 0);
            c->setCurrentIndex(i);
            emit c->activated(i);
            kptest::Kind<QPushButton>(d, ok ? "cmdOk" : "cmdCancel")->click();
        });
        EXPECT_EQ(schutz->FormularSicherung("F", bauform, charakteristik, id, nenn), ok);
        EXPECT_EQ(gesehen, (QStringList{"schutz::frmSicherung", "Sicherung"}));
        EXPECT_TRUE(datenbankOffen);
        EXPECT_FALSE(schutz->oSchutzkennlinien()->cnnKennlinien());
        if (ok) {
            EXPECT_EQ(bauform, "D0");
            EXPECT_EQ(charakteristik, "gL");
            EXPECT_GT(id, 0);
            EXPECT_NE(id, 5);
            EXPECT_EQ(nenn, 16);
        } else {
            EXPECT_EQ(id, 5);
            EXPECT_EQ(nenn, 10);
        }
    }
}

TEST(KPSchutz, MotorProtectionLeftUnansweredLeavesNoClass)
{
    Fixture f;
    auto schutz = CreateKPSchutz();
    QString klasse = "10A";
    float mn = 0.4f, mx = 0.63f, wert = 0.5f;
    kp::ModalTreiber treiber([](QDialog&) {});
    EXPECT_FALSE(schutz->FormularMotorSchutz(klasse, mn, mx, wert));
    EXPECT_EQ(treiber.anzahl(), 1);
    EXPECT_TRUE(klasse.isEmpty());
}
