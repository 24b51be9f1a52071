#include "ui/look/DeferredIconStyle.h"

#include "ui/look/DeferredIcon.h"

#include <QPointer>
#include <QWidget>

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    // An option lives only as long as the call: an icon asked for with one is read now.
    if (option != nullptr) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // Either may be gone by the time the icon is drawn.
    const QPointer<QStyle> base(baseStyle());
    const QPointer<const QWidget> asking(widget);
    return DeferredIcon([base, asking, standardIcon] {
        return base ? base->standardIcon(standardIcon, nullptr, asking.data()) : QIcon();
    });
}
