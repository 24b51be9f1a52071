#pragma once
// The window's application object: memory that runs out inside an event handler ends
// the run with the usage status and a message, where Qt would carry the exception
// through its event loop, warn, and end with a status that says nothing.

#include <QApplication>

class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
