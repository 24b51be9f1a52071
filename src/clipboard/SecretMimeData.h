#pragma once
// Text handed to the clipboard as a secret: plain text only, with the hints that tell
// clipboard managers and history tools not to keep it.

#include <QString>
#include <memory>

class QMimeData;

std::unique_ptr<QMimeData> SecretMimeData(const QString& text);
