// The floor of a command run: a program linked to Qt Core alone that creates its
// application object and prints one line. `brindle --version` is measured against it.

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    std::puts("probe 1.0");
    return 0;
}
