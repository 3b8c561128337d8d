#include "settings/Application.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests pin the locale (digits grouped with ",", messages in English) and
    // never need a display.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    DescribeApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
