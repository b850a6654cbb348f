// The about box: picture, version text, closing on a key or a mouse button.
#include "ShellTest.h"

#include "SpgFall/anwendung/frmInformation.h"
#include "SpgFall/anwendung/frmNetzInfo.h"
#include "shared/modVmGlobal.h"
#include "tests/BildAblage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Reports the fixed version "1.0.12"; the first test expects the label to show it after "Version
// ".
class VersionErrPtnr : public kptest::FakeErrPtnr {
public:
    QString VersionInfo() const override { return QStringLiteral("1.0.12"); }
};

// Pending events are processed first, so the stored image shows the window as laid out and
// painted.
void bild(QWidget& w, const QString& name)
{
    QCoreApplication::processEvents();
    kptest::BildAblegen(w, name);
}

class Info : public ::testing::Test {
protected:
    // The picture is looked up under the program folder plus this subfolder; the second test
    // points it at a folder that does not exist.
    void SetUp() override
    {
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        strBilderPfad = QStringLiteral("\\Bilder");
    }
    // Drops the version source, so a later test that sets none does not see the one from the first
    // test.
    void TearDown() override { oErrPtnr.reset(); }
};

} // namespace

TEST_F(Info, AboutBoxShowsTheVersionOnItsPicture)
{
    oErrPtnr = std::make_shared<VersionErrPtnr>();
    frmInformation frm;
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.12"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Information"));
    EXPECT_TRUE(frm.HatBild());
    EXPECT_EQ(frm.size(), QSize(453, 509));
    // The picture is dark where the white version text stands.
    const QImage img(QString::fromUtf8(KP_PROGRAM_DIR "/Bilder/Info.bmp"));
    ASSERT_FALSE(img.isNull());
    const QRect text = frm.findChild<QLabel*>(QStringLiteral("lblVersion"))->geometry();
    // The label's geometry is used as pixel coordinates of the picture, so the picture must sit at
    // the window's origin; a gray level below 80 is dark enough behind white text.
    for (const QPoint& pt : {text.topLeft(), text.center(), text.bottomRight()})
        EXPECT_LT(qGray(img.pixel(pt)), 80) << pt.x() << "," << pt.y();
    frm.show();
    bild(frm, QStringLiteral("frmInformation"));
}

TEST_F(Info, AboutBoxWithoutPictureOrVersionStillOpens)
{
    strBilderPfad = QStringLiteral("\\GibtEsNicht");
    frmInformation frm;
    EXPECT_FALSE(frm.HatBild());
    // No version source is set in this test, so the label falls back to the placeholder.
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version ?.?.?"));
}

TEST_F(Info, AboutBoxClosesOnACharacterKeyOrAMouseButton)
{
    {
        frmInformation frm;
        frm.show();
        QTest::keyClick(&frm, Qt::Key_A);
        EXPECT_FALSE(frm.isVisible());
    }
    {
        frmInformation frm;
        frm.show();
        // Shift alone types no character, so the window stays open; Escape then closes it.
        QTest::keyClick(&frm, Qt::Key_Shift);
        EXPECT_TRUE(frm.isVisible());
        QTest::keyClick(&frm, Qt::Key_Escape);
        EXPECT_FALSE(frm.isVisible());
    }
    {
        frmInformation frm;
        frm.show();
        // Any mouse button closes the window, not only the left one.
        QTest::mouseClick(&frm, Qt::RightButton, {}, QPoint(100, 100));
        EXPECT_FALSE(frm.isVisible());
    }
}
