#include "ui/platform/Resources.h"

#include <QImageReader>

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's
// resources are registered only when something asks for them.
static void RegisterBrindleUiResources() {
    Q_INIT_RESOURCE(brindle_ui);
}

void InitUiResources() {
    static const bool registered = (RegisterBrindleUiResources(), true);
    Q_UNUSED(registered);
}

QPixmap Emblem(int size) {
    InitUiResources();
    // Read as the PNG it is: a reader left to tell the format asks every image format
    // plugin first, loading them all.
    QImageReader reader(QStringLiteral(":/icons/brindle-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addPixmap(Emblem(size));
    }
    return icon;
}
