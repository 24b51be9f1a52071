// The main of the core test programs: GoogleTest under a QCoreApplication, so
// that code asking for the application's folder or arguments works as in the program.

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    const QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
