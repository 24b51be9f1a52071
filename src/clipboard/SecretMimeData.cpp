#include "clipboard/SecretMimeData.h"

#include <QMimeData>

namespace {

// Tells clipboard managers and history tools on X11 and Wayland not to keep the text.
const QString kPasswordManagerHint = QStringLiteral("x-kde-passwordManagerHint");
#ifdef Q_OS_WIN
// The same request to Windows' clipboard history and cloud clipboard.
const QString kWindowsExclusion = QStringLiteral(
    "application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\"");
#endif

} // namespace

std::unique_ptr<QMimeData> SecretMimeData(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setData(kPasswordManagerHint, QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
    data->setData(kWindowsExclusion, QByteArray(4, '\0'));
#endif
    return data;
}
