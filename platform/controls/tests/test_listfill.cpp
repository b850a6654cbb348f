// Tests of the list, text and picture handles: adding never selects, item values follow the run time's
// conversion rules, selecting from code raises the selection signal also without a change, and pictures
// fail with the run time's error numbers.
#include "platform/controls/ListFill.h"
#include "platform/core/RuntimeError.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(ListFill, AddingToAComboSelectsNothingAndRaisesNothing)
{
    QComboBox combo;
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    kp::ListFill l(&combo);
    l.Clear();
    l.AddItem(QStringLiteral("a"));
    l.AddItem(QStringLiteral("b"));
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(l.NewIndex(), 1);
    EXPECT_EQ(l.ListCount(), 2);
    EXPECT_EQ(l.ItemData(0), 0);
}

TEST(ListFill, InsertingBeforeTheSelectionKeepsTheSelectedEntry)
{
    for (bool useCombo : {true, false}) {
        QComboBox combo;
        QListWidget list;
        kp::ListFill l = useCombo ? kp::ListFill(&combo) : kp::ListFill(&list);
        l.AddItem(QStringLiteral("x"));
        l.AddItem(QStringLiteral("y"));
        l.setListIndex(1);
        l.AddItem(QStringLiteral("[alle]"), 0);
        EXPECT_EQ(l.NewIndex(), 0);
        EXPECT_EQ(l.ListIndex(), 2) << useCombo;
        EXPECT_EQ(l.Text(), QStringLiteral("y"));
    }
}

TEST(ListFill, SelectingTheSameEntryFromCodeRaisesTheSelectionAgain)
{
    // The same for both kinds of list: the widget's own selection signal fires on each call.
    auto zweimal = [](auto& widget, auto signal) {
        kp::ListFill l(&widget);
        l.AddItem(QStringLiteral("a"));
        QSignalSpy spy(&widget, signal);
        l.setListIndex(0);
        l.setListIndex(0);
        return spy.count();
    };
    QComboBox combo;
    EXPECT_EQ(zweimal(combo, &QComboBox::currentIndexChanged), 2);
    QListWidget list;
    EXPECT_EQ(zweimal(list, &QListWidget::currentRowChanged), 2);
}

TEST(ListFill, ItemDataConvertsLikeTheRunTime)
{
    struct Case {
        QVariant value;
        int32_t expected;
        long error;
    };
    const Case cases[] = {
        {QVariant(7), 7, 0},
        {QVariant(1.5), 2, 0},          // half to even
        {QVariant(2.5), 2, 0},
        {QVariant(3.5), 4, 0},
        {QVariant(-1.5), -2, 0},
        {QVariant(QStringLiteral("12")), 12, 0},
        {QVariant(QStringLiteral("2,5")), 2, 0}, // the user's (German) notation
        {QVariant(true), -1, 0},
        {QVariant(QStringLiteral("x")), 0, kp::err::TypeMismatch},
        {QVariant(QString()), 0, kp::err::TypeMismatch},
        {QVariant(), 0, 94},
        {QVariant(3e9), 0, kp::err::Overflow},
    };
    for (const Case& c : cases) {
        QComboBox combo;
        kp::ListFill l(&combo);
        l.AddItem(QStringLiteral("e"));
        const long err = kptest::errorNumber([&] { l.setItemData(0, c.value); });
        EXPECT_EQ(err, c.error) << c.value.toString().toStdString();
        if (c.error == 0) {
            EXPECT_EQ(l.ItemData(0), c.expected) << c.value.toString().toStdString();
        }
    }
}

TEST(ListFill, IndexOutsideTheListAndMissingControlAreErrors)
{
    QComboBox combo;
    kp::ListFill l(&combo);
    l.AddItem(QStringLiteral("a"));
    EXPECT_EQ(kptest::errorNumber([&] { l.ItemData(1); }), 381);
    EXPECT_EQ(kptest::errorNumber([&] { l.setItemData(-1, 1); }), 381);
    EXPECT_EQ(kptest::errorNumber([&] { l.setListIndex(5); }), 381);
    kp::ListFill none(static_cast<QComboBox*>(nullptr));
    EXPECT_EQ(kptest::errorNumber([&] { none.Clear(); }), kp::err::NoObject);
}

TEST(ListFill, ClearEmptiesAndEnabledFollowsTheSetter)
{
    QListWidget list;
    kp::ListFill l(&list);
    l.AddItem(QStringLiteral("a"));
    l.setListIndex(0);
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.ListIndex(), -1);
    l.setEnabled(false);
    EXPECT_FALSE(l.Enabled());
}

TEST(TextFill, WritesEveryKindOfTextControl)
{
    QLabel label;
    QPlainTextEdit edit;
    kp::TextFill a(&label);
    kp::TextFill b(&edit);
    a.setText(QStringLiteral("Zeile 1\nZeile 2"));
    b.setText(QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(label.text(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(b.Text(), QStringLiteral("Zeile 1\nZeile 2"));
}

TEST(PictureFill, LoadsByNameWithoutRegardToCaseAndFailsWithTheRunTimeNumbers)
{
    kptest::TempDir dir;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("keinBild.bmp"))));
    dir.write(QStringLiteral("kaputt.png"), QByteArray("no picture"));

    QLabel box;
    kp::PictureFill pic(&box);
    pic.LoadPicture(dir.file(QStringLiteral("KEINBILD.BMP")));
    EXPECT_TRUE(pic.hasPicture());

    EXPECT_EQ(kptest::errorNumber([&] { pic.LoadPicture(dir.file(QStringLiteral("fehlt/a.png"))); }), kp::err::PathNotFound);
    EXPECT_EQ(kptest::errorNumber([&] { pic.LoadPicture(dir.file(QStringLiteral("a.png"))); }), kp::err::FileNotFound);
    EXPECT_EQ(kptest::errorNumber([&] { pic.LoadPicture(dir.file(QStringLiteral("kaputt.png"))); }), 481);
    EXPECT_TRUE(pic.hasPicture()) << "a failed load keeps the old picture";

    pic.setVisible(false);
    EXPECT_FALSE(pic.Visible());
    pic.setVisible(true);
    EXPECT_TRUE(pic.Visible()) << "the box's own setting counts, not whether its window is shown";
}
