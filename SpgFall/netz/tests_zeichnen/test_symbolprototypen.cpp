// Tests of the symbol prototypes the dialogs draw class symbols with.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/testsupport/ZeichenTest.h"

namespace {

// Draws with ZeichneSymbol into a white 60 x 60 image and gives the darkest pixel's grey value.
int dunkelsterGrauwert(int16_t cls, const NetzObjekt& quelle, bool* ok = nullptr)
{
    using namespace kp::gdi;
    DcHandle screen = screenDc();
    BitmapHandle bmp, prev;
    DcHandle dc = gdiCreateMemDC(60, 60, screen, bmp, prev);
    fillRect(dc, QRect(0, 0, 60, 60), stockBrush(StockObject::WhiteBrush));
    const bool r = ZeichneSymbol(cls, dc, 0, 1, 60, 60, quelle);
    if (ok)
        *ok = r;
    const QImage img = bitmapImage(bmp);
    gdiReleaseMemDC(prev, dc, screen);
    int g = 255;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            g = std::min(g, qGray(img.pixel(x, y)));
    return g;
}

} // namespace

TEST_F(ZeichenTest, ProtectiveDevicePrototypeKeepsTheParametersCopiedLast)
{
    InitSymbolObjekte();
    // Without a characteristic a device is undefined and drawn grey.
    EXPECT_GT(dunkelsterGrauwert(10, nullptr), 100);
    const int32_t f = plan.geraet(klasse::Sicherung);
    EXPECT_LT(dunkelsterGrauwert(7, netz.GetObjectByID(f)), 60);
    // No source: the breaker symbol with the fuse's data copied before.
    EXPECT_LT(dunkelsterGrauwert(10, nullptr), 60);
}

TEST_F(ZeichenTest, EveryClassHasASymbolAndOthersNone)
{
    for (int16_t cls = 1; cls <= 15; ++cls) {
        bool ok = false;
        const int g = dunkelsterGrauwert(cls, nullptr, &ok);
        EXPECT_TRUE(ok) << cls;
        EXPECT_LT(g, 200) << "class " << cls << " drew nothing";
    }
    bool ok = true;
    EXPECT_EQ(dunkelsterGrauwert(0, nullptr, &ok), 255);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dunkelsterGrauwert(16, nullptr, &ok), 255);
    EXPECT_FALSE(ok);

    ok = true;
    EXPECT_TRUE(GibSymbolBild(16, ok, 0, 1).isNull());
    EXPECT_FALSE(ok);
    const kp::gdi::Picture bild = GibSymbolBild(klasse::Verbraucher, ok, -4, 3);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(bild.isNull());
}
