#pragma once
// The base style with its standard icons read only when first drawn (see DeferredIcon):
// a menu bar asks for its overflow button's icon as it is made, though the button
// shows only when the menus do not fit.

#include <QProxyStyle>

class DeferredIconStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
