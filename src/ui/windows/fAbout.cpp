#include "ui/windows/fAbout.h"

#include "command/uConfig.h"
#include "ui/look/BidiIsolation.h"
#include "ui/platform/DialogFlags.h"
#include "ui/platform/Resources.h"
#include "ui/platform/ShellOpen.h"
#include "ui/platform/WindowTranslator.h"
#include "ui/widgets/NamedWidget.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A link that Tab reaches, shown in the link colour and underlined (its focus frame
// comes with the window's first showing).
void MakeLink(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    label->setCursor(Qt::PointingHandCursor);
    label->setFocusPolicy(Qt::StrongFocus);
}

// A frame in the highlight colour around a link while it has the focus.
void FrameLinkOnFocus(QLabel* label) {
    label->setStyleSheet(QStringLiteral("QLabel { border: 2px solid transparent; }"
                                        "QLabel:focus { border-color: palette(highlight); }"));
}

bool IsActivationKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

TFormAbout::TFormAbout(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, kDialogFlags), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("TFormAbout"));
    setWindowTitle(QStringLiteral("About"));
    setModal(false);

    m_header = MakeNamed<QWidget>("Panel_Header", this);
    m_header->setAutoFillBackground(true);
    QPalette white = m_header->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_header->setPalette(white);
    m_header->setMinimumHeight(97);
    m_emblem = MakeNamed<QLabel>("Image_Icon", QString(), m_header);
    m_emblem->setFixedSize(82, 79);
    m_emblem->setAlignment(Qt::AlignCenter);
    m_title = MakeNamed<QLabel>("Label_Title", QString(), m_header);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(29);
    m_title->setFont(titleFont);
    m_version = MakeNamed<QLabel>("Label_Version", QStringLiteral("Version:"), m_header);
    m_date = MakeNamed<QLabel>("Label_Date", QStringLiteral("Date:"), m_header);
    // Each label as wide as its text: the rest of the header is background.
    auto* titles = new QVBoxLayout;
    for (QLabel* label : {m_title, m_version, m_date}) {
        titles->addWidget(label, 0, Qt::AlignLeading);
    }
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->addWidget(m_emblem);
    headerLayout->addLayout(titles, 1);
    // Only the background copies the version line: the labels and the picture keep
    // the click to themselves.
    for (QLabel* label : {m_emblem, m_title}) {
        MarkAsData(*label);
    }
    for (QLabel* label : {m_emblem, m_title, m_version, m_date}) {
        label->setAttribute(Qt::WA_NoMousePropagation);
    }
    m_header->installEventFilter(this);

    auto* bevel = MakeNamed<QFrame>("Bevel_Header", this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    auto* rows = new QGridLayout;
    m_author = AddRow(*rows, 0, "Label_AuthorCaption", QStringLiteral("Author:"), "Label_Author");
    m_email = AddRow(*rows, 1, "Label_EmailCaption", QStringLiteral("Email:"), "Label_Email");
    m_website =
        AddRow(*rows, 2, "Label_WebsiteCaption", QStringLiteral("Website:"), "Label_Website");
    rows->setColumnStretch(1, 1);
    for (QLabel* value : {m_author, m_email, m_website}) {
        MarkAsData(*value);
    }
    m_email->installEventFilter(this);
    m_website->installEventFilter(this);
    MakeLink(m_email);
    MakeLink(m_website);
    m_buttons = MakeNamed<QDialogButtonBox>("ButtonBox_Close", this);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(m_header);
    layout->addWidget(bevel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addLayout(rows);
    layout->addLayout(body);
    layout->addStretch();
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(12, 8, 12, 0);
    footer->addWidget(m_buttons);
    layout->addLayout(footer);
    resize(353, 192);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TranslateWindow(*this);
    FormCreate();
}

QLabel* TFormAbout::AddRow(QGridLayout& rows, int row, const char* captionName,
                           const QString& caption, const char* valueName) {
    QLabel* captionLabel = MakeNamed<QLabel>(captionName, caption, this);
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    QLabel* value = MakeNamed<QLabel>(valueName, QString(), this);
    rows.addWidget(captionLabel, row, 0);
    rows.addWidget(value, row, 1);
    return value;
}

void TFormAbout::FormCreate() {
    const Maker maker = GetMaker();
    m_title->setText(QStringLiteral("Brindle"));
    // Each label keeps its own (translated) caption in front of the value.
    m_version->setText(m_version->text() + QLatin1Char(' ') + GetAppVersionText());
    // Year first in every language: "02-09-2024" in a right-to-left window reads as a day.
    m_date->setText(m_date->text() + QLatin1Char(' ') +
                    MarkedWhenRightToLeft(GetAppBuildDate().toString(Qt::ISODate)));
    m_author->setText(maker.Name);
    m_email->setText(maker.Email);
    m_website->setText(QUrl(maker.Website).host());
}

void TFormAbout::setVisible(bool visible) {
    if (visible && m_buttons->standardButtons() == QDialogButtonBox::NoButton) {
        CompleteForShowing();
    }
    QDialog::setVisible(visible);
    // Enter at once closes the box rather than opening a mail program.
    if (visible) {
        if (QPushButton* close = m_buttons->button(QDialogButtonBox::Close)) {
            close->setFocus();
        }
    }
}

// The window is built with the main window but rarely opened: what only its showing
// needs comes then, before it is sized. The emblem is a picture to read, the Close
// button's standard icon a look into the icon theme, and the links' frames a style
// sheet, each a cost that start-up need not pay.
void TFormAbout::CompleteForShowing() {
    m_emblem->setPixmap(Emblem(64));
    FrameLinkOnFocus(m_email);
    FrameLinkOnFocus(m_website);
    m_buttons->setStandardButtons(QDialogButtonBox::Close);
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    const auto* mouse = event->type() == QEvent::MouseButtonRelease
                            ? static_cast<const QMouseEvent*>(event)
                            : nullptr;
    if (mouse != nullptr && watched == m_header && mouse->button() == Qt::RightButton) {
        QGuiApplication::clipboard()->setText(GetAppVersionLine());
        return true;
    }
    // A link opens on a click anywhere on its label, or on Enter or Space once focused.
    const bool activated =
        (mouse != nullptr && mouse->button() == Qt::LeftButton) || IsActivationKey(event);
    if (activated && (watched == m_email || watched == m_website)) {
        ShellOpen(watched == m_email ? GetSupportMailUrl() : GetWebsiteUrl(), m_dialogs, this);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
