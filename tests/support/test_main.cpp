// Test programs run with an application object, offscreen, as the modules run inside the host, on a screen
// of the plant's size (the offscreen platform's own screen is 800 x 800 and would shrink the windows).
#include <gtest/gtest.h>

#include <QApplication>
#include "korva_paths.h"

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + KORVA_SOURCE_DIR "/tests/support/screen-1366x768.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
