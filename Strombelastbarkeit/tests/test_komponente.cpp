// The calculator component: type checks of Init, the window per call, the failure-free conversions.
#include "StrBelTestSupport.h"

#include "Strombelastbarkeit/modACC.h"
#include "platform/controls/Formular.h"
#include "platform/core/MsgBox.h"

#include <QComboBox>
#include <QPushButton>

using namespace strbeltest;

namespace {

// An object that implements none of the expected interfaces.
class Fremd : public kp::IObject {
public:
    // After the macro's own handling, every other iid yields nullptr, so querying this object for
    // any interface Init checks for comes back empty.
    void* QueryInterface(std::string_view iid) override
    {
        KP_QUERY_INTERFACE_BEGIN(iid)
        return nullptr;
    }
};

} // namespace

TEST(StrBelInit, RefusesTheFirstWrongObjectAndKeepsWhatPassedBefore)
{
    // Each case says which of the three arguments has the right kind and which message text Init
    // must show; meldung is nullptr when Init should accept all three.
    struct Fall {
        const char* name;
        bool errOk, projektOk, kabelOk;
        const char* meldung; // nullptr: accepted
    };
    // The table shows the order of the checks: with all three wrong, only the error-partner
    // message appears, so Init stops at the first object that fails.
    const Fall faelle[] = {
        {"alle richtig", true, true, true, nullptr},
        {"alle falsch", false, false, false, "Falscher Objekttyp 'QuenraErrPtnr'!"},
        {"Projekt falsch", true, false, true, "Falscher Objekttyp 'QuenraProjekt'!"},
        {"Kabel falsch", true, true, false, "Falscher Objekttyp 'Lintaro'!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kp::MsgBoxRecorder boxen;
        // The explicit shared_ptr<kp::IObject> gives both branches of the conditional one type;
        // every wrong argument is a Fremd.
        std::shared_ptr<kp::IObject> err = f.errOk ? std::shared_ptr<kp::IObject>(std::make_shared<kptest::FakeErrPtnr>())
                                                   : std::make_shared<Fremd>();
        std::shared_ptr<kp::IObject> projekt = f.projektOk ? std::shared_ptr<kp::IObject>(std::make_shared<FakeProjekt>())
                                                           : std::make_shared<Fremd>();
        std::shared_ptr<kp::IObject> kabel = f.kabelOk ? CreateLintaro() : std::make_shared<Fremd>();
        // The raw pointers are taken before Init, so the check after it can show that Init neither
        // reset nor replaced the caller's pointers.
        const auto vorher = std::make_tuple(err.get(), projekt.get(), kabel.get());
        auto obj = CreateQuenraStrBel();
        // The cast to the concrete class reaches oErrPtnr, oProjekt and oKabel, which the test
        // reads before and after Init.
        auto* s = static_cast<clsQuenraStrBel*>(kp::query<IQuenraStrBel>(obj).get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->oErrPtnr(), nullptr);
        EXPECT_EQ(s->Init(err, projekt, kabel), f.meldung == nullptr);
        if (f.meldung) {
            ASSERT_EQ(boxen.calls().size(), 1u);
            EXPECT_EQ(boxen.calls()[0].prompt, QString::fromUtf8(f.meldung));
            EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("QuenraStrBel"));
            // Only the style bits under 0x70 are compared with kp::mb::Critical, so other bits set
            // in the style do not affect the check.
            EXPECT_EQ(boxen.calls()[0].style & 0x70, kp::mb::Critical);
        } else {
            EXPECT_TRUE(boxen.calls().empty());
        }
        // Kept as soon as each passed; the arguments stay as they were.
        EXPECT_EQ(s->oErrPtnr() != nullptr, f.errOk);
        // A member is kept only if it and every argument before it passed; "Projekt falsch" keeps
        // oErrPtnr but neither oProjekt nor oKabel.
        EXPECT_EQ(s->oProjekt() != nullptr, f.errOk && f.projektOk);
        EXPECT_EQ(s->oKabel() != nullptr, f.errOk && f.projektOk && f.kabelOk);
        EXPECT_EQ(std::make_tuple(err.get(), projekt.get(), kabel.get()), vorher);
    }
}

TEST(StrBelFormular, EachCallOpensAFreshWindowAndAnswersFalse)
{
    Umgebung u;
    std::vector<QString> bauarten;
    int anzahl = 0;
    // The driver runs this lambda for each modal dialog shown, so anzahl counts the windows and
    // bauarten records each one's starting Bauart.
    kp::ModalTreiber treiber([&](QDialog& d) {
        auto* frm = dynamic_cast<frmStromBelastNeu*>(&d);
        ASSERT_NE(frm, nullptr);
        ++anzahl;
        bauarten.push_back(liste(*frm, "cboBauart")->currentText());
        // The user works in the first window; the second must not show it.
        waehle(wahl(*frm, "selBauart"), QStringLiteral("NYM-J 5x"));
        // Closing with cmdZurueck hides the window and makes FormularStrombelastbarkeit answer
        // false.
        knopf(*frm, "cmdZurueck")->click();
        EXPECT_FALSE(frm->isVisible());
    });
    EXPECT_FALSE(u.strBel->FormularStrombelastbarkeit());
    EXPECT_FALSE(u.strBel->FormularStrombelastbarkeit());
    EXPECT_EQ(anzahl, 2);
    ASSERT_EQ(bauarten.size(), 2u);
    // Both windows start at "NYM-J 3x"; a reused window would show the "NYM-J 5x" chosen in the
    // first one.
    EXPECT_EQ(bauarten[0], QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(bauarten[1], QStringLiteral("NYM-J 3x"));
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelModACC, SicherCLngAndSicherCDblNeverFail)
{
    struct Fall {
        const char* text;
        int32_t lng;
        double dbl;
    };
    // Commas are decimal separators. The halves show the rounding: "2,5" gives 2 and "3,5" gives
    // 4, each to the even neighbour. "3000000000" is beyond int32, so SicherCLng gives 0 while
    // SicherCDbl gives 3e9. Text that is no number gives 0 from both.
    const Fall faelle[] = {
        {"12", 12, 12},     {"", 0, 0},           {"abc", 0, 0},         {"3000000000", 0, 3e9},
        {"2,5", 2, 2.5},    {"3,5", 4, 3.5},      {"-7", -7, -7},        {"2147483647", 2147483647, 2147483647.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(SicherCLng(QString::fromUtf8(f.text)), f.lng);
        EXPECT_DOUBLE_EQ(SicherCDbl(QString::fromUtf8(f.text)), f.dbl);
    }
}
