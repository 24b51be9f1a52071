// The floor of a window run: a program linked to Qt Widgets alone that shows a main
// window holding a plain text list. `brindle`'s window is measured against it
// (startup_window.sh).

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.show();
    return QApplication::exec();
}
