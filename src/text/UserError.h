#pragma once
// An error whose message is the user's text, ready to show as it stands: core
// operations raise it, and the window or the command line decides how to show it.

#include <QString>
#include <stdexcept>

class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};
