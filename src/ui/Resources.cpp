#include "ui/Resources.h"

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's
// resources are registered only when something asks for them.
static void RegisterBrindleUiResources() {
    Q_INIT_RESOURCE(brindle_ui);
}

void InitUiResources() {
    static const bool registered = (RegisterBrindleUiResources(), true);
    Q_UNUSED(registered);
}

QIcon AppIcon() {
    InitUiResources();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/brindle-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
