// Main of every test binary: the program's application object (with its last barrier) on the offscreen
// platform, the German locale, and a message-box answerer that fails the test when a message box appears
// that the test did not expect.
#include "platform/core/Befehl.h"
#include "platform/core/MsgBox.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kp::Programm app(argc, argv);
    QCoreApplication::setApplicationName("KorvalPro");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    kp::setMsgBoxAnswerer([](const kp::MsgBoxCall& c) {
        ADD_FAILURE() << "unexpected message box: " << c.title.toStdString() << ": " << c.prompt.toStdString();
        return kp::mb::OK;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
