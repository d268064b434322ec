/*
 * A test entry point that sets QUILLON_LINK_LOOPBACK, creates the core application, then runs
 * every GoogleTest test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    qputenv("QUILLON_LINK_LOOPBACK", "1");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
