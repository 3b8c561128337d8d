#include "settings/Application.h"

#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests pin the locale: digits grouped with ",", messages in English.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    QCoreApplication app(argc, argv);
    DescribeApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
